/*
 * Turns a time in seconds into the UTC week or month it falls in, by way of whole calendar days.
 */
#include "BoardPeriod.h"

#include <chrono>

namespace {

using Days = std::chrono::sys_days;

Days DayOf(std::int64_t time) {
    return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(time)));
}

std::int64_t SecondsOf(Days day) {
    return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
}

}  // namespace

BoardPeriod BoardPeriod::WeekOf(std::int64_t time) {
    const Days day = DayOf(time);
    const std::chrono::weekday weekday(day);
    // Weekday differences wrap to 0 through 6: a Sunday goes back 6 days, a Monday none.
    return {"week", SecondsOf(day - (weekday - std::chrono::Monday))};
}

BoardPeriod BoardPeriod::MonthOf(std::int64_t time) {
    const std::chrono::year_month_day date(DayOf(time));
    return {"month", SecondsOf(Days(date.year() / date.month() / 1))};
}

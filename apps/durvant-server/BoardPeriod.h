#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A board's period: all time, a week from Monday 00:00 UTC, or a calendar month in UTC. Each
// player's best is kept per period, so a board of a period is one range of rows.
struct BoardPeriod {
    std::string_view span;   // "all", "week" or "month"
    std::int64_t start = 0;  // seconds since 1970 (0 for all time)

    static BoardPeriod AllTime() { return {"all", 0}; }
    static BoardPeriod WeekOf(std::int64_t time);
    static BoardPeriod MonthOf(std::int64_t time);
    // The three periods a score posted at `time` counts in.
    static std::array<BoardPeriod, 3> Of(std::int64_t time) { return {AllTime(), WeekOf(time), MonthOf(time)}; }
};

#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

// A span of time and a calendar date and time in UTC, both counted in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcDateTime = std::chrono::sys_time<TimeSpan>;

// Stored dates are tick counts since 0001-01-01 00:00 UTC, the earliest date (tick 0).
inline constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t maxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

constexpr UtcDateTime DateFromTicks(std::int64_t ticks) { return UtcDateTime(TimeSpan(ticks - unixEpochTicks)); }
constexpr std::int64_t TicksOf(UtcDateTime date) { return date.time_since_epoch().count() + unixEpochTicks; }
inline constexpr UtcDateTime minDate = DateFromTicks(0);

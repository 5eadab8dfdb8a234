/*
 * Runs a countdown as an engine routine that waits in real seconds. One overload reads the device
 * clock and passes on to the other, which works out the elapsed time once and starts the routine
 * on the host. From then on the routine counts its own waits and reads no clock.
 */
#include "core/Helper.h"

#include <cmath>
#include <cstdio>

#include "core/DateTimeManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace Helper {
namespace {

using Seconds = std::chrono::duration<double>;

// Drops the fraction: 3725.9 gives "1:02:05". Hours wrap at 24, so 90000 seconds (25 hours) give
// "1:00:00".
std::string HoursMinutesSeconds(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

// The parameters are taken by value so that the coroutine owns the callbacks across its waits.
engine::Routine RealtimeCountdown(Seconds elapsed, float durationMinutes,
                                  std::function<void(const std::string&)> showText, std::function<void()> onEnd) {
    // For 2.5 minutes with 30 seconds elapsed: 2 * 60 - 30 = 90, and the first text is "0:01:29".
    // A start later than now makes elapsed negative and the countdown longer.
    double remaining = std::trunc(durationMinutes) * 60.0 - elapsed.count();
    engine::logInfo(static_cast<long long>(remaining), " total seconds...");
    while (remaining >= 1.0) {
        remaining -= 1.0;
        if (showText) showText(HoursMinutesSeconds(remaining));
        co_await engine::realSeconds(1.0);
    }
    if (onEnd) onEnd();
}

}  // namespace

void StartRealtimeCountdown(engine::Component& host, std::chrono::system_clock::time_point start,
                            float durationMinutes, std::function<void(const std::string&)> showText,
                            std::function<void()> onEnd) {
    StartRealtimeCountdown(host, std::chrono::time_point_cast<TimeSpan>(start), DeviceUtcNow(), durationMinutes,
                           std::move(showText), std::move(onEnd));
}

void StartRealtimeCountdown(engine::Component& host, UtcDateTime start, UtcDateTime now, float durationMinutes,
                            std::function<void(const std::string&)> showText, std::function<void()> onEnd) {
    // Through doubles, so that a start at the earliest date cannot overflow.
    const Seconds elapsed = Seconds(now.time_since_epoch()) - Seconds(start.time_since_epoch());
    host.startRoutine(RealtimeCountdown(elapsed, durationMinutes, std::move(showText), std::move(onEnd)),
                      "RealtimeCountdown");
}

}  // namespace Helper

#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/DateTimeManager.h"
#include "platform/engine/Component.h"

namespace Helper {

// Starts on `host` a countdown of the whole minutes of `durationMinutes` from `start`, in real time.
// Each second it shows the time left, one second ahead, as "H:MM:SS" (hours without days); one second
// after showing 0:00:00, or at once when nothing is left, it calls `onEnd` (when given). It ends with
// the host or when the host's object is deactivated.
void StartRealtimeCountdown(engine::Component& host, std::chrono::system_clock::time_point start,
                            float durationMinutes, std::function<void(const std::string&)> showText,
                            std::function<void()> onEnd);
// The same, the time left counted from `start` to `now` (dates from the trusted clock).
void StartRealtimeCountdown(engine::Component& host, UtcDateTime start, UtcDateTime now, float durationMinutes,
                            std::function<void(const std::string&)> showText, std::function<void()> onEnd);

}  // namespace Helper

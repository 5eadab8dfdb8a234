#pragma once

#include <string>

#include "core/native/NativeCalls.h"

// The phone's local notifications.
namespace QRT::Tavrix::LNBindings {

NativeCallResult CancelAllLocalNotifications();
// `action` is not passed on: the native side has no use for it.
NativeCallResult ScheduleLocalNotification(const std::string& text, const std::string& action, int delay,
                                           const std::string& title);

}  // namespace QRT::Tavrix::LNBindings

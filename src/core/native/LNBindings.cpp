/*
 * Schedules and cancels local notifications, each through one static call on the same native
 * class.
 */
#include "core/native/LNBindings.h"

namespace QRT::Tavrix::LNBindings {
namespace {
constexpr const char* kClass = "com.tavrix.LNBindings";
}

NativeCallResult CancelAllLocalNotifications() { return CallStatic(kClass, "cancelAllLocalNotifications"); }

NativeCallResult ScheduleLocalNotification(const std::string& text, const std::string&, int delay,
                                           const std::string& title) {
    // The title goes first here, ahead of the text, although the C++ signature takes it last.
    return CallStatic(kClass, "scheduleLocalNotification", {title, text, delay});
}

}  // namespace QRT::Tavrix::LNBindings

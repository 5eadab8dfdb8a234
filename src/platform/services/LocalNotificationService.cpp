/*
 * Collects accepted notifications until cancelAll() empties the list; no timer runs here, so an
 * entry outlasts its delay.
 */
#include "platform/services/LocalNotificationService.h"

#include "platform/engine/Log.h"

namespace engine::services {

void LocalNotificationService::schedule(const LocalNotification& notification) {
    // Zero is refused as well; schedule() returns nothing, so the refusal shows in the log.
    if (notification.delaySeconds <= 0) {
        logWarning("Local notification not scheduled: delay ", notification.delaySeconds, " s is not positive");
        return;
    }
    scheduled_.push_back(notification);
    logInfo("Local notification in ", notification.delaySeconds, " s: ", notification.title, " - ",
            notification.text);
}

void LocalNotificationService::cancelAll() {
    if (!scheduled_.empty()) logInfo("Local notifications cancelled: ", scheduled_.size());
    scheduled_.clear();
}

}  // namespace engine::services

#include "platform/services/NotificationService.h"

#include "platform/services/LocalNotificationService.h"

namespace engine::services {
namespace {

std::unique_ptr<NotificationService>& currentNotificationService() {
    static std::unique_ptr<NotificationService> current;
    return current;
}

}  // namespace

NotificationService& notificationService() {
    auto& current = currentNotificationService();
    if (!current) current = std::make_unique<LocalNotificationService>();
    return *current;
}

void installNotificationService(std::unique_ptr<NotificationService> replacement) {
    currentNotificationService() = std::move(replacement);
}

}  // namespace engine::services

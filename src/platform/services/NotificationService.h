#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::services {

enum class NotificationIcon { Default, Event, Reminder };

struct NotificationColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct LocalNotification {
    int delaySeconds = 0;  // from the moment it is scheduled
    std::string title;
    std::string text;
    NotificationColor accent;
    NotificationIcon smallIcon = NotificationIcon::Default;
};

// The phone's local notifications of this application, shown with its icon.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancelAll() = 0;
};

// The process-wide service: the one installed last, or a LocalNotificationService while none is.
NotificationService& notificationService();
void installNotificationService(std::unique_ptr<NotificationService> replacement);

}  // namespace engine::services

#pragma once

#include <vector>

#include "platform/services/NotificationService.h"

namespace engine::services {

// Keeps the scheduled notices in a list and logs them; nothing is ever shown.
class LocalNotificationService : public NotificationService {
public:
    void schedule(const LocalNotification& notification) override;
    void cancelAll() override;

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

private:
    std::vector<LocalNotification> scheduled_;
};

}  // namespace engine::services

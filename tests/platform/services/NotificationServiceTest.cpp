/*
 * Schedules notices with the local service, which keeps them in a list and logs them, and checks
 * what it keeps, cancels and refuses.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/services/LocalNotificationService.h"

namespace engine::services {
namespace {

TEST(LocalNotificationService, KeepsScheduledNoticesUntilCancelled) {
    testing_support::LogCapture log;
    LocalNotificationService notifications;
    notifications.schedule({86400, "Come back", "Your car waits", {0, 0.6f, 1, 1}, NotificationIcon::Event});
    notifications.schedule({3600, "Fuel", "Tank full", {}, NotificationIcon::Event});
    ASSERT_EQ(notifications.scheduled().size(), 2u);
    // The list keeps the order of scheduling: the notice for 86400 s stays first although the one
    // for 3600 s is due sooner.
    EXPECT_EQ(notifications.scheduled()[0].delaySeconds, 86400);
    EXPECT_FLOAT_EQ(notifications.scheduled()[0].accent.g, 0.6f);
    EXPECT_TRUE(log.contains("Local notification in 86400 s: Come back - Your car waits"));

    notifications.cancelAll();
    EXPECT_TRUE(notifications.scheduled().empty());
}

TEST(LocalNotificationService, RefusesADelayThatIsNotPositive) {
    testing_support::LogCapture log;
    LocalNotificationService notifications;
    notifications.schedule({0, "Now", "", {}, NotificationIcon::Default});
    EXPECT_TRUE(notifications.scheduled().empty());
    // A delay of 0 is already refused; the notice is dropped with one warning and no exception.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::services

/*
 * Checks when local notifications are scheduled, with which texts, and when they are cancelled.
 * The first test calls the delay calculation directly with made-up clock times. The others run the
 * component in the advertising world with its clock fixed at noon, raise pause and focus events on
 * the engine and read the result from a local notification service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdsWorld.h"
#include "data/DurvantDataLoader.h"
#include "game/ads/DurvantLocalNotifications.h"
#include "platform/services/LocalNotificationService.h"

namespace {

using namespace ads_test;
using Notices = DurvantLocalNotifications;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// A whole number of days, so adding hours to it gives the local time of day directly.
constexpr std::int64_t kSomeMonday = 19'000 * kDay;  // a local midnight

TEST(SafeTimeSpan, NoticesOutOfTheNightComeAtSevenHalfAnHourApart) {
    struct Case {
        const char* what;
        std::int64_t now;
        int delay;
        std::int64_t expected;  // seconds from now
    };
    // The cases sit on both edges of the night, which begins at 22:00 and ends at 07:00. For the
    // second one, 23:30 plus a day is 23:30 again, so the notice moves on to the next 07:00: 30
    // minutes, 24 hours and 7 hours make 31.5 hours from now.
    const Case cases[] = {
        {"a day after 21:00: 21:00 the next day", 21 * kHour, Notices::DAY_SECONDS, kDay},
        {"a day after 23:30: 07:00 two days later", 23 * kHour + 1800, Notices::DAY_SECONDS, 31 * kHour + 1800},
        {"due at 06:59: 07:00 that day", 6 * kHour, 59 * 60, kHour},
        {"due at 07:00: stays", 6 * kHour, 3600, kHour},
        {"due at 21:59: stays", 21 * kHour, 59 * 60, 59 * 60},
        {"due at 22:00: 07:00 the next day", 21 * kHour, 3600, 10 * kHour},
    };
    for (const Case& c : cases) {
        // The counter is passed in and updated by the call; starting it at zero for each case
        // keeps an earlier shift from adding its half hour to this one.
        int moved = 0;
        EXPECT_EQ(Notices::SafeDelay(kSomeMonday + c.now, c.delay, moved), c.expected) << c.what;
    }
    int moved = 0;  // three of one pass in the same night
    const std::int64_t now = kSomeMonday + 20 * kHour;
    std::vector<std::int64_t> at;
    // From 20:00 the three fall due at 23:00, 00:00 and 01:00. Sharing one counter spreads them
    // over 07:00, 07:30 and 08:00; adding now and subtracting the base turns each delay into a
    // time since the first midnight.
    for (int delay : {3 * 3600, 4 * 3600, 5 * 3600}) at.push_back(Notices::SafeDelay(now, delay, moved) + now - kSomeMonday);
    EXPECT_EQ(at, (std::vector<std::int64_t>{kDay + 7 * kHour, kDay + 7 * kHour + 1800, kDay + 8 * kHour}));
    EXPECT_EQ(moved, 3);
}

class LocalNotifications : public AdsWorld {
protected:
    LocalNotifications() {
        auto local = std::make_unique<engine::services::LocalNotificationService>();
        service = local.get();
        engine::services::installNotificationService(std::move(local));
    }
    ~LocalNotifications() override {
        // This runs before the base destructor, so the component is gone before its notification
        // service and the advertising world are.
        if (notices) engine.destroyImmediate(notices->gameObject());
        engine::services::installNotificationService(nullptr);
    }
    void SetUp() override {
        LaunchWithAds();
        notices = &engine.createObject("Notifications").addComponent<DurvantLocalNotifications>();
        notices->localNow = [] { return kSomeMonday + 12 * kHour; };  // noon: nothing moves
    }
    const std::vector<engine::services::LocalNotification>& Scheduled() const { return service->scheduled(); }
    std::vector<std::string> TextsAt(int delay) const {
        std::vector<std::string> texts;
        // Only an exact delay matches. An empty result does not prove that nothing was scheduled,
        // which is why the freeze test checks the total as well.
        for (const auto& notice : Scheduled())
            if (notice.delaySeconds == delay) texts.push_back(notice.text);
        return texts;
    }

    engine::services::LocalNotificationService* service = nullptr;
    DurvantLocalNotifications* notices = nullptr;
};

// Seven reminders, the daily bonus a day later, and with a full tank no fuel notice; leaving
// twice in a row schedules once, and coming back cancels them all.
TEST_F(LocalNotifications, LeavingSchedulesTheRemindersAndTheDailyBonusAndComingBackCancelsThem) {
    ASSERT_EQ(notices->GenericTexts().size(), 5u);
    engine.applicationPause(true);
    engine.applicationFocus(false);
    // A second scheduling pass on the focus loss would give 16. The assertion also protects the
    // indexing up to 7 below.
    ASSERT_EQ(Scheduled().size(), 8u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Scheduled()[i].delaySeconds, Notices::kReminderDelays[i]);
        EXPECT_EQ(Scheduled()[i].title, "Durvant");
        EXPECT_EQ(Scheduled()[i].smallIcon, engine::services::NotificationIcon::Event);
        EXPECT_FLOAT_EQ(Scheduled()[i].accent.g, 0.6f);
    }
    EXPECT_EQ(Scheduled()[7].delaySeconds, Notices::DAY_SECONDS);
    // Any of the three texts is accepted, because the test does not fix which one is picked.
    const std::vector<std::string> dailyBonusTexts{"Your daily bonus is ready!",
                                                   "Don't lose your streak: collect today's bonus!",
                                                   "A new reward is waiting for you."};
    EXPECT_NE(std::find(dailyBonusTexts.begin(), dailyBonusTexts.end(), Scheduled()[7].text), dailyBonusTexts.end());
    engine.applicationFocus(true);
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(LocalNotifications, AnEmptyingTankIsAnnouncedWhenItIsFullAgain) {
    fuel->SetFuel(fuel->Fuel() - 1);
    engine.applicationPause(true);
    EXPECT_EQ(TextsAt(10 * 60), std::vector<std::string>{"Your tank is full again!"});  // one refill slot
}

// With an advance time of an hour, a freeze with 10 minutes left is announced at its end; one with
// two hours left is not (the freeze-end notice only comes within the advance time).
TEST_F(LocalNotifications, AFreezeEndIsAnnouncedOnlyWhenItEndsWithinTheAdvanceTime) {
    // SetUp has already launched with the shipped configuration, so that session is ended before
    // the changed one starts.
    DropAds();
    Quit();
    std::string config = engine::readTextAsset("config.xml").value_or("");
    const std::string shipped = "notification_advance_seconds=\"300\"";
    // Without this check a changed asset would make the replace below throw on npos instead of
    // failing with a clear message.
    ASSERT_NE(config.find(shipped), std::string::npos);
    config.replace(config.find(shipped), shipped.size(), "notification_advance_seconds=\"3600\"");
    LaunchWithAds(config);
    ASSERT_FLOAT_EQ(DurvantDataLoader::Instance()->GetFuelFreezeNotificationTime(), 3600);
    const std::vector<std::string> ended{"Your unlimited fuel has ended."};
    fuel->StartFuelFreeze();
    engine.applicationPause(true);
    // The freeze has 7200 s left, more than the 3600 s advance time, so no notice may appear at
    // its end.
    EXPECT_TRUE(TextsAt(2 * 60 * 60).empty());
    EXPECT_EQ(Scheduled().size(), 8u);  // reminders and daily bonus only
    engine.applicationPause(false);
    // 7200 s less 6600 s leaves 600 s, which is within the advance time, so the same freeze is now
    // announced.
    Play(minutes(110));  // 10 minutes left of the 2 hours
    engine.applicationPause(true);
    EXPECT_EQ(TextsAt(10 * 60), ended);
}

}  // namespace

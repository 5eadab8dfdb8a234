#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

// Schedules the phone's local notices whenever the game leaves the foreground and cancels them
// all when it comes back: reminders from one to thirty days later, the notice of a full tank or
// of a fuel freeze's end, and a daily-bonus notice a day later. A notice that would come between
// 22:00 and 07:00 comes at 07:00 instead, those of one pass half an hour apart.
class DurvantLocalNotifications : public engine::Component {
public:
    static constexpr int DAY_SECONDS = 24 * 60 * 60;
    static constexpr std::array<int, 7> kReminderDelays{DAY_SECONDS,      2 * DAY_SECONDS,  3 * DAY_SECONDS,
                                                        5 * DAY_SECONDS,  7 * DAY_SECONDS,  15 * DAY_SECONDS,
                                                        30 * DAY_SECONDS};
    static constexpr int kMorningHour = 7;
    static constexpr int kEveningHour = 22;
    static constexpr int kMorningSpacingSeconds = 30 * 60;

    static DurvantLocalNotifications* Instance() { return instance; }

    // The local wall-clock time as seconds since 1970-01-01 00:00 of the local calendar; the
    // device's by default.
    std::function<std::int64_t()> localNow;

    void ScheduleLocalNotifications();
    void ScheduleNotificationWithSafeTimeSpan(const std::string& text, int delaySeconds);
    void CancelAllNotify();

    // The delay that brings a notice due `delaySeconds` after `localNowSeconds` out of the night,
    // counting the notices moved in this pass in `movedSoFar`.
    static int SafeDelay(std::int64_t localNowSeconds, int delaySeconds, int& movedSoFar);
    static std::int64_t DeviceLocalNow();

    const std::vector<std::string>& GenericTexts() const { return notificationStrings; }

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focus) override;
    void onApplicationQuit() override;

private:
    void LoadTexts();
    void ScheduleFuelNotice();

    static inline DurvantLocalNotifications* instance = nullptr;
    static inline int numDelayedNotifications = 0;
    std::vector<std::string> notificationStrings;
    std::string notificationFuelFreeze;
    std::string notificationFuelRefilled;
    std::array<std::string, 3> notificationDailyBonus;
    std::string title;
    bool textsLoaded = false;
    std::minstd_rand random;
};

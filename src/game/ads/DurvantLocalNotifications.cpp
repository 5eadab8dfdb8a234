/*
 * Plans the phone's notices when the game is paused, loses focus or quits, and cancels them when
 * it returns. Waking sets the clock and loads the texts, without which nothing is scheduled. A
 * pass first cancels what an earlier one planned, so a pause followed by a loss of focus leaves
 * one set and not two. Reminders, fuel notice and daily bonus then go through SafeDelay in that
 * order, sharing one counter of the notices moved to the morning.
 */
#include "game/ads/DurvantLocalNotifications.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/Asserts.h"
#include "core/DateTimeManager.h"
#include "core/RandomSeeds.h"
#include "data/DurvantDataLoader.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/NotificationService.h"

namespace {

constexpr std::int64_t kDay = DurvantLocalNotifications::DAY_SECONDS;
constexpr std::int64_t kHour = 60 * 60;

// Rounds down where plain division rounds toward zero: -1 over a day gives -1, not 0. The hour
// worked out from it thus stays within 0 to 23 even for times before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// The game's device clock (a replayed run's or a test's when one is installed), in local time.
std::int64_t DurvantLocalNotifications::DeviceLocalNow() {
    const auto now = std::chrono::floor<std::chrono::seconds>(DeviceUtcNow()).time_since_epoch().count();
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The zone's offset, daylight saving included, is added so that plain division by days and
    // hours gives local ones: at UTC+1, 0 becomes 3600, which is 01:00.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

// At 20:00 of day 0 (72000) a delay of 10800 falls at 23:00. It moves to 07:00 of day 1 (111600),
// giving a delay of 39600; the next notice moved to that morning gets 07:30, a delay of 41400.
int DurvantLocalNotifications::SafeDelay(std::int64_t localNowSeconds, int delaySeconds, int& movedSoFar) {
    std::int64_t target = localNowSeconds + delaySeconds;
    const std::int64_t day = FloorDiv(target, kDay);
    const std::int64_t hour = (target - day * kDay) / kHour;
    if (hour >= kEveningHour || hour < kMorningHour) {
        // From 22:00 on, the next morning belongs to the following calendar day; before 07:00 it
        // is still the same day. The target moves later in both cases, so a notice does not come
        // before it is due.
        const std::int64_t morningDay = hour >= kEveningHour ? day + 1 : day;
        target = morningDay * kDay + kMorningHour * kHour + movedSoFar * kMorningSpacingSeconds;
        ++movedSoFar;
    }
    return static_cast<int>(target - localNowSeconds);
}

void DurvantLocalNotifications::awake() {
    QRT::Core::Asserts::Assert(instance == nullptr, "a second DurvantLocalNotifications");
    instance = this;
    engine::keepAcrossLoads(gameObject());
    random.seed(QRT::Core::DrawRandomSeed());
    // A clock installed before waking is kept.
    if (!localNow) localNow = &DeviceLocalNow;
    LoadTexts();
}

void DurvantLocalNotifications::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Generic texts 1, 2, 3 ... up to the first one without a translation.
void DurvantLocalNotifications::LoadTexts() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) {
        engine::logWarning("DurvantLocalNotifications: no data loader; no notices will be scheduled");
        return;
    }
    for (int n = 1;; ++n) {
        std::string key = "notifications_generic_text";
        key += std::to_string(n);
        std::string text = loader->GetLocaleString(key);
        // A key that comes back unchanged is taken as untranslated; the loop has no other end.
        if (text == key) break;
        notificationStrings.push_back(std::move(text));
    }
    notificationFuelFreeze = loader->GetLocaleString("notifications_timedevents_text1");
    notificationFuelRefilled = loader->GetLocaleString("notifications_timedevents_text2");
    for (std::size_t i = 0; i < notificationDailyBonus.size(); ++i) {
        std::string key = "notifications_daily_bonus";
        key += std::to_string(i + 1);
        notificationDailyBonus[i] = loader->GetLocaleString(key);
    }
    title = loader->GetLocaleString("durvant");
    // Set last, as the sign that lets scheduling start; the early return above leaves it false.
    textsLoaded = true;
}

void DurvantLocalNotifications::onApplicationPause(bool paused) {
    if (paused) ScheduleLocalNotifications();
    else CancelAllNotify();
}

void DurvantLocalNotifications::onApplicationFocus(bool focus) {
    if (focus) CancelAllNotify();
    else ScheduleLocalNotifications();
}

void DurvantLocalNotifications::onApplicationQuit() { ScheduleLocalNotifications(); }

void DurvantLocalNotifications::CancelAllNotify() { engine::services::notificationService().cancelAll(); }

void DurvantLocalNotifications::ScheduleLocalNotifications() {
    if (!textsLoaded) return;
    CancelAllNotify();
    // Starts at 0 for each pass and counts across all its days: leaving at 23:00 puts the one-day
    // reminder at 07:00 and the two-day one at 07:30 of its own day.
    numDelayedNotifications = 0;
    if (!notificationStrings.empty()) {
        // The check for an empty list must come first, since size() - 1 would wrap round to a huge
        // bound. Each reminder draws on its own, so a text can repeat.
        std::uniform_int_distribution<std::size_t> pick(0, notificationStrings.size() - 1);
        for (int delay : kReminderDelays) ScheduleNotificationWithSafeTimeSpan(notificationStrings[pick(random)], delay);
    }
    ScheduleFuelNotice();
    if (const DurvantDailyBonusManager* bonus = DurvantDailyBonusManager::Instance()) {
        std::uniform_int_distribution<std::size_t> pick(0, notificationDailyBonus.size() - 1);
        ScheduleNotificationWithSafeTimeSpan(notificationDailyBonus[pick(random)], bonus->GetDailyBonusNotificationTime());
    }
}

// The end of a running freeze, only when it ends within the advance time; without a freeze, the
// moment the tank is full.
void DurvantLocalNotifications::ScheduleFuelNotice() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    if (!fuel) return;
    if (fuel->IsFuelFreezeActive()) {
        // Cut to whole seconds; less than one second left becomes 0 and gives no notice.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(fuel->FuelFreezeTimer()).count();
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        const float advance = loader ? loader->GetFuelFreezeNotificationTime() : 0.f;
        // With an advance time of 3600, a freeze with 1800 seconds left gets a notice and one with
        // 7200 left does not. Without a loader the advance is 0 and none is planned.
        if (left >= 1 && advance > static_cast<float>(left))
            ScheduleNotificationWithSafeTimeSpan(notificationFuelFreeze, static_cast<int>(left));
        // While a freeze runs, no full-tank notice is planned, even if the freeze gets none
        // either.
        return;
    }
    // Rounded up so that the notice does not come before the tank is full: 90.2 seconds become 91.
    // A timer at 0 or below plans nothing.
    const int full = static_cast<int>(std::ceil(fuel->RemainingFuelTimer()));
    if (full >= 1) ScheduleNotificationWithSafeTimeSpan(notificationFuelRefilled, full);
}

void DurvantLocalNotifications::ScheduleNotificationWithSafeTimeSpan(const std::string& text, int delaySeconds) {
    engine::services::LocalNotification notice;
    // Raises the shared counter when the notice is moved, so the order of calls in a pass decides
    // who gets the earlier morning slot.
    notice.delaySeconds = SafeDelay(localNow(), delaySeconds, numDelayedNotifications);
    notice.title = title;
    notice.text = text;
    notice.accent = {0, 0.6f, 1, 1};
    notice.smallIcon = engine::services::NotificationIcon::Event;
    engine::services::notificationService().schedule(notice);
}

/*
 * Keeps two weekly goals, for metres and coins, and renews them when a session timer runs out.
 * Load fills them from the encrypted prefs and subscribes to the timer, whose expiry leads to
 * ResetWeeklyChallenges. UpdateWeeklyChallenges changes values in memory only, so Save must follow
 * for progress to persist.
 */
#include "game/progression/DurvantWeeklyChallenges.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/ui/pages/UIRewardPage.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr const char* kMetersCurrent = "w_mt";
constexpr const char* kMetersGoal = "w_mg";
constexpr const char* kMetersTaken = "w_mrt";
constexpr const char* kCoinsCurrent = "w_cn";
constexpr const char* kCoinsGoal = "w_cg";
constexpr const char* kCoinsTaken = "w_crt";
constexpr const char* kDeltaDay = "delta_day";

TimeSpan Week() { return std::chrono::duration_cast<TimeSpan>(std::chrono::days(DurvantWeeklyChallenges::kWeekDays)); }

std::string Translate(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

void Read(DurvantWeeklyChallenges::WeeklyChallenge& challenge, const char* current, const char* goal, const char* taken) {
    challenge.currentValue = Prefs::GetIntInRange(current, 0, 0, std::numeric_limits<int>::max());
    challenge.goalValue = Prefs::GetIntInRange(goal, 0, 0, std::numeric_limits<int>::max());
    challenge.rewardTaken = Prefs::GetInt(taken, 0) == 1;
}

// Keys come in the same order as in Read: current, goal, taken. Swapping two would compile, as all
// are plain strings, and mix up the stored values.
void Write(const DurvantWeeklyChallenges::WeeklyChallenge& challenge, const char* current, const char* goal,
           const char* taken) {
    Prefs::SetInt(current, challenge.currentValue);
    Prefs::SetInt(goal, challenge.goalValue);
    Prefs::SetInt(taken, challenge.rewardTaken ? 1 : 0);
}

// Progress stops at the goal: 138000 plus 5000 against a goal of 140000 stores 140000. Negative
// values cannot take it below zero.
void Add(DurvantWeeklyChallenges::WeeklyChallenge& challenge, int value) {
    challenge.currentValue = std::clamp(challenge.currentValue + value, 0, challenge.goalValue);
}

}  // namespace

// Restarts progress but keeps the texts and diamond reward that Load set. With 5000 per session
// and 28 sessions the goal is 140000.
void DurvantWeeklyChallenges::WeeklyChallenge::Reset(int valuePerSession, int sessions) {
    rewardTaken = false;
    currentValue = 0;
    goalValue = valuePerSession * sessions;
}

void DurvantWeeklyChallenges::Load() {
    weeklyMeters.descriptionText = Translate("meters");
    weeklyCoins.descriptionText = Translate("coins");
    weeklyMeters.completedText = weeklyCoins.completedText = Translate("challenge_completed");
    Read(weeklyMeters, kMetersCurrent, kMetersGoal, kMetersTaken);
    Read(weeklyCoins, kCoinsCurrent, kCoinsGoal, kCoinsTaken);
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    weeklyMeters.diamondsReward = weeklyCoins.diamondsReward = loader ? loader->GetWeeklyChallengeReward() : 0;
    DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    if (!sessions) return;
    // Removing the target first keeps a repeated Load from subscribing twice, which would reset
    // the goals twice per expiry.
    sessions->onTimerExpired.RemoveTarget(&gameObject(), "OnWeeklyChallengeTimerExpired");
    sessions->onTimerExpired.AddTarget(&gameObject(), "OnWeeklyChallengeTimerExpired");
    subscribed = sessions;
    // Without a stored timer no week is running, so the values just read are replaced by a fresh
    // week's.
    if (!sessions->HasTimer(kTimerId)) {
        sessions->SetTimer(kTimerId, Week(), true);
        ResetWeeklyChallenges();
    }
}

// Each week one counted run a day more than the last, up to the cap.
void DurvantWeeklyChallenges::ResetWeeklyChallenges() {
    // With the default settings and nothing stored, delta is 0: 4 * 7 + 0 = 28 runs, or 140000
    // metres. The 1 stored below makes the next week 29 runs, or 145000. At the cap of 12 it stays
    // at 40 runs, or 200000.
    const int delta = Prefs::GetIntInRange(kDeltaDay, deltaWeeklySessionPerDay - 1, -1, EncryptedPlayerPrefs::kMostStoredCount);
    const int runs = baseWeeklySessionPerDay * kWeekDays + delta;
    weeklyMeters.Reset(metersPerSession, runs);
    weeklyCoins.Reset(coinsPerSession, runs);
    Prefs::SetInt(kDeltaDay, std::clamp(delta + 1, 0, maxSessionPerDay));
    if (DurvantSessionsManager* sessions = DurvantSessionsManager::Instance()) sessions->SetTimer(kTimerId, Week(), true);
    const UIManager* ui = UIManager::Instance();
    // Only an open reward page needs a refresh; the zeros add no progress.
    if (UIPage* page = ui && ui->ActivePageName() == "RewardPage" ? ui->ActivePage() : nullptr)
        if (auto* reward = page->gameObject().getComponent<UIRewardPage>()) reward->UpdateWeeklyChallenges(0, 0);
}

// The event is raised for other session timers too, so the id decides whether the week is over.
void DurvantWeeklyChallenges::OnWeeklyChallengeTimerExpired(Timer timer) {
    if (timer.id == kTimerId) ResetWeeklyChallenges();
}

void DurvantWeeklyChallenges::UpdateWeeklyChallenges(int meters, int coins) {
    Add(weeklyMeters, meters);
    Add(weeklyCoins, coins);
}

void DurvantWeeklyChallenges::Save() const {
    Write(weeklyMeters, kMetersCurrent, kMetersGoal, kMetersTaken);
    Write(weeklyCoins, kCoinsCurrent, kCoinsGoal, kCoinsTaken);
    Prefs::Save();
}

// The negative value lets a caller tell a missing timer or manager from a week with no time left.
TimeSpan DurvantWeeklyChallenges::WeeklyChallengeTimer() const {
    Timer timer;
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    if (sessions && sessions->TryGetTimer(kTimerId, timer)) return timer.remainingTime;
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(-1));
}

// Uses the manager that Load subscribed to, so a component that was never loaded has nothing to
// remove.
void DurvantWeeklyChallenges::onDestroy() {
    if (DurvantSessionsManager* sessions = subscribed.get()) sessions->onTimerExpired.RemoveTarget(&gameObject());
}

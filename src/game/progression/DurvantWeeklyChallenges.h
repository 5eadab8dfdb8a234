#pragma once

#include <string>

#include "data/DurvantSessionsManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Two weekly goals, metres driven and coins collected over a week, with a diamond reward each.
// A session timer "wct" restarts them every seven days, and each week's goals are one counted run
// a day larger than the last, up to a cap. Nothing in the game loads, updates or saves them yet:
// the component stays inert until a caller uses Load, UpdateWeeklyChallenges and Save.
class DurvantWeeklyChallenges : public engine::Component {
public:
    using Timer = DurvantSessionsManager::Timer;

    static void describe(auto& c) {
        c.message("OnWeeklyChallengeTimerExpired", &DurvantWeeklyChallenges::OnWeeklyChallengeTimerExpired);
    }

    static constexpr const char* kTimerId = "wct";
    static constexpr int kWeekDays = 7;

    class WeeklyChallenge {
    public:
        int currentValue = 0;
        int goalValue = 0;
        int diamondsReward = 0;
        std::string descriptionText, completedText;
        bool rewardTaken = false;

        const std::string& Description() const { return Passed() ? completedText : descriptionText; }
        bool Passed() const { return currentValue >= goalValue; }
        bool RewardTaken() const { return rewardTaken; }
        void SetRewardTaken(bool taken) { rewardTaken = taken; }
        void Reset(int valuePerSession, int sessions);
    };

    // Scene data.
    int metersPerSession = 5000;
    int coinsPerSession = 5000;
    int baseWeeklySessionPerDay = 4;
    int deltaWeeklySessionPerDay = 1;  // the weekly increase starts from this less one
    int maxSessionPerDay = 12;         // cap of the weekly increase

    WeeklyChallenge weeklyMeters, weeklyCoins;

    void Load();
    void UpdateWeeklyChallenges(int meters, int coins);
    void Save() const;
    // Time left on "wct", or -1 second without it.
    TimeSpan WeeklyChallengeTimer() const;
    void ResetWeeklyChallenges();

    void onDestroy() override;

private:
    void OnWeeklyChallengeTimerExpired(Timer timer);

    engine::Ref<DurvantSessionsManager> subscribed;
};

#pragma once

#include <map>
#include <optional>

#include "game/progression/Achievement.h"
#include "platform/engine/Component.h"

// The player's 23 achievements, fed through AchievementEvent by the pages, popups and run
// components. Progress is reported to the platform's achievements front: finished achievements
// at once, unfinished ones at the end of a run. Every counted event writes its three keys.
class DurvantAchievements : public engine::Component {
public:
    using AchievementType = ::AchievementType;

    static DurvantAchievements* Instance() { return instance; }

    void awake() override;
    void onDestroy() override;

    void AchievementEvent(AchievementType type, float updateValue);
    void OnRunStarted() { isRunning = true; }
    void OnRunFinished();
    // Reports every done achievement not yet acknowledged.
    void CheckForAchievementsToSend();
    // Reports every achievement not yet acknowledged.
    void ResendProgressNotAcknowledged();
    void OnAchievementProgressSent(AchievementType type);
    Achievement* GetAchievement(AchievementType type);
    // The counter back to 0, in memory only.
    void ResetAchievement(AchievementType type);
    // Rebuilds the table and reloads it from the store.
    void Reset() { Initialize(); }
    // A run is on: from OnRunStarted until its end, which a run left from the pause popup
    // (the run controller off-game without the reward page) also is.
    bool IsRunning();

    // The platform's achievements front; its ids are all empty and it reports nothing.
    Achievement::Reporter reportProgress;

    // Thresholds.
    float mission_easy_counter = 10;
    float mission_hard_counter = 100;
    float level_veteran_counter = 10;  // the player level that completes LEVEL_VETERAN
    float checkpoint_easy_counter = 30;
    float checkpoint_hard_counter = 500;
    float destroy_vehicle_easy_counter = 20;
    float destroy_vehicle_medium_counter = 200;
    float use_boost_easy_counter = 15;
    float use_boost_hard_counter = 100;
    float meters_medium = 40000.f;
    float meters_hard = 1000000.f;
    float coins_medium = 5000;
    float coins_hard = 50000;
    // Five-day streaks of daily bonuses that complete COME_BACK_HARD: the streak stops at five days.
    float come_back_hard_streaks = 2;

private:
    void Initialize();
    float Threshold(AchievementType type) const;

    static inline DurvantAchievements* instance = nullptr;
    bool isRunning = false;
    std::map<AchievementType, Achievement> achievements;
};

#pragma once

#include "platform/engine/Component.h"

// What a run's end adds to the career, stored at once so that leaving the reward page early or a
// kill loses nothing: the run's collected coins and the experience for its distance (the
// missions' "meters_multiplier" share of the shown metres, times the run's experience
// multiplier), or, when the location's mission was done, that mission's reward in its place, with
// any level-up and its reward; and the end of the achievements'
// run. The reward page only shows what was credited. A run ends when the time ran out for good:
// the player car stopped ("PlayerIsDead"), no save-me resumed it ("PlayerIsResurrected"), and the
// run controller went off-game ("OnGameover"). Lies on "GameplayManagers" to hear them.
class DurvantRunProgress : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnStartGame", &DurvantRunProgress::OnStartGame);
        c.message("PlayerIsDead", &DurvantRunProgress::PlayerIsDead);
        c.message("PlayerIsResurrected", &DurvantRunProgress::PlayerIsResurrected);
        c.message("OnGameover", &DurvantRunProgress::OnGameover);
    }

    static constexpr float kDefaultMetersMultiplier = 0.1f;

    // What the last finished run added: its experience (before the level-up, if any) and coins,
    // and whether the experience raised the player's level.
    int LastRunExperience() const { return lastRunExperience; }
    int LastRunCoins() const { return lastRunCoins; }
    bool LastRunLevelledUp() const { return lastRunLevelledUp; }

private:
    void OnStartGame();
    void PlayerIsDead();
    void PlayerIsResurrected() { pendingDistance = -1; }
    void OnGameover();
    int ExperienceFor(int distance) const;

    int pendingDistance = -1;  // the shown metres of a run that may have ended, -1 when none
    int lastRunExperience = 0;
    int lastRunCoins = 0;
    bool lastRunLevelledUp = false;
};

#pragma once

#include "platform/engine/Component.h"

// What a run's end adds to the career until the reward page pays it with its flyers: the
// experience for the run's distance (the missions' "meters_multiplier" share of the shown
// metres, times the run's experience multiplier), stored at once with any level-up and its
// reward, and the end of the achievements' run. A run ends when the time ran out for good: the
// player car stopped ("PlayerIsDead"), no save-me resumed it ("PlayerIsResurrected"), and the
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

    // The experience the last finished run added (before the level-up, if any).
    int LastRunExperience() const { return lastRunExperience; }

private:
    void OnStartGame();
    void PlayerIsDead();
    void PlayerIsResurrected() { pendingDistance = -1; }
    void OnGameover();
    int ExperienceFor(int distance) const;

    int pendingDistance = -1;  // the shown metres of a run that may have ended, -1 when none
    int lastRunExperience = 0;
};

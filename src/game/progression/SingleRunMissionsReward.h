#pragma once

#include "game/progression/MissionKinds.h"

namespace Missions {

// What a mission pays: experience that grows with the player's level for a completed mission, or
// a share of the run's distance for a failed one. The reward page sets metersReward to the run's
// distance before it reads the reward (DriverMission::Reward).
class SingleRunMissionsReward {
public:
    static constexpr float kDefaultBaseValue = 4000;
    static constexpr float kDefaultIncreasePerLevel = 100;
    static constexpr float kDefaultMetersMultiplier = 0.1f;

    // Reads the configuration's mission reward section (defaults when absent).
    explicit SingleRunMissionsReward(SingleRunMissionsRewardType rewardType = SingleRunMissionsRewardType::Exp);

    void ComputeReward(bool passed, int playerLevel);
    // What a completed mission pays at that level, the record unchanged.
    int GetRewardPassed(int playerLevel) const { return base_value + playerLevel * increase_per_level; }
    int ExpForMission() const { return expPerMission; }
    int ExpForMeters() const { return expPerMeters; }

    SingleRunMissionsRewardType type = SingleRunMissionsRewardType::Exp;
    int quantity = 0;
    int metersReward = 0;
    int base_value = static_cast<int>(kDefaultBaseValue);
    int increase_per_level = static_cast<int>(kDefaultIncreasePerLevel);
    float meters_multiplier = kDefaultMetersMultiplier;
    int expPerMission = 0;
    int expPerMeters = 0;
};

}  // namespace Missions

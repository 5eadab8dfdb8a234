#pragma once

#include <cstdint>
#include <string>

#include "game/progression/MissionType.h"

// DurvantSingleRunMissions.DriverMission as the mission widgets read it: one mission with its
// goal, progress and reward. The missions manager fills it from its own record once it exists.
struct DriverMission {
    // DurvantSingleRunMissions.SingleRunMissionsRewardType
    enum class RewardType : std::int32_t { None = -1, Exp = 0, Coins = 1, Gems = 2, Rank = 3 };

    // DurvantSingleRunMissions.SingleRunMissionsReward
    struct Reward {
        RewardType type = RewardType::None;
        int quantity = 0;
        int metersReward = 0;
        int rewardPassed = 0;  // GetRewardPassed: base value + level x increase per level
    };

    std::string id;
    std::string description;
    std::string MissionPrefix, MissionPostfix;  // the in-run panel's title and subtitle
    std::string GoalUnitIngame;                 // after the goal: "m", "s" or nothing, translated
    MissionType type = MissionType::None;
    int checkCounter = 0;  // the goal
    float Counter = 0;     // the progress
    bool Done = false;
    bool JustPassed = false;
    bool DiamondRewardActive = false;
    Reward reward;
    int ExpForMission = 0;  // experience for the passed mission

    bool IsPassed() const { return Counter >= static_cast<float>(checkCounter); }
};

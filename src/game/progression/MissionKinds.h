#pragma once

#include <cstdint>

#include "game/progression/MissionType.h"

// The classifications of a single-run mission; DurvantSingleRunMissions aliases them.
namespace Missions {

// The family of a mission: two slots filled in one refill pass keep apart from the families
// already in the slots.
enum class MissionCategory : std::int32_t {
    RunFor = 0,
    ChangeLane,
    Jump,
    GetOverRamp,
    OnAir = 4,
    DestroyPolice = 5,
    WrongDirection,
    ReachCombo = 7,
    DestroyTraffic = 8,
    DestroyCarEurope,
    DestroyCarAsia,
    DestroyCarNY,
    DestroyCarUSA,
    Checkpoint = 13,
    CollectCoins = 14,
    CollectBigCoins = 15,
    CollectShield,
    CollectBolt,
    CollectMagnet,
    NeverSlipstream,
    BumpOn,
    MoveAway,
    GetTank,
    GetBigfoot,
    GetUFO,
    GetPlane,
    GetFiretruck,
    DestroyWithTank = 27,
    DestroyWithBigfoot = 28,
    DestroyWithUFO = 29,
    DestroyWithPlane = 30,
    DestroyWithFiretruck = 31,
    CentralLaneFor = 32,
    RightLaneFor = 33,
    LeftLaneFor = 34,
    CheckpointWithTurbo,
    DontChangeLane,
    StartGame,
    Slipstream,
    AvoidBarriers = 39,
    DestroyCarsInTurbo = 40,
    DestroyCarsInTurboWrongLane = 41,
    DestroyCarsWithSpecialInWrongLane = 42,
    CentralLaneUSAFor = 43,
    UseSpecialVehicleFor = 44,
};

enum class MissionUnit : std::int32_t { Meters = 0, Seconds = 1, Times = 2, Cars = 3 };

enum class SingleRunMissionsRewardType : std::int32_t { None = -1, Exp = 0, Coins = 1, Gems = 2, Rank = 3 };

constexpr bool IsReachCombo(MissionType type) {
    return type >= MissionType::ReachCombo && type <= MissionType::ReachCombo15;
}

}  // namespace Missions

#pragma once

#include <cstdint>

#include "core/InstallableLink.h"
#include "data/identifiers/RunIdentifiers.h"

// DurvantAchievements.AchievementType: the 23 achievements, which the achievements alias.
enum class AchievementType : std::int32_t {
    BUY_SPECIAL_VEHICLE = 0,
    MAX_OUT_SPECIAL_VEHICLE = 1,
    BUY_CAR = 2,
    MAX_OUT_CAR = 3,
    ALL_SCENARIO_CARS = 4,
    NEW_SCENARIO_UNLOCKED = 5,
    SPIN_DIAMOND = 6,
    MISSION_MEDIUM = 7,
    MISSION_HARD = 8,
    LEVEL_VETERAN = 9,
    FB_LOGIN = 10,
    COME_BACK_MEDIUM = 11,
    COME_BACK_HARD = 12,
    CHECKPOINT_EASY = 13,
    CHECKPOINT_HARD = 14,
    DESTROY_VEHICLE_EASY = 15,
    DESTROY_VEHICLE_MEDIUM = 16,
    USE_BOOST_EASY = 17,
    USE_BOOST_HARD = 18,
    METERS_MEDIUM = 19,
    METERS_HARD = 20,
    COINS_MEDIUM = 21,
    COINS_HARD = 22,
    COUNT = 23,
};

// What the profile and the special-vehicle state tell the progression subsystem (level rewards,
// missions, achievements) and ask of its economy. Progression comes later in the build order, so
// it installs an implementation at start-up; while none is installed notices are dropped and the
// prices read as 0.
class ProgressionLink : public InstallableLink<ProgressionLink> {
public:
    // DurvantConsumableBonusManager "OnSpecialVehicleBought": a car, tier or special vehicle with
    // that unlock level was bought early.
    virtual void OnSpecialVehicleBought(int unlockAtLevel) = 0;
    // DurvantSingleRunMissions
    virtual void AddMissionSpecialVehicleConstrain(CarId carId) = 0;
    virtual void AddMissionTierConstrain(int tier) = 0;
    // A traffic car destroyed with a special vehicle, or in a turbo, in that lane; the missions
    // count the wrong-way lanes. The mission type travels as its number.
    virtual void OnDestroyCarsSpecialWrongLane(CarId, int /*lane*/) {}
    virtual void OnDestroyCarsSpecialVehicle(CarId) {}
    virtual void OnDestroyCarsTurboWrongLane(std::int32_t /*missionType*/, int /*lane*/) {}
    // DurvantAchievements
    virtual void AchievementEvent(AchievementType type, float value) = 0;
    // DurvantEconomy and DurvantConsumableBonusManager
    virtual int GetSpecialVehicleUpgradePrice(CarId carId, int level) const = 0;
    virtual int GetDiamondsForLevelUp(int level) const = 0;

    // The player has just reached newLevel: its reward is granted in memory, to be stored by the
    // profile's save that follows, together with the level.
    virtual void OnPlayerLevelUp(int /*newLevel*/) {}
    // DurvantRankManager.Load and Save, called by the profile's load (once the level is read)
    // and save (before the store is flushed).
    virtual void LoadRank() {}
    virtual void SaveRank() {}
};

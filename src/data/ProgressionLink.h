#pragma once

#include <cstdint>

#include "core/InstallableLink.h"
#include "data/identifiers/RunIdentifiers.h"

// DurvantAchievements.AchievementType: the kinds the profile and the run report. The achievements own the
// full list and alias it once they exist.
enum class AchievementType : std::int32_t {
    BUY_SPECIAL_VEHICLE = 0,
    NEW_SCENARIO_UNLOCKED = 5,
    LEVEL_VETERAN = 9,
    FB_LOGIN = 10,
    CHECKPOINT_EASY = 13,
    CHECKPOINT_HARD = 14,
    DESTROY_VEHICLE_EASY = 15,
    DESTROY_VEHICLE_MEDIUM = 16,
    COINS_MEDIUM = 21,
    COINS_HARD = 22,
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
};

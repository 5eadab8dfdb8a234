/*
 * Answers where, with which vehicle and after which combos a mission may be offered. The checks
 * are separate and none calls another, so a caller has to combine them.
 */
#include "game/progression/LockCondition.h"

#include <algorithm>

#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "game/progression/DriverMission.h"

namespace Missions {

bool LockCondition::MatchTier(Environments location) const {
    return lockByTiers.empty() || std::ranges::find(lockByTiers, location) != lockByTiers.end();
}

bool LockCondition::MatchWrongLane(int lane, Environments location) {
    return (location == Environments::USA && (lane == 0 || lane == 1)) ||
           (location == Environments::Asia && (lane == 3 || lane == 4));
}

bool LockCondition::IsLocked(Environments location) const {
    // An empty tier list gives false here, so a mission for any location is held back only by its
    // vehicle.
    const bool ownTier = std::ranges::find(lockByTiers, location) != lockByTiers.end();
    if (ownTier && PlayerPersistentData::Instance().IsParkingLotLockedEnv(location)) return true;
    return lockByVehicle != CarId::None && UnlockingManager::Instance().IsCarLocked(lockByVehicle);
}

bool LockCondition::CheckForReachComboAvailable(std::span<const DriverMission* const> comboList) const {
    if (lockByMission == MissionType::None) return true;
    return std::ranges::all_of(comboList, [this](const DriverMission* combo) {
        // With predecessor type 44, a combo of type 45 is skipped and one of type 44 must be done.
        return combo->type > lockByMission || combo->Done();
    });
}

TrasformType LockCondition::GetSpecialVehicleNeeded() const { return UnlockingManager::FromCarIdToTrasformType(lockByVehicle); }

}  // namespace Missions

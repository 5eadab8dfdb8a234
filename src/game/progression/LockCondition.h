#pragma once

#include <span>
#include <utility>
#include <vector>

#include "data/TrasformType.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/progression/MissionType.h"

namespace Missions {

class DriverMission;

// Where and with what a mission may be handed out: its locations (none: any), the special
// vehicle it needs and, for the combo chain, the mission type that must be done before it.
class LockCondition {
public:
    LockCondition(std::vector<Environments> tiers, CarId vehicle, MissionType predecessor = MissionType::None)
        : lockByTiers(std::move(tiers)), lockByVehicle(vehicle), lockByMission(predecessor) {}

    bool MatchTier(Environments location) const;
    bool MatchVehicle(CarId carId) const { return lockByVehicle == CarId::None || lockByVehicle == carId; }
    // Lanes 0 and 1 in the USA and 3 and 4 in Asia run against the traffic.
    static bool MatchWrongLane(int lane, Environments location);
    // The location is one of the mission's and its garage tier is still locked, or the special
    // vehicle it needs is still locked.
    bool IsLocked(Environments location) const;
    // Open when every combo mission up to the predecessor's type is done.
    bool CheckForReachComboAvailable(std::span<const DriverMission* const> comboList) const;
    TrasformType GetSpecialVehicleNeeded() const;

    std::vector<Environments> lockByTiers;
    CarId lockByVehicle = CarId::None;
    MissionType lockByMission = MissionType::None;
};

}  // namespace Missions

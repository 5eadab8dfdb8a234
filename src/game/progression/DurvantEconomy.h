#pragma once

#include <string_view>

#include "data/EconomyRecords.h"
#include "data/PlayerPersistentData.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Component.h"

class DurvantDataLoader;

// Every price that is not a fixed number in the configuration, derived from the average coins a
// run earns (and mission experience from the average experience). Both averages are read once,
// when the component wakes; a later configuration does not change the running game's prices.
class DurvantEconomy : public engine::Component {
public:
    struct MissionEconomyData {
        int cost = 0;
        int rewardXP = 0;
    };

    // None until the component has woken.
    static DurvantEconomy* Instance() { return instance; }

    void awake() override;
    void onDestroy() override;

    // The mission manager passes its count of passed missions.
    MissionEconomyData GetMissionData(int index) const;
    float GetBoostPrice(BoosterType type) const;
    int GetSaveMeCost(SaveMeButtonType type) const;
    // statName: "acceleration", "maxSpeed", "resistance" or "turboSpeed".
    int GetCarUpgradeCost(const PlayerPersistentData::PlayerData& carData, std::string_view statName) const;
    // level: the duration level being bought.
    int GetSpecialVehicleUpgradePrice(CarId carId, int level) const;

    int avgCoinsForRun = 0;
    int avgXPForRun = 0;

private:
    const DurvantDataLoader* Loader() const;

    static inline DurvantEconomy* instance = nullptr;
};

#pragma once

#include <optional>

#include "data/TrasformType.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantEnvironment;

// Places traffic, pick-ups, checkpoints and enemies ahead of the car; on the "GameplayManagers"
// object. The placing itself comes with the pools: here are the spacing, the checkpoint
// position, the requests and the special-event bookkeeping the run controller talks to.
class DurvantSpawnManager : public engine::Component {
public:
    static constexpr int kDefaultCheckpointDistance = 1000;

    static void describe(auto& c) {
        c.message("SaveDistancesForSpecialCar", &DurvantSpawnManager::SaveDistancesForSpecialCar);
        c.message("RestoreDistancesForSpecialCar", &DurvantSpawnManager::RestoreDistancesForSpecialCar);
        c.message("OnTankActivated", &DurvantSpawnManager::OnTankActivated);
    }

    // A request for traffic placed ahead of the car: `quantity` cars from `startDistance`,
    // `distanceBetween` metres apart.
    struct TrafficRequest {
        float startDistance = 0;
        int quantity = 0;
        int distanceBetween = 0;
    };

    int checkpointDistance = kDefaultCheckpointDistance;  // spacing between checkpoints, from the configuration

    void SpawnTrafficRandomly(float startDistance, int quantity, int distanceBetween);
    // The last request, until the pools place it.
    const TrafficRequest& PendingTraffic() const { return pendingTraffic_; }

    float TurboTrafficMultiplier() const { return turboTrafficMultiplier_; }
    void SetTurboTrafficMultiplier(float multiplier) { turboTrafficMultiplier_ = multiplier; }
    float NextCheckpointPosition() const { return nextCheckpointPosition_; }  // world z of the next gate
    void SetNextCheckpointPosition(float z) { nextCheckpointPosition_ = z; }

    // The special vehicle the current mission needs.
    void MoreSpecialVehiclesActivated(TrasformType type) { moreSpecialVehicle_ = type; }
    TrasformType MoreSpecialVehicle() const { return moreSpecialVehicle_; }
    // Ends the extra trucks that came with a helicopter.
    void MoreTrucksDectivated() { moreTrucksActive_ = false; }
    void MoreTrucksActivated() { moreTrucksActive_ = true; }  // a helicopter brought extra trucks
    bool MoreTrucksActive() const { return moreTrucksActive_; }

    // Distance by which the spawns that avoid special events have been pushed back.
    float SpecialEventsShift() const { return specialEventsShift_; }

    void awake() override;
    void start() override;

private:
    void SaveDistancesForSpecialCar(float carZ) { savedCarZ_ = carZ; }
    void RestoreDistancesForSpecialCar(float carZ) { specialEventsShift_ += carZ - savedCarZ_; }
    void OnTankActivated(bool active);

    engine::Ref<DurvantEnvironment> environment_;
    TrafficRequest pendingTraffic_;
    float turboTrafficMultiplier_ = 1;
    float nextCheckpointPosition_ = 0;
    TrasformType moreSpecialVehicle_ = TrasformType::None;
    bool moreTrucksActive_ = false;
    float savedCarZ_ = 0;
    float specialEventsShift_ = 0;
    std::optional<TrafficDirectionConfiguration> layoutBeforeTank_;  // the layout the tank replaced
};

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/IntrusiveList.h"
#include "data/TrasformType.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/traffic/TrackObstaclesManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QRT::Core {
class RandomGenerator;
}
class DurvantEnvironment;
class DurvantGameplay;

// Fills the road 200 m ahead of the car with traffic, trucks, pick-ups and checkpoint gates by run
// distance, runs the physics step of every traffic car and pick-up, and hands objects back to the
// pool once they fall behind. On the "GameplayManagers" object.
class DurvantSpawnManager : public engine::Component {
public:
    using ObjectType = DurvantObjectsPool::ObjectType;
    static constexpr int kDefaultCheckpointDistance = 1000;
    static constexpr int kLanes = 5;
    static constexpr float kSpawnAhead = 200.0f;
    static constexpr float kPickUpExtra = 5.0f;       // pick-ups stand a little further on
    static constexpr float kSpawnGate = 15.0f;        // run metres between two chosen placements
    static constexpr float kGateCloseIn = 195.0f;     // the last car must have been closed in on
    static constexpr float kStartGate = 80.0f;
    static constexpr float kTruckComing = 80.0f;
    static constexpr float kTruckSoon = 150.0f;
    static constexpr int kChainCoins = 5;
    static constexpr float kChainSpacing = 5.0f;
    static constexpr float kChainLaneBlock = 2.0f;    // seconds a money chain keeps its lane
    static constexpr float kRemovalInterval = 0.01f;
    static constexpr float kTrafficBehind = 8.0f;
    static constexpr float kTooHigh = 10.0f;

    static void describe(auto& c) {
        c.message("OnStartGame", &DurvantSpawnManager::OnStartGame);
        c.message("RaceStarted", &DurvantSpawnManager::RaceStarted);
        c.message("OnGameover", &DurvantSpawnManager::OnGameover);
        c.message("PlayerIsResurrected", &DurvantSpawnManager::PlayerIsResurrected);
        c.message("OnChangePlayerCar", &DurvantSpawnManager::OnChangePlayerCar);
        c.message("OnChangeVehicleSpawnData", &DurvantSpawnManager::OnChangeVehicleSpawnData);
        c.message("TruckRemoved", &DurvantSpawnManager::TruckRemoved);
        c.message("AvoidLaneForRoadWork", &DurvantSpawnManager::AvoidLaneForRoadWork);
        c.message("SpawnSingleObstacle", &DurvantSpawnManager::SpawnSingleObstacle);
        c.message("OnPauseChangeLaneUpdate", &DurvantSpawnManager::OnPauseChangeLaneUpdate);
        c.message("SaveDistancesForSpecialCar", &DurvantSpawnManager::SaveDistancesForSpecialCar);
        c.message("RestoreDistancesForSpecialCar", &DurvantSpawnManager::RestoreDistancesForSpecialCar);
        c.message("OnTankActivated", &DurvantSpawnManager::OnTankActivated);
        c.routine("ActivateBlockRoad", &DurvantSpawnManager::ActivateBlockRoad);
        c.message("ActivateBadGuy", &DurvantSpawnManager::ActivateBadGuy);
        c.message("ActivateNextPoliceCar", &DurvantSpawnManager::ActivateNextPoliceCar);
        c.message("OnTutorialChange", &DurvantSpawnManager::OnTutorialChange);
        c.reference(&DurvantSpawnManager::player);
    }

    // A request for traffic placed ahead of the car: `quantity` cars from `startDistance`,
    // `distanceBetween` metres apart.
    struct TrafficRequest {
        float startDistance = 0;
        int quantity = 0;
        int distanceBetween = 0;
    };

    // A placed object and which of its placements this entry stands for.
    struct Placed {
        engine::Ref<engine::GameObject> object;
        std::uint32_t placement = 0;
    };

    DurvantSpawnManager();
    DurvantSpawnManager(const DurvantSpawnManager& other);
    ~DurvantSpawnManager() override;

    engine::Ref<PlayerKinematics> player;
    int checkpointDistance = kDefaultCheckpointDistance;  // spacing between checkpoints, from the configuration
    int objectDistanceForRemoving = 30;
    int carsEvaluatedPerFrame = 4;
    std::vector<SpawnableObjectClass> objectsToSpawn;
    bool firstSpecialVehicleInSession = true;
    QRT::Core::IntrusiveList<OpponentKinematics> __opponents;
    QRT::Core::IntrusiveList<BonusBehaviour> __bonuses;

    // Places traffic cars ahead of the car in free lanes.
    void SpawnTrafficRandomly(float startDistance, int quantity, int distanceBetween);
    const TrafficRequest& PendingTraffic() const { return pendingTraffic_; }  // the last request

    // Places `quantity` objects of the entry's kind, `distanceBetween` apart, 200 m ahead plus the
    // offset; a lane of 0 or more is used as given. The traffic component of the last one, if any.
    OpponentKinematics* SpawnObject(const SpawnableObjectClass& entry, int quantity, float distanceBetween,
                                    int forceLane, engine::Vec3 positionOffset);
    // A free lane drawn at random, or -1.
    int ChooseFreeLane(bool isBadGuy, bool isTruck);
    bool LaneIsFree(int index) const;
    // One road-works or guard-rail piece 200 m ahead (plus the offset) in the given lane.
    void SpawnSingleObstacle(TrackObstaclesManager::SpawnObstacleData data);
    // The lane of each truck on the road, last placed first; a lane can appear twice.
    std::vector<int> GetLanesOccuppiedByTrucks() const;
    bool TruckWillSpawnShortly() const;
    bool TruckWillSpawnShortlyHere(int index) const;
    // The nearest traffic car on the shot's side between min and max metres ahead gets "OnOpponentDestroyed".
    bool ShotNearestTrafficVehicle(bool shotRight, float min, float max);

    const std::vector<Placed>& ActiveOpponents() const { return opponents_; }
    bool IsPlacedNow(const Placed& entry) const;
    float TurboTrafficMultiplier() const { return turboTrafficMultiplier_; }
    void SetTurboTrafficMultiplier(float multiplier) { turboTrafficMultiplier_ = multiplier; }
    float NextCheckpointPosition() const { return nextCheckpointPosition_; }  // run distance of the next gate
    void SetNextCheckpointPosition(float z) { nextCheckpointPosition_ = z; }
    int IsTruckOnScreen() const { return isTruckOnScreen_; }
    void SetIsTruckOnScreen(int trucks) { isTruckOnScreen_ = trucks; }
    int TruckLane() const { return nextTruckLane_; }
    float LaneTimer(int lane) const { return freeLanes_[static_cast<std::size_t>(lane)]; }
    void SetLaneTimer(int lane, float seconds) { freeLanes_[static_cast<std::size_t>(lane)] = seconds; }

    // The special vehicle the next transform truck carries: each unlocked one once per cycle in
    // random order, or, with a vehicle the mission needs, that one by the configured percentage.
    TrasformType GetNextSpecialVehicles();
    void ResetAvailableSpecialVehicles();
    const std::vector<TrasformType>& AvailableSpecialVehicles() const { return availableSpecialVehicles_; }

    // The special vehicle the current mission needs.
    void MoreSpecialVehiclesActivated(TrasformType type) { moreSpecialVehicle_ = type; }
    TrasformType MoreSpecialVehicle() const { return moreSpecialVehicle_; }
    void MoreTrucksActivated(float multiplier = 1);  // a helicopter brought extra trucks
    void MoreTrucksDectivated();
    bool MoreTrucksActive() const { return moreTrucks_; }

    // The news helicopter, kept apart from the list until the road is cleared.
    engine::GameObject* HelicopterOpponent() const { return helicopterOpponent_.get(); }

    // Distance by which the spawns that avoid special events have been pushed back.
    float SpecialEventsShift() const { return specialEventsShift_; }

    // The generator behind every draw of the road; tests install a seeded one.
    QRT::Core::RandomGenerator& Random() { return *random_; }
    void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void UpdateTrafficDataByPlayerLevel();
    void ScheduleDueKinds(float distance, bool tutorial);
    float Spacing(const SpawnableObjectClass& entry) const;
    void ChooseAndPlace(float distance);
    bool GateOpen(float distance) const;
    void DropPassedTrucks(float distance);
    void RemovalPass();
    bool ShouldRemove(engine::GameObject& object) const;
    void HandBack(engine::GameObject& object);
    void DestroyAllObjects();
    void ReturnListed(bool keepRoadside);

    void OnStartGame();
    void RaceStarted();
    void OnGameover();
    void PlayerIsResurrected();
    void OnChangePlayerCar();
    void OnChangeVehicleSpawnData();
    void TruckRemoved();
    void AvoidLaneForRoadWork(int lane);
    void OnPauseChangeLaneUpdate();
    void SaveDistancesForSpecialCar(float carZ);
    void RestoreDistancesForSpecialCar(float carZ);
    void OnTankActivated(bool active);
    engine::Routine ActivateBlockRoad(int lane);

    // Police and the helicopter, on the enemies director's request.
    void ActivateBadGuy(DurvantEnemiesManager::EnemyData data);
    void PlaceHelicopter();
    void PlacePoliceCar(DurvantEnemiesManager::EnemyData data, int index);
    int BadGuyLane();
    void ActivateNextPoliceCar(int lastPoliceIndex);
    void ClearHelicopter();

    // The first-run tutorial: its timers and scripted placements.
    DurvantTutorialManager* ActiveTutorial() const;
    // The tutorial's part of the physics step; false while it holds the ordinary traffic back.
    bool TutorialStep(DurvantTutorialManager& tutorial);
    OpponentKinematics* SpawnScripted(ObjectType type, int lane, float back);
    void SpawnTutorialTruckWave(DurvantTutorialManager& tutorial);
    void OnTutorialChange(DurvantTutorialManager::TutorialType type);
    void CentreTheCar(PlayerKinematics& car);

    float CarZ() const;
    SpawnableObjectClass* TrafficEntry();

    engine::Ref<DurvantEnvironment> environment_;
    engine::Ref<DurvantGameplay> gameplay_;
    engine::Ref<TrackObstaclesManager> obstacles_;
    std::unique_ptr<QRT::Core::RandomGenerator> random_;
    TrafficRequest pendingTraffic_;

    std::vector<Placed> opponents_;
    std::vector<int> wantToSpawn_;  // indices into objectsToSpawn
    int spawnDelayed_ = -1;
    std::array<float, kLanes> freeLanes_{-1, -1, -1, -1, -1};
    bool started_ = false;
    float lastPositionSpawn_ = kStartGate;
    engine::Ref<OpponentKinematics> lastOpponentSpawn_;
    std::vector<float> nextTruckSpawnPosition_;
    int nextTruckLane_ = -1;
    bool truckIsComing_ = false;
    float nextCheckpointPosition_ = -1;
    bool moreTrucks_ = false;
    float turboTrafficMultiplier_ = 1;
    float truckMultiplier_ = 1;
    float helicopterMultiplier_ = 1;
    float currentTruckMultiplier_ = 1;
    float backupTruckMultiplier_ = 1;
    int vehicleTrafficIndex_ = -1;
    std::array<float, 4> backupTrafficValues_{};
    std::array<float, 4> trafficLimits_{};      // densest traffic
    std::array<float, 4> trafficIncrements_{};  // shrinking at each checkpoint
    int isTruckOnScreen_ = 0;
    float updateTimer_ = 0.1f;
    int carCounter_ = 0;
    std::uint32_t placements_ = 0;
    TrasformType moreSpecialVehicle_ = TrasformType::None;
    std::vector<TrasformType> availableSpecialVehicles_;
    TrasformType lastSpecialVehiclesSpawned_ = TrasformType::None;
    float initialPlayerDistance_ = 0;
    float specialEventsShift_ = 0;
    std::optional<TrafficDirectionConfiguration> layoutBeforeTank_;  // the layout the tank replaced
    engine::Ref<engine::GameObject> helicopterOpponent_;
};

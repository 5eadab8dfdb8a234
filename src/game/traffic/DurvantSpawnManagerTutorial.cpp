// The first-run tutorial's side of the spawn manager: its timers, the traffic it holds back and
// the scripted cars, bolts, coins and trucks of its steps.
#include "game/traffic/DurvantSpawnManager.h"

#include <algorithm>
#include <array>

#include "game/run/MasterClock.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using TutorialType = DurvantTutorialManager::TutorialType;

// The number is compared with the index the tutorial manager hands out in TutorialStep, so it has
// to follow the order of the steps there.
constexpr int kTruckWaveIndex = 3;        // the scripted spawn of the trucks step
constexpr float kTruckWaveBack = 5.0f;    // the trucks stand 195 m ahead
constexpr float kFirstCarBack = 120.0f;   // the slipstream car stands 80 m ahead
constexpr int kSlipstreamCoinPairs = 5;
constexpr float kCoinPairSpacing = 5.0f;
// A distance back is taken off 200 m, as the two figures above show (200 - 5 = 195, 200 - 120 =
// 80), so the bolts stand 100, 125 and 150 m ahead, nearest first.
constexpr std::array<float, 3> kBoltsBack{100.0f, 75.0f, 50.0f};

struct WaveTruck {
    ObjectType type;
    int lane;
};
// The lane-2 truck is the one the tutorial waits for.
constexpr std::array<WaveTruck, 5> kTruckWave{{{ObjectType::TruckTurbo, 2},
                                                {ObjectType::TruckTurbo, 0},
                                                {ObjectType::TruckTransform, 1},
                                                {ObjectType::TruckTransform, 3},
                                                {ObjectType::TruckTurbo, 4}}};

}  // namespace

// Gives null both without a tutorial manager and while the tutorial is not active, so one null
// check covers both.
DurvantTutorialManager* DurvantSpawnManager::ActiveTutorial() const {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive() ? tutorial : nullptr;
}

// Returns whether ordinary traffic may spawn. The tutorial's clock moves only while it is active
// and in game, but the answer is read on each call.
bool DurvantSpawnManager::TutorialStep(DurvantTutorialManager& tutorial) {
    if (tutorial.TutorialActiveAndIngame()) {
        tutorial.UpdateTutorial(MasterDeltaTime());
        // A negative index means no step is due. Any other index restarts the timer, though only
        // the truck wave is spawned from here.
        if (const int index = tutorial.NextTutorialIndex(); index >= 0) {
            tutorial.ResetTutorialTimer();
            if (index == kTruckWaveIndex) SpawnTutorialTruckWave(tutorial);
        }
    }
    return !tutorial.AvoidSpawnTraffic();
}

// Only the type matters in the entry, so its other values are zero. The distance back becomes a
// negative z offset: a larger one stands nearer the car. The result can be null and callers check
// it before use.
OpponentKinematics* DurvantSpawnManager::SpawnScripted(ObjectType type, int lane, float back) {
    const SpawnableObjectClass entry(type, 0, 0, 0, 0, 0);
    return SpawnObject(entry, 1, 0, lane, {0, 0, -back});
}

void DurvantSpawnManager::SpawnTutorialTruckWave(DurvantTutorialManager& tutorial) {
    for (const WaveTruck& truck : kTruckWave) {
        OpponentKinematics* placed = SpawnScripted(truck.type, truck.lane, kTruckWaveBack);
        if (placed && truck.lane == 2) tutorial.AddTutorialCar(placed->gameObject());
    }
}

void DurvantSpawnManager::OnTutorialChange(DurvantTutorialManager::TutorialType type) {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    PlayerKinematics* car = player.get();
    if (!tutorial || !car) return;
    if (type == TutorialType::Turbo) {
        // The clamp keeps the bolts on the road: a car in lane 0 with a delta of -1 still gets
        // them in lane 0.
        const int lane = std::clamp(car->CurrentLane() + tutorial->PlayerLaneDelta(), 0, kLanes - 1);
        for (const float back : kBoltsBack) SpawnScripted(ObjectType::BonusTurbo, lane, back);
    } else if (type == TutorialType::SingleSlipstream) {
        // The road is cleared before the scripted objects are placed; clearing it afterwards would
        // take them away too.
        DestroyAllObjects();
        CentreTheCar(*car);
        if (OpponentKinematics* first = SpawnScripted(ObjectType::TrafficVehicle, 2, kFirstCarBack))
            tutorial->AddTutorialCar(first->gameObject());
        // Pairs stand at 120, 115, 110, 105 and 100 back, which is 80 to 100 m ahead, in the lanes
        // on either side of the slipstream car.
        for (int pair = 0; pair < kSlipstreamCoinPairs; ++pair) {
            const float back = kFirstCarBack - kCoinPairSpacing * static_cast<float>(pair);
            SpawnScripted(ObjectType::BonusMoney, 1, back);
            SpawnScripted(ObjectType::BonusMoney, 3, back);
        }
    }
}

// The slipstream step starts from the central lane with the slipstream cleared.
void DurvantSpawnManager::CentreTheCar(PlayerKinematics& car) {
    // The lane number, the transform and the body each hold the car's place across the road, so
    // all three are set. Only x changes, which keeps the distance driven.
    car.SetCurrentLane(2);
    engine::Transform& transform = car.transform();
    engine::Vec3 position = transform.position();
    position.x = 0;
    transform.setPosition(position);
    if (engine::Rigidbody* body = car.PlayerRigidbody()) {
        engine::Vec3 bodyPosition = body->position();
        bodyPosition.x = 0;
        body->setPosition(bodyPosition);
    }
    engine::send(car.gameObject(), "PalyerHasCollided");
}

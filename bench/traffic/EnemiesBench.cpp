/*
 * Times one step of the police cars and of the helicopter, and counts the heap allocations it
 * makes. EnemiesWorld builds the shared scene; each benchmark adds its own pursuers, runs them
 * until they have settled, and only then takes the allocation count as its baseline. The measured
 * loops call fixedUpdate and update directly, without stepping the engine, so the time is that of
 * the components' own code. A state counter beside the allocations tells whether the pursuers
 * ended in the state the benchmark is about.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "HeapCounter.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/HelicopterBehaviour.h"
#include "game/traffic/HelicopterTargetBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using EnemyState = PoliceBehaviour::EnemyState;

// The player's car, the managers with the director, and a car standing in each lane ahead.
struct EnemiesWorld {
    EnemiesWorld() {
        auto& car = world.createObject("Player");
        car.setTag("Player");
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        auto& body = car.addComponent<engine::Rigidbody>();
        body.setKinematic(true);
        body.setVelocity({0, 0, 40});
        player = &car.addComponent<PlayerKinematics>();

        managers.setTag("GameplayManagers");
        // The object stays inactive until its three components are on it, so that none of them
        // wakes while another is still absent.
        managers.setActive(false);
        managers.addComponent<DurvantEnvironment>();
        enemies = &managers.addComponent<DurvantEnemiesManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        managers.setActive(true);
        for (int lane = 0; lane < 5; ++lane) {
            auto& traffic = world.createObject("traffic");
            // The cars stand staggered: lane 0 at z 60, lane 1 at 65, and so on to lane 4 at 80.
            traffic.transform().setPosition({OpponentKinematics::LaneX(lane), 0, 60.0f + 5.0f * static_cast<float>(lane)});
            traffic.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        }
        world.step(1.0 / 60.0);
        engine::send(managers, "RaceStarted");  // the director looks at every frame
    }

    // Declaration order matters: physics and managers are initialized from world, and the
    // constructor body already uses them.
    engine::Engine world;
    engine::PhysicsWorld physics{world};
    engine::GameObject& managers = world.createObject("GameplayManagers");
    PlayerKinematics* player = nullptr;
    DurvantEnemiesManager* enemies = nullptr;
    DurvantGameplay* gameplay = nullptr;
};

// One physics step of a group of three police cars holding ahead of the player, each probing the
// road ahead and to its sides, plus one frame step of the director.
void PoliceGroupStep(benchmark::State& state) {
    EnemiesWorld world;
    std::vector<PoliceBehaviour*> group;
    for (int turn = 0; turn < 3; ++turn) {
        auto& object = world.world.createObject("police");
        object.setActive(false);
        // Turns 0 to 2 take lanes 1 to 3 at z 50, short of the standing cars of those lanes at 65,
        // 70 and 75.
        object.transform().setPosition({OpponentKinematics::LaneX(turn + 1), 0, 50});
        object.addComponent<engine::BoxCollider>(engine::Vec3{1.9f, 1.4f, 4.6f});
        object.addComponent<engine::Rigidbody>().setUseGravity(false);
        object.addComponent<OpponentKinematics>().SetCurrentLane(turn + 1);
        auto& police = object.addComponent<PoliceBehaviour>();
        // The life must outlast every iteration the library chooses to run, or cars would expire
        // during the measurement.
        police.lifeTime = 1e9f;
        object.setActive(true);
        police.Initialize(true);
        police.ActivatePolice();
        group.push_back(&police);
    }
    world.world.step(1.0 / 60.0);
    // What the police allocate in their first steps falls before the baseline and stays out of the
    // result.
    for (int i = 0; i < 100; ++i)
        for (PoliceBehaviour* police : group) police->fixedUpdate();

    const std::uint64_t start = HeapAllocations();
    for (auto _ : state) {
        for (PoliceBehaviour* police : group) police->fixedUpdate();
        world.enemies->update();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(HeapAllocations() - start) /
                                                       static_cast<double>(state.iterations()));
    // A value of 3 means that the whole group was keeping its distance after the last iteration;
    // with less, the timing covers other states too.
    int holding = 0;
    for (const PoliceBehaviour* police : group) holding += police->State() == EnemyState::KeepDistance ? 1 : 0;
    state.counters["holding"] = holding;
}
BENCHMARK(PoliceGroupStep);

// One physics step of the news helicopter following the car with its light aiming.
void HelicopterStep(benchmark::State& state) {
    EnemiesWorld world;
    auto& disc = world.world.createObject("Target");
    disc.setActive(false);
    disc.addComponent<engine::BoxCollider>(engine::Vec3{1.2f, 2, 1.6f}).setTrigger(true);
    disc.addComponent<HelicopterTargetBehaviour>();
    auto& object = world.world.createObject("Helicopter");
    object.setActive(false);
    auto& cone = world.world.createObject("Cone", &object.transform());
    auto& flight = object.addComponent<HelicopterBehaviour>();
    flight.followingDuration = 1e9f;
    auto& area = object.addComponent<HelicopterAreaBehaviour>();
    // Both references are set while the helicopter is inactive, so the area component has them
    // when it wakes.
    area.bullseyeTargetPrefab = &disc;
    area.coneRef = &cone;
    object.setActive(true);
    engine::send(object, "Initialize", true);
    // At most 600 steps are given to reach Following, with the car put back at the origin before
    // each one. Running out of steps does not stop the benchmark, so read its time together with
    // the "following" counter.
    for (int i = 0; i < 600 && flight.CurrentState() != HelicopterBehaviour::State::Following; ++i) {
        world.player->PlayerRigidbody()->setPosition({0, 0, 0});
        flight.fixedUpdate();
    }

    const std::uint64_t start = HeapAllocations();
    for (auto _ : state) {
        flight.fixedUpdate();
        area.fixedUpdate();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(HeapAllocations() - start) /
                                                       static_cast<double>(state.iterations()));
    state.counters["following"] = flight.CurrentState() == HelicopterBehaviour::State::Following ? 1 : 0;
}
BENCHMARK(HelicopterStep);

}  // namespace

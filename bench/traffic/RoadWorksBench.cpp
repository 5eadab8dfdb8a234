/*
 * Times whole engine frames in which road works are laid ahead of a moving car and their pieces go
 * back to the pool. The pool is filled from two templates, a barrier and a coin bonus, and
 * messages start the race. The same frame function serves the warm-up and the measured loop, so
 * the car drives on from where the warm-up left it.
 */
#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "PoolKind.h"
#include "core/TimeManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/RoadWorkBehaviour.h"
#include "game/traffic/TrackObstaclesManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

// One frame of New York road works, the car 1 m further each frame: pieces placed 200 m ahead
// every 14 m, back in their pool 30 m behind the car, stretches opening and closing.
void RoadWorksFrame(benchmark::State& state) {
    engine::Engine world;
    engine::PhysicsWorld physics{world};
    world.createObject("Time").addComponent<TimeManager>();  // the master clock the spawn manager reads

    auto& car = world.createObject("Player");
    car.setTag("Player");
    car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
    auto& carBody = car.addComponent<engine::Rigidbody>();
    carBody.setKinematic(true);
    car.addComponent<PlayerKinematics>();

    auto& managers = world.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    // The managers wake together at setActive(true) below, when the environment is chosen and the
    // pool list is filled.
    managers.setActive(false);
    managers.addComponent<DurvantEnvironment>().currentEnvironment = Environments::NY;
    auto& pool = managers.addComponent<DurvantObjectsPool>();
    managers.addComponent<DurvantSpawnManager>();
    auto& gameplay = managers.addComponent<DurvantGameplay>();
    auto& obstacles = managers.addComponent<TrackObstaclesManager>();

    auto& barrier = world.createObject("barrier");
    barrier.addComponent<engine::BoxCollider>(engine::Vec3{2.5f, 1.4f, 0.8f}).setTrigger(true);
    barrier.addComponent<RoadWorkBehaviour>();
    auto& coins = world.createObject("coins");
    coins.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
    coins.addComponent<engine::Rigidbody>().setKinematic(true);
    coins.addComponent<BonusBehaviour>().bonusData = {ObjectType::BonusMoneyBig, 10};
    // The templates must be complete by now: PoolKind switches them off, and the pool works from
    // what they carry.
    pool.poolList.push_back(PoolKind(ObjectType::RoadWork, barrier, 18));
    pool.poolList.push_back(PoolKind(ObjectType::BonusMoneyBig, coins, 4));
    managers.setActive(true);
    pool.AddNewItems({});
    // Equal bounds leave no spread in the distance between stretches, while their length may still
    // vary from 200 to 400.
    obstacles.roadWorksMinDistance = obstacles.roadWorksMaxDistance = 50;
    obstacles.roadWorksMinLenght = 200;
    obstacles.roadWorksMaxLenght = 400;
    world.step(0.02);
    engine::send(managers, "OnStartGame");
    engine::send(managers, "RaceStarted");
    // The time left must outlast the warm-up and all iterations, so that the run does not end
    // while it is measured.
    gameplay.SetGameplayTime(1e9f);

    float z = 0;
    auto frame = [&] {
        // One metre per step of 0.02 s makes 50 m/s. The position is set by hand because the body
        // is kinematic and is given no velocity.
        z += 1;
        carBody.setPosition({-20, 0, z});  // beside the road: the pieces are passed, never hit
        world.step(0.02);
    };
    for (int i = 0; i < 3000; ++i) frame();  // pools at their size, several stretches done

    const std::uint64_t start = HeapAllocations();
    for (auto _ : state) frame();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(HeapAllocations() - start) /
                                                       static_cast<double>(state.iterations()));
    // The count of road work instances lets a reader check that the frames had pieces to handle.
    state.counters["pieces"] = static_cast<double>(pool.InstancesCounter(ObjectType::RoadWork));
}
BENCHMARK(RoadWorksFrame);

}  // namespace

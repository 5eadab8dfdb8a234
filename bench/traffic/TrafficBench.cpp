/*
 * Times the spawn manager's physics step over a fixed population of traffic cars and pick-ups. Two
 * templates go into the pool, the managers wake, and SpawnObject then places the whole population
 * before the warm-up. The measured loop calls only the manager's fixedUpdate; the engine is not
 * stepped, so collision handling and the other components' updates are not in the time.
 */
#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "PoolKind.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

constexpr int kCars = 40;
constexpr int kPickUps = 20;

// One physics step of the spawn manager: the lane keeping and lane changes of 40 traffic cars
// and the drive of 20 pick-ups, with the placing by distance running.
void SpawnManagerStep(benchmark::State& state) {
    engine::Engine world;
    engine::PhysicsWorld physics{world};

    auto& car = world.createObject("Player");
    car.setTag("Player");
    car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
    auto& carBody = car.addComponent<engine::Rigidbody>();
    carBody.setKinematic(true);
    car.addComponent<PlayerKinematics>();

    auto& managers = world.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    managers.setActive(false);
    managers.addComponent<DurvantEnvironment>();
    auto& pool = managers.addComponent<DurvantObjectsPool>();
    auto& spawner = managers.addComponent<DurvantSpawnManager>();

    auto& trafficTemplate = world.createObject("traffic");
    trafficTemplate.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
    trafficTemplate.addComponent<engine::Rigidbody>().setUseGravity(false);
    trafficTemplate.addComponent<OpponentKinematics>();
    auto& coinTemplate = world.createObject("coin");
    coinTemplate.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
    coinTemplate.addComponent<engine::Rigidbody>().setKinematic(true);
    auto& coin = coinTemplate.addComponent<BonusBehaviour>();
    // The bonus fields are set on the template before the pool is filled, so that the copies can
    // start out with them.
    coin.bonusData = {ObjectType::BonusTurbo, 0};
    coin.rotationSpeed = 90;
    coin.verticalSpeed = 3;
    pool.poolList.push_back(PoolKind(ObjectType::TrafficVehicle, trafficTemplate, kCars));
    pool.poolList.push_back(PoolKind(ObjectType::BonusTurbo, coinTemplate, kPickUps));
    managers.setActive(true);
    pool.AddNewItems({});
    world.step(1.0 / 60.0);

    // The zeros leave only the object type to tell the two kinds apart; lane and position come
    // with each SpawnObject call.
    const SpawnableObjectClass traffic(ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
    const SpawnableObjectClass bolt(ObjectType::BonusTurbo, 0, 0, 0, 0, 0);
    // Cars go round the five lanes, 10 m apart from z -150 to 240, which leaves 50 m between cars
    // of one lane: car 7 is in lane 2 at -80, car 12 in lane 2 at -30.
    for (int i = 0; i < kCars; ++i)
        spawner.SpawnObject(traffic, 1, 0, i % 5, {0, 0, 10.0f * static_cast<float>(i) - 150});
    // Pick-ups are 15 m apart, from z -150 to 135, so those of one lane are 75 m apart.
    for (int i = 0; i < kPickUps; ++i)
        spawner.SpawnObject(bolt, 1, 0, i % 5, {0, 0, 15.0f * static_cast<float>(i) - 150});
    for (int i = 0; i < 100; ++i) spawner.fixedUpdate();  // lanes settled, every list at its size

    const std::uint64_t start = HeapAllocations();
    for (auto _ : state) spawner.fixedUpdate();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(HeapAllocations() - start) /
                                                       static_cast<double>(state.iterations()));
    // Read after the loop, these two tell how much of the population of 40 and 20 was still being
    // driven at the end.
    state.counters["cars"] = spawner.__opponents.Count();
    state.counters["pickups"] = spawner.__bonuses.Count();
}
BENCHMARK(SpawnManagerStep);

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "EngineFixture.h"
#include "content/environments/Materials.h"
#include "content/traffic/TrafficTemplates.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

class TrafficTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);
        templates.setActive(false);
        kinds = TrafficPoolKinds(templates.transform(), materials);
    }

    const DurvantObjectsPool::PoolData& KindOf(ObjectType type) const {
        for (const auto& kind : kinds)
            if (kind.objType == type) return kind;
        throw std::runtime_error("kind missing");
    }

    engine::PhysicsWorld physics{engine};
    Materials materials;
    engine::GameObject& templates = engine.createObject("Templates");
    std::vector<DurvantObjectsPool::PoolData> kinds;
};

TEST_F(TrafficTemplatesTest, CityCarsComeInManySizesAndColoursWithTheirOwnIds) {
    const auto& cars = KindOf(ObjectType::TrafficVehicle).obj_Prefab;
    EXPECT_EQ(cars.size(), 44u);
    std::set<int> ids;
    std::set<std::tuple<float, float, float>> sizes;
    for (const auto& car : cars) {
        ids.insert(car->getComponent<OpponentKinematics>()->vehicleId);
        const engine::Vec3 size = car->getComponent<engine::BoxCollider>()->size();
        sizes.insert({size.x, size.y, size.z});
        EXPECT_NE(car->transform().find("arrow_left"), nullptr);
    }
    EXPECT_EQ(ids.size(), 44u);
    EXPECT_EQ(ids.count(12), 0u);  // the police car's id
    EXPECT_GE(sizes.size(), 10u);
    for (ObjectType type : {ObjectType::BonusMoney, ObjectType::BonusMoneyBig, ObjectType::BonusTurbo,
                            ObjectType::BonusTime, ObjectType::BonusMagnet, ObjectType::BonusShield})
        EXPECT_EQ(KindOf(type).obj_Prefab[0]->getComponent<BonusBehaviour>()->bonusData.type, type);
}

std::string Suffix(Environments environment) {
    constexpr std::array<const char*, 4> suffixes = {"eu", "ny", "us", "as"};
    return suffixes[static_cast<std::size_t>(environment)];
}

class TrafficOnEachRoad : public TrafficTemplatesTest, public ::testing::WithParamInterface<Environments> {};

// Five minutes of road in each location: traffic, pick-ups and trucks come and go, the pools
// stay within bounds and no object ever serves two placements at once.
TEST_P(TrafficOnEachRoad, FiveMinutesKeepThePoolsBoundedAndEveryObjectInOnePlacement) {
    auto& car = engine.createObject("Player");
    car.setTag("Player");
    car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    auto& player = car.addComponent<PlayerKinematics>();

    auto& managers = engine.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    managers.setActive(false);
    auto& environment = managers.addComponent<DurvantEnvironment>();
    environment.currentEnvironment = GetParam();
    const bool twoWay = GetParam() == Environments::Asia || GetParam() == Environments::USA;
    environment.currentTrafficDirection =
        twoWay ? TrafficDirectionConfiguration::ForwardBackward : TrafficDirectionConfiguration::AllForward;
    auto& pool = managers.addComponent<DurvantObjectsPool>();
    pool.poolList = kinds;
    pool.SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(3));
    auto& spawner = managers.addComponent<DurvantSpawnManager>();
    spawner.objectsToSpawn = DefaultSpawnList();
    spawner.SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(5));
    managers.addComponent<DurvantGameplay>();
    managers.setActive(true);
    pool.AddNewItems({});
    frames(1);
    engine::send(managers, "OnStartGame");
    engine::send(managers, "RaceStarted");

    std::map<ObjectType, int> startCounts;
    for (const auto& kind : kinds) startCounts[kind.objType] = pool.PoolOf(kind.objType)->Count();
    std::set<ObjectType> seen;
    const float speed = 40;  // m/s
    for (int step = 0; step < 5 * 60 * 50; ++step) {  // five minutes of physics steps
        const float z = speed * 0.02f * static_cast<float>(step);
        body.setPosition({0, 0, z});
        player.SetDistance(z);
        frames(1, 0.02);
        std::set<const engine::GameObject*> placed;
        for (const auto& entry : spawner.ActiveOpponents()) {
            if (!spawner.IsPlacedNow(entry)) continue;
            ASSERT_TRUE(placed.insert(entry.object.get()).second) << entry.object->name() << " listed twice";
            seen.insert(entry.object->getComponent<SpawnableObjectType>()->type);
        }
    }
    for (ObjectType type : {ObjectType::TrafficVehicle, ObjectType::BonusMoney, ObjectType::TruckNormal}) {
        EXPECT_TRUE(seen.count(type)) << DurvantObjectsPool::ObjectTypeName(type);
    }
    for (const auto& [type, count] : startCounts) {
        EXPECT_LE(pool.PoolOf(type)->Count(), count + 10) << DurvantObjectsPool::ObjectTypeName(type);
    }
    EXPECT_LT(spawner.ActiveOpponents().size(), 120u);
}

INSTANTIATE_TEST_SUITE_P(Locations, TrafficOnEachRoad,
                         ::testing::Values(Environments::Europe, Environments::NY, Environments::USA, Environments::Asia),
                         [](const auto& info) { return Suffix(info.param); });

}  // namespace

/*
 * Checks the traffic prefabs at two levels: as templates, by reading their components, colliders
 * and child objects, and as live copies, by instantiating them and stepping the engine. The
 * template tests share a fixture that loads the game data and builds the pool kinds under an
 * inactive parent, and they look a kind up by its object type. A second, parameterised fixture
 * leaves those templates out and runs a whole traffic drive per location, then judges the report
 * it returns.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "EngineFixture.h"
#include "content/environments/Materials.h"
#include "content/traffic/TrafficDrive.h"
#include "content/traffic/TrafficTemplates.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/EffectBehaviour.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/HelicopterBehaviour.h"
#include "game/traffic/HelicopterTargetBehaviour.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SeekForPlayerBehaviour.h"
#include "game/traffic/ShooterBehaviour.h"
#include "game/traffic/ShooterModifiedBehaviour.h"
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
    // Order matters: the loader's object is inactive while its two texts are assigned, so
    // activating it starts the component with both in place. The templates' parent is switched off
    // before the kinds are built beneath it, which keeps the prefabs inactive in the scene.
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

    // Returns the first kind of that type, as a reference into `kinds`, so it holds only while
    // that vector is left unchanged. A missing kind throws, which fails the test at the lookup
    // instead of handing back an empty kind.
    const DurvantObjectsPool::PoolData& KindOf(ObjectType type) const {
        for (const auto& kind : kinds)
            if (kind.objType == type) return kind;
        throw std::runtime_error("kind missing");
    }

    engine::PhysicsWorld physics{engine};
    Materials materials;
    engine::GameObject& templates = engine.createObject("Templates");
    // Declared after the materials it was built with, so it is destroyed before them.
    std::vector<DurvantObjectsPool::PoolData> kinds;
};

// A city car's and the police car's collider stand on the road like their bodies, so that the
// slipstream's ray, cast 1 m above the road, meets them (centred at the origin they sat half
// under the road).
TEST_F(TrafficTemplatesTest, CarCollidersStandOnTheRoadInTheSlipstreamRaysHeight) {
    constexpr float kRayHeight = 1;
    std::vector<engine::GameObject*> cars;
    for (ObjectType type : {ObjectType::TrafficVehicle, ObjectType::Police})
        for (const auto& car : KindOf(type).obj_Prefab) cars.push_back(car.get());
    for (const engine::GameObject* car : cars) {
        const auto& collider = *car->getComponent<engine::BoxCollider>();
        // The collider's centre is its middle, so half the height goes each way: a centre at y
        // 0.75 with a height of 1.5 gives a bottom of 0 and a top of 1.5, above the ray at 1. The
        // same box centred at 0 would span -0.75 to 0.75 and the ray would pass over it.
        const float bottom = collider.center().y - collider.size().y / 2, top = collider.center().y + collider.size().y / 2;
        EXPECT_NEAR(bottom, 0, 1e-4f) << car->name();
        EXPECT_GT(top, kRayHeight) << car->name();
    }
}

TEST_F(TrafficTemplatesTest, CityCarsComeInManySizesAndColoursWithTheirOwnIds) {
    const auto& cars = KindOf(ObjectType::TrafficVehicle).obj_Prefab;
    EXPECT_EQ(cars.size(), 44u);
    // Sets drop duplicates, so as many ids as cars means that no two cars share one. Sizes may
    // repeat between cars; at least ten distinct ones are required.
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
    // A pick-up carries its own type as well as its pool's. The two must agree for the first
    // prefab of each kind.
    for (ObjectType type : {ObjectType::BonusMoney, ObjectType::BonusMoneyBig, ObjectType::BonusTurbo,
                            ObjectType::BonusTime, ObjectType::BonusMagnet, ObjectType::BonusShield})
        EXPECT_EQ(KindOf(type).obj_Prefab[0]->getComponent<BonusBehaviour>()->bonusData.type, type);
    for (ObjectType type : {ObjectType::PickupCoins, ObjectType::PickupBolt, ObjectType::CarExplosion})
        EXPECT_EQ(KindOf(type).obj_Prefab[0]->getComponent<EffectBehaviour>()->effectType, type);
}

// A copy lights its own lamps, in Asia only.
TEST_F(TrafficTemplatesTest, ACityCarsCopyShowsItsOwnTunnelLightsInAsia) {
    auto& managers = engine.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    auto& environment = managers.addComponent<DurvantEnvironment>();
    for (const Environments place : {Environments::Asia, Environments::Europe}) {
        // Set before the copy is made, so that its first frame already sees this location.
        environment.currentEnvironment = place;
        engine::GameObject& copy = engine::instantiate(*KindOf(ObjectType::TrafficVehicle).obj_Prefab[0]);
        copy.setActive(true);
        frames(1);
        const auto& lights = copy.getComponent<OpponentKinematics>()->tunnelLights;
        ASSERT_EQ(lights.size(), 2u);
        for (const auto& light : lights) {
            // The lamps must hang under the copy itself. A copy still pointing at the template's
            // lamps would fail here.
            EXPECT_EQ(light->transform().parent(), &copy.transform());
            EXPECT_EQ(light->activeSelf(), place == Environments::Asia);
        }
        engine::destroy(copy);
        // Lets a frame pass after the destroy, before the next location's copy is made.
        frames(1);
    }
}

TEST_F(TrafficTemplatesTest, ThePoliceCarAndTheHelicopterCarryTheirPartsAndComponents) {
    const engine::GameObject& police = *KindOf(ObjectType::Police).obj_Prefab[0];
    EXPECT_EQ(police.getComponent<OpponentKinematics>()->vehicleId, OpponentKinematics::kPoliceVehicleId);
    const auto* behaviour = police.getComponent<PoliceBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    // Compares addresses, so the behaviour must refer to this car's own light bar and not merely
    // to an object of the same name.
    EXPECT_EQ(behaviour->policeLights.get(), &police.transform().find("LightBar")->gameObject());
    EXPECT_NE(police.transform().find("police_car"), nullptr);
    for (const auto& material : behaviour->policeMaterials) EXPECT_NE(material, nullptr);
    EXPECT_TRUE(police.compareTag("Police"));

    const engine::GameObject& helicopter = *KindOf(ObjectType::Helicopter).obj_Prefab[0];
    const auto* flight = helicopter.getComponent<HelicopterBehaviour>();
    const auto* area = helicopter.getComponent<HelicopterAreaBehaviour>();
    ASSERT_TRUE(flight && area);
    EXPECT_EQ(flight->propellerGO.get(), &helicopter.transform().find("Rotor")->gameObject());
    EXPECT_EQ(area->coneRef.get(), &helicopter.transform().find("Cone")->gameObject());
    const engine::GameObject& disc = *area->bullseyeTargetPrefab;
    EXPECT_TRUE(disc.getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_NE(disc.getComponent<HelicopterTargetBehaviour>(), nullptr);
    EXPECT_NE(disc.transform().find("Disc"), nullptr);
}

// Some police models hold the player's lane: a seeker that also clears the traffic behind it, and
// a gunner that fires at the player's car; a copy's gun flashes with its own muzzle, hidden at first.
TEST_F(TrafficTemplatesTest, PoliceModelsCarryTheSeekerAndTheShootersWithTheirOwnMuzzles) {
    const auto& models = KindOf(ObjectType::Police).obj_Prefab;
    int seekers = 0, gunners = 0, rearGunners = 0;
    for (const auto& model : models) {
        // Each comparison adds 0 or 1, so the totals count the models that carry the component.
        seekers += model->getComponent<SeekForPlayerBehaviour>() != nullptr;
        gunners += model->getComponent<ShooterBehaviour>() != nullptr;
        rearGunners += model->getComponent<ShooterModifiedBehaviour>() != nullptr;
        EXPECT_NE(model->getComponent<PoliceBehaviour>(), nullptr);
    }
    EXPECT_EQ(seekers, 1);
    EXPECT_EQ(gunners, 1);
    EXPECT_EQ(rearGunners, 1);

    auto& managers = engine.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    managers.addComponent<DurvantEnvironment>();
    for (const auto& model : models) {
        engine::GameObject& copy = engine::instantiate(*model);
        copy.setActive(true);
        frames(1);
        const engine::GameObject* muzzle = nullptr;
        // Stays null for a model with neither gun. If both components are found, the second lookup
        // decides.
        if (const auto* gun = copy.getComponent<ShooterBehaviour>()) muzzle = gun->shooterMuzzle.get();
        if (const auto* gun = copy.getComponent<ShooterModifiedBehaviour>()) muzzle = gun->shooterMuzzle.get();
        // A seeker needs a muzzle too, so one without either gun fails here. A model that has only
        // the modified shooter is not checked.
        if (model->getComponent<SeekForPlayerBehaviour>() || model->getComponent<ShooterBehaviour>()) {
            ASSERT_NE(muzzle, nullptr) << model->name();
            EXPECT_EQ(muzzle->transform().parent(), &copy.transform());
            EXPECT_FALSE(muzzle->activeSelf());
        }
        engine::destroy(copy);
        frames(1);
    }
}

// The enum's value is the index, so the array must keep the enum's order and the value must lie
// from 0 to 3; value 1 gives "ny".
std::string Suffix(Environments environment) {
    constexpr std::array<const char*, 4> suffixes = {"eu", "ny", "us", "as"};
    return suffixes[static_cast<std::size_t>(environment)];
}

class TrafficOnEachRoad : public testing_support::EngineTest, public ::testing::WithParamInterface<Environments> {
protected:
    engine::PhysicsWorld physics{engine};
};

// Five minutes of road in each location: traffic, pick-ups and trucks come and go, the pools
// stay within bounds and no object ever serves two placements at once.
TEST_P(TrafficOnEachRoad, FiveMinutesKeepThePoolsBoundedAndEveryObjectInOnePlacement) {
    TrafficDrive drive(engine, GetParam(), 3);
    const TrafficReport report = drive.Drive(5 * 60);
    // These kinds must have turned up at least once. Together with the minimum of placements
    // below, this stops an empty road from passing the upper limits.
    for (ObjectType type : {ObjectType::TrafficVehicle, ObjectType::BonusMoney, ObjectType::TruckNormal}) {
        EXPECT_TRUE(report.kinds.count(type)) << DurvantObjectsPool::ObjectTypeName(type);
    }
    EXPECT_GT(report.placements, 50);
    EXPECT_EQ(report.doublePlacements, 0);
    EXPECT_LE(report.poolGrowth, 10);
    EXPECT_LT(report.mostListed, 120u);
}

// Runs the drive once per location. The suffix ends each test's name, so it has to be unique and
// made of characters that GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Locations, TrafficOnEachRoad,
                         ::testing::Values(Environments::Europe, Environments::NY, Environments::USA, Environments::Asia),
                         [](const auto& info) { return Suffix(info.param); });

}  // namespace

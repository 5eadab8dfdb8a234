/*
 * Tests the managers that stand behind the road, meaning the spawner, the enemies director and the
 * environment, together with pick-ups and the transform truck. The fixture loads the configuration
 * first and then puts the managers on one tagged object, where a recorder component hears the same
 * messages as they do. Most tests send a message or call a manager and read its fields. The
 * pick-up and truck tests instead let a physical car drive into a trigger and check what reaches
 * the recorder.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/ChangeCarBehaviour.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// What the "GameplayManagers" object hears from the road.
class RoadMessages : public engine::Component {
public:
    // Registers the handlers under their message names, which is how a message sent by name finds
    // the private methods below.
    static void describe(auto& c) {
        c.message("OnBonusCollected", &RoadMessages::OnBonusCollected);
        c.message("OnChangeCarEvent", &RoadMessages::OnChangeCarEvent);
    }
    std::vector<BonusBehaviour::BonusData> bonuses;
    std::vector<engine::Vec3> carEvents;

private:
    // Both handlers append rather than overwrite, so a test can check that a message came exactly
    // once.
    void OnBonusCollected(BonusBehaviour::BonusData data) { bonuses.push_back(data); }
    void OnChangeCarEvent(engine::Vec3 position) { carEvents.push_back(position); }
};

// Builds the managers around a loaded configuration, without a run or a level. A test that needs a
// level root or a player's car adds it itself.
class Traffic : public testing_support::EngineTest {
protected:
    // A derived fixture overrides this to change the text. It is called from SetUp() and not from
    // a constructor, so the override is in effect.
    virtual std::string Configuration() const { return *engine::readTextAsset("config.xml"); }

    void SetUp() override {
        auto& loaderObject = engine.createObject("DataLoader");
        // The loader stays inactive until both texts are set, so that it finds them when it is
        // activated. The managers follow later because the spawner takes its checkpoint spacing
        // from this data.
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = Configuration();
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);
        managers.setTag("GameplayManagers");
        environment = &managers.addComponent<DurvantEnvironment>();
        spawner = &managers.addComponent<DurvantSpawnManager>();
        enemies = &managers.addComponent<DurvantEnemiesManager>();
        road = &managers.addComponent<RoadMessages>();
        // One frame lets the new components start before a test touches them.
        frames(1);
    }

    // A car tagged "Player" driving through whatever stands at z = 10.
    PlayerKinematics& DriveThrough() {
        auto& car = engine.createObject("Player");
        car.setTag("Player");
        car.addComponent<engine::BoxCollider>();
        auto& body = car.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0, 0, 20});
        auto& kinematics = car.addComponent<PlayerKinematics>();
        // 60 steps of 0.02 seconds at 20 metres per second make 24 metres, well past z = 10. A
        // step covers 0.4 metres, less than the obstacle's depth of 1, so the car cannot jump over
        // the trigger.
        frames(60, 0.02);
        return kinematics;
    }

    // A trigger and not a solid box, so the car passes through it and keeps its speed.
    engine::GameObject& Obstacle(const char* name) {
        auto& object = engine.createObject(name);
        object.transform().setPosition({0, 0, 10});
        object.addComponent<engine::BoxCollider>(engine::Vec3{4, 4, 1}).setTrigger(true);
        return object;
    }

    engine::PhysicsWorld physics{engine};
    // Created with the fixture, so it exists before SetUp() tags it and adds the components. The
    // pointers below are null until then.
    engine::GameObject& managers = engine.createObject("GameplayManagers");
    DurvantEnvironment* environment = nullptr;
    DurvantSpawnManager* spawner = nullptr;
    DurvantEnemiesManager* enemies = nullptr;
    RoadMessages* road = nullptr;
};

TEST_F(Traffic, TheTankKeepsTheCentralLaneFreeInTheLayoutOfItsLocation) {
    using Layout = TrafficDirectionConfiguration;
    // Each row gives the location, the layout before the tank and the layout while it is active.
    // In the last row the layout avoids the centre already and has to come through both switches
    // unchanged.
    const std::tuple<Environments, Layout, Layout> cases[] = {
        {Environments::Europe, Layout::AllForward, Layout::AvoidCentralLane},
        {Environments::Asia, Layout::ForwardBackward, Layout::AvoidCentralLaneForwardBackward},
        {Environments::USA, Layout::AvoidCentralLaneForwardBackward, Layout::AvoidCentralLaneForwardBackward},
    };
    for (const auto& [where, before, during] : cases) {
        environment->currentEnvironment = where;
        environment->currentTrafficDirection = before;
        engine::send(managers, "OnTankActivated", true);
        // Repeated on purpose: a second activation must not take the tank's own layout for the one
        // to restore, or the deactivation below would leave the centre empty for good.
        engine::send(managers, "OnTankActivated", true);
        EXPECT_EQ(environment->currentTrafficDirection, during);
        engine::send(managers, "OnTankActivated", false);
        EXPECT_EQ(environment->currentTrafficDirection, before);
        // A second deactivation has nothing to restore and must leave the layout alone.
        engine::send(managers, "OnTankActivated", false);
        EXPECT_EQ(environment->currentTrafficDirection, before);
    }
}

TEST_F(Traffic, SpecialEventsPushTheAvoidingSpawnsBackByTheDistanceDriven) {
    enemies->nextPoliceDistance = 1000;
    enemies->nextHelicopterDistance = -1;  // none pending stays none
    engine::send(managers, "SaveDistancesForSpecialCar", 100.0f);
    engine::send(managers, "RestoreDistancesForSpecialCar", 250.0f);
    // The special car drove from 100 to 250, so the shift is 150 and the police move from 1000 to
    // 1150. The helicopter's -1 is a mark and not a distance; adding the shift would turn it into
    // a visit at 149.
    EXPECT_EQ(spawner->SpecialEventsShift(), 150);
    EXPECT_EQ(enemies->nextPoliceDistance, 1150);
    EXPECT_EQ(enemies->nextHelicopterDistance, -1);
}

TEST_F(Traffic, MissionsForceHelicoptersAndPoliceWithTheConfiguredMultipliers) {
    enemies->ForceHelicopterSpawn();
    EXPECT_FLOAT_EQ(enemies->helicopterMultiplier, 0.8f);
    EXPECT_EQ(enemies->helicopterConfigurationIndex, 2);
    EXPECT_EQ(enemies->helicopterCount, 5);  // one visit already scheduled
    // The distance is drawn from 5000 to 8000 and scaled by 0.8, which gives 4000 to 6400. Just
    // the range is checked, because the draw is random.
    EXPECT_GE(enemies->nextHelicopterDistance, 5000 * 0.8f);
    EXPECT_LE(enemies->nextHelicopterDistance, 8000 * 0.8f);
    enemies->ForcePoliceSpawn();
    EXPECT_FLOAT_EQ(enemies->policeMultiplier, 0.8f);
    EXPECT_TRUE(enemies->forcePoliceSpawn);
    EXPECT_EQ(enemies->policeConfigurationIndex, 2);
    EXPECT_EQ(enemies->policeCount, 2);
    // The same scaling for the police: 2500 to 4000 becomes 2000 to 3200.
    EXPECT_GE(enemies->nextPoliceDistance, 2500 * 0.8f);
    EXPECT_LE(enemies->nextPoliceDistance, 4000 * 0.8f);
    EXPECT_TRUE(enemies->spawningActive);
    // Forcing the police cancels the helicopter that was scheduled a few lines above, so the two
    // do not come together.
    EXPECT_EQ(enemies->nextHelicopterDistance, -1);
}

TEST_F(Traffic, TheEnemiesDirectorRestartsOnlyWhenEnabled) {
    enemies->spawningActive = false;
    enemies->setEnabled(false);
    // Sent with true, so that nothing but the disabled state can be the reason why spawning stays
    // off.
    engine.broadcast(managers, engine::MessageId("RestartEnemiesManager"), true);
    EXPECT_FALSE(enemies->spawningActive);
    enemies->setEnabled(true);
    engine::send(managers, "RestartEnemiesManager", false);  // the police and the helicopter send false
    EXPECT_TRUE(enemies->spawningActive);
}

// A spacing as text, the value the spawner must end up with, and whether a warning has to be
// logged for it.
struct SpacingCase {
    const char* distance;  // as written in the configuration
    int expected;
    bool refused;
};

// The shipped spacing equals the built-in one, so the cases write their own.
class CheckpointSpacing : public Traffic, public testing::WithParamInterface<SpacingCase> {
protected:
    std::string Configuration() const override {
        const std::string text = Traffic::Configuration();
        const std::regex spacing(R"(<checkpoints distance="\d+")");
        // If the pattern were missing, regex_replace would return the text unchanged and the cases
        // would run on the shipped value without a sign of it.
        EXPECT_TRUE(std::regex_search(text, spacing));
        return std::regex_replace(text, spacing, std::string("<checkpoints distance=\"") + GetParam().distance + "\"");
    }
    testing_support::LogCapture logs;  // made before SetUp reads the configuration
};

TEST_P(CheckpointSpacing, TheSpawnerTakesItsCheckpointSpacingFromTheConfigurationOrKeepsItsOwn) {
    EXPECT_EQ(spawner->checkpointDistance, GetParam().expected);
    // The warning has to appear for the refused value and stay away for the accepted one.
    EXPECT_EQ(logs.contains(engine::LogLevel::Warning, "checkpoint distance"), GetParam().refused);
}

// 1500 is taken over as it stands. 0 is refused with a warning, and the spawner keeps
// kDefaultCheckpointDistance.
INSTANTIATE_TEST_SUITE_P(Values, CheckpointSpacing,
                         testing::Values(SpacingCase{"1500", 1500, false},
                                         SpacingCase{"0", DurvantSpawnManager::kDefaultCheckpointDistance, true}));

TEST_F(Traffic, TheSpawnerTakesTheTrafficPlacingItIsAskedFor) {
    spawner->SpawnTrafficRandomly(-150, 8, 20);
    // A negative start is kept as given and not raised to 0.
    EXPECT_EQ(spawner->PendingTraffic().startDistance, -150);
    EXPECT_EQ(spawner->PendingTraffic().quantity, 8);
    EXPECT_EQ(spawner->PendingTraffic().distanceBetween, 20);
}

TEST_F(Traffic, APickUpReportsItselfOnceToTheRunAndLeavesTheRoad) {
    auto& pickUp = Obstacle("coins");
    pickUp.addComponent<BonusBehaviour>().bonusData = {DurvantObjectsPool::ObjectType::BonusMoney, 25};
    DriveThrough();
    // The drive enters the trigger and goes on past it, so a second report would show here. The
    // test ends on a wrong count, because element 0 is read next.
    ASSERT_EQ(road->bonuses.size(), 1u);
    EXPECT_EQ(road->bonuses[0].type, DurvantObjectsPool::ObjectType::BonusMoney);
    EXPECT_EQ(road->bonuses[0].coinsToGain, 25);
    EXPECT_FALSE(pickUp.activeSelf());
}

// The car, lifted by the ramp, drives through the trigger at the truck's back.
TEST_F(Traffic, ATransformTruckTellsTheLiftedCarItsVehicleAndTheRunWhereTheVehicleStands) {
    managers.addComponent<LevelRoot>();  // the swap is broadcast under the level root
    spawner->firstSpecialVehicleInSession = false;
    auto& truck = engine.createObject("truck");
    truck.transform().setPosition({0, 0, 16});
    auto& behaviour = truck.addComponent<TruckBehaviour>();
    behaviour.truckType = TruckType::Transform;
    for (auto* ref : {&behaviour.bigFootRef, &behaviour.tankRef, &behaviour.firetruckRef, &behaviour.ufoRef,
                      &behaviour.planeRef}) {
        auto& model = engine.createObject("model");
        model.setActive(false);
        *ref = &model;
    }
    auto& trigger = engine.createObject("changeCarTrigger", &truck.transform());
    // The truck stands at z = 16, so a local offset of -6 puts the trigger at z = 10 on the car's
    // path. Its box is 12 high in order to reach a car that has been lifted.
    trigger.transform().setLocalPosition({0, 0, -6});
    trigger.addComponent<engine::BoxCollider>(engine::Vec3{4, 12, 1}).setTrigger(true);
    trigger.addComponent<ChangeCarBehaviour>();
    // The reset makes the truck choose its vehicle, so the position and type are read after it.
    engine::send(truck, "OnReset");
    // Read before the drive, since the event has to report the place where the vehicle stood on
    // the truck.
    const engine::Vec3 carried = behaviour.FakeCarPosition();
    ASSERT_NE(behaviour.CarOverTruckType(), TrasformType::None);

    auto& car = engine.createObject("Player");
    car.setTag("Player");
    car.addComponent<engine::BoxCollider>();
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0, 0, 20});
    auto& kinematics = car.addComponent<PlayerKinematics>();
    frames(1, 0.02);
    // The car must know its truck before it reaches the trigger. By now it has driven one step of
    // 0.4 metres, so there is plenty of road left.
    kinematics.OnTruckEnter(truck);
    frames(30, 0.02);
    // Compared with the truck's own choice and not with a fixed vehicle. The check above has ruled
    // out None, so two unset values cannot pass as equal.
    EXPECT_EQ(kinematics.TransformInto(), behaviour.CarOverTruckType());
    ASSERT_EQ(road->carEvents.size(), 1u);
    EXPECT_EQ(road->carEvents[0], carried);
}

}  // namespace

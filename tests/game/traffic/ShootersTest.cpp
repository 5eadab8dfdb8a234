#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "EngineFixture.h"
#include "ScriptedRandom.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SeekForPlayerBehaviour.h"
#include "game/traffic/ShooterBehaviour.h"
#include "game/traffic/ShooterModifiedBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using EnemyState = PoliceBehaviour::EnemyState;

// Counts what the shooters send: shots at the player's car, shots at a traffic car.
class Hits : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnShooterDamage", &Hits::OnShooterDamage);
        c.message("OnOpponentDestroyed", &Hits::OnOpponentDestroyed);
    }
    int shooterDamage = 0, destroyed = 0;

private:
    void OnShooterDamage() { ++shooterDamage; }
    void OnOpponentDestroyed() { ++destroyed; }
};

class ShootersTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kAhead = 45;  // the police car holds here, inside its range

    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        auto& carObject = engine.createObject("Player");
        carObject.setTag("Player");
        carObject.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        carObject.addComponent<engine::Rigidbody>().setKinematic(true);
        car = &carObject.addComponent<PlayerKinematics>();
        carHits = &carObject.addComponent<Hits>();
        car->SetCurrentLane(2);

        auto& managers = engine.createObject("GameplayManagers");
        managers.setTag("GameplayManagers");
        managers.setActive(false);
        managers.addComponent<DurvantEnvironment>();
        auto& spawner = managers.addComponent<DurvantSpawnManager>();
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        random->value = 0.5f;
        spawner.SetRandom(std::move(scripted));
        managers.addComponent<DurvantEnemiesManager>();
        managers.addComponent<DurvantGameplay>();
        managers.setActive(true);
        frames(1, kStep);
    }

    // A police car in a lane, holding its place ahead of the player, with the shooter component.
    template <class Shooter>
    Shooter& PoliceWith(int lane) {
        auto& object = engine.createObject("police");
        object.setActive(false);
        object.addComponent<engine::BoxCollider>(engine::Vec3{1.9f, 1.4f, 4.6f});
        object.addComponent<engine::Rigidbody>().setUseGravity(false);
        object.addComponent<OpponentKinematics>().SetCurrentLane(lane);
        police = &object.addComponent<PoliceBehaviour>();
        police->lifeTime = 1000;
        auto& shooter = object.addComponent<Shooter>();
        auto& muzzle = engine.createObject("muzzle", &object.transform());
        muzzle.setActive(false);
        if constexpr (!std::is_same_v<Shooter, SeekForPlayerBehaviour>) shooter.shooterMuzzle = &muzzle;
        object.setActive(true);
        police->Initialize(false);
        Hold();
        police->ActivatePolice();
        return shooter;
    }
    // The player's car stands at z 0, the police car 45 m ahead; its lane stays its own.
    void Hold() {
        car->PlayerRigidbody()->setPosition({});
        car->PlayerRigidbody()->setVelocity({0, 0, 30});
        auto* body = police->getComponent<engine::Rigidbody>();
        body->setPosition({body->position().x, 0, kAhead});
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Hold();
            frames(1, kStep);
        }
    }
    int PoliceLane() const { return police->getComponent<OpponentKinematics>()->CurrentLane(); }
    // Steps until the condition holds; the number of steps taken, or -1 after `limit`.
    template <class Condition>
    int StepsUntil(Condition done, int limit = 200) {
        for (int step = 1; step <= limit; ++step) {
            Steps(1);
            if (done()) return step;
        }
        return -1;
    }
    int StepsUntilShot() {
        const int before = carHits->shooterDamage;
        return StepsUntil([&] { return carHits->shooterDamage > before; });
    }
    // A box behind the police car in its lane; a traffic car when asked.
    Hits& BoxBehind(float metresBehind, bool trafficCar) {
        auto& object = engine.createObject(trafficCar ? "traffic" : "crate");
        const float x = OpponentKinematics::LaneX(PoliceLane());
        object.transform().setPosition({x, 0.5f, kAhead - metresBehind});
        object.addComponent<engine::BoxCollider>(engine::Vec3{2, 2, 4});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setKinematic(true);
        if (trafficCar) object.addComponent<OpponentKinematics>().SetCurrentLane(PoliceLane());
        return object.addComponent<Hits>();
    }

    engine::PhysicsWorld physics{engine};
    PlayerKinematics* car = nullptr;
    Hits* carHits = nullptr;
    PoliceBehaviour* police = nullptr;
    ScriptedRandom* random = nullptr;
};

// ---------------------------------------------------------------- seeker

TEST_F(ShootersTest, ASeekerWhoseTimerWasNeverSetMovesIntoThePlayersLaneAtOnce) {
    PoliceWith<SeekForPlayerBehaviour>(0);
    ASSERT_EQ(police->State(), EnemyState::KeepDistance);
    Steps(1);
    EXPECT_EQ(PoliceLane(), 2);
    EXPECT_EQ(police->getComponent<OpponentKinematics>()->PreviousLane(), 0);
}

// In the player's lane the delay is drawn anew each step; it runs down once the player has left.
TEST_F(ShootersTest, ASeekerFollowsThePlayerIntoANewLaneAfterItsDrawnDelay) {
    auto& seeker = PoliceWith<SeekForPlayerBehaviour>(2);
    seeker.minChangeLaneTimer = 0.2f;
    seeker.maxChangeLaneTimer = 0.4f;
    Steps(3);
    EXPECT_FLOAT_EQ(seeker.ChangeLaneTimer(), 0.3f);  // a draw of 0.5
    car->SetCurrentLane(4);
    const int steps = StepsUntil([&] { return PoliceLane() == 4; });
    EXPECT_GE(steps, 15);  // 0.3 s
    EXPECT_LE(steps, 16);
    EXPECT_EQ(police->getComponent<OpponentKinematics>()->PreviousLane(), 2);
}

TEST_F(ShootersTest, AfterABounceOffATruckTheSeekerWaitsOneSecond) {
    car->SetCurrentLane(0);
    auto& seeker = PoliceWith<SeekForPlayerBehaviour>(0);
    seeker.minChangeLaneTimer = seeker.maxChangeLaneTimer = 0;  // no delay of its own
    police->getComponent<OpponentKinematics>()->vehicleId = OpponentKinematics::kPoliceVehicleId;
    Steps(1);
    engine::send(police->gameObject(), "OnTruckLateralcollision");  // a truck's sideways bounce
    car->SetCurrentLane(2);
    const int steps = StepsUntil([&] { return PoliceLane() == 2; });
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 51);
}

TEST_F(ShootersTest, NoSeekingOrShootingUnlessThePoliceCarHoldsItsPlace) {
    auto& seeker = PoliceWith<SeekForPlayerBehaviour>(0);
    auto& shooter = police->gameObject().addComponent<ShooterBehaviour>();
    police->DectivatePolice();  // back to approaching; 45 m ahead is beyond its keep distance
    ASSERT_EQ(police->State(), EnemyState::Approaching);
    Steps(60);
    EXPECT_EQ(police->State(), EnemyState::Approaching);
    EXPECT_EQ(PoliceLane(), 0);
    EXPECT_FLOAT_EQ(seeker.ChangeLaneTimer(), -1);
    EXPECT_EQ(carHits->shooterDamage, 0);
    EXPECT_FLOAT_EQ(shooter.NextShotTime(), shooter.fireRate);
}

// ---------------------------------------------------------------- shooter

// In the player's lane it fires every `fireRate`; each shot reaches the player's car and shows
// the flash. Its timer starts at -1, so a car that holds its place there at once fires at once.
TEST_F(ShootersTest, AShooterInThePlayersLaneFiresEveryFireRateAtThePlayersCar) {
    auto& shooter = PoliceWith<ShooterBehaviour>(2);
    shooter.fireRate = 0.3f;
    EXPECT_EQ(StepsUntilShot(), 1);
    EXPECT_TRUE(shooter.shooterMuzzle->activeSelf());
    for (int shot = 0; shot < 3; ++shot) {
        const int steps = StepsUntilShot();
        EXPECT_GE(steps, 15);  // 0.3 s
        EXPECT_LE(steps, 16);
    }
    EXPECT_EQ(carHits->shooterDamage, 4);
}

// It never fires from another lane; there its shot timer stays at `fireRate`, and it moves over
// after 0.6 to 1.2 s; the first shot from the new lane comes a full `fireRate` later.
TEST_F(ShootersTest, AShooterNeverFiresFromAnotherLaneAndMovesOverAfterItsDelay) {
    auto& shooter = PoliceWith<ShooterBehaviour>(2);
    Steps(1);
    const int before = carHits->shooterDamage;
    EXPECT_FLOAT_EQ(shooter.ChangeLaneTimer(), 0.9f);  // 0.6 + 0.5 x 0.6
    car->SetCurrentLane(0);
    const int steps = StepsUntil([&] {
        EXPECT_FLOAT_EQ(shooter.NextShotTime(), shooter.fireRate);
        return PoliceLane() == 0;
    });
    EXPECT_GE(steps, 45);  // 0.9 s
    EXPECT_LE(steps, 46);
    EXPECT_EQ(carHits->shooterDamage, before);
    const int toShot = StepsUntilShot();
    EXPECT_GE(toShot, 25);  // 0.5 s
    EXPECT_LE(toShot, 26);
}

// A flash lasts 0.1 s and grows by 45 a second from 1.5; out of KeepDistance it is hidden.
TEST_F(ShootersTest, TheShootersFlashGrowsForATenthOfASecondAndHidesOutsideKeepDistance) {
    auto& shooter = PoliceWith<ShooterBehaviour>(2);
    Steps(1);  // the shot, then the flash's first step
    ASSERT_TRUE(shooter.shooterMuzzle->activeSelf());
    EXPECT_NEAR(shooter.Flash().Scale(), 1.5f + 45 * kStep, 1e-4f);
    EXPECT_NEAR(shooter.shooterMuzzle->transform().localScale().x, shooter.Flash().Scale(), 1e-4f);
    Steps(3);
    EXPECT_TRUE(shooter.shooterMuzzle->activeSelf());
    Steps(2);
    EXPECT_FALSE(shooter.shooterMuzzle->activeSelf());
    EXPECT_FLOAT_EQ(shooter.Flash().Scale(), 1.5f);

    Steps(15);  // short of the next shot
    police->DectivatePolice();
    Steps(60);
    EXPECT_EQ(carHits->shooterDamage, 1);
    EXPECT_FALSE(shooter.shooterMuzzle->activeSelf());
}

// ---------------------------------------------------------------- backward shooter

TEST_F(ShootersTest, TheBackwardShooterDestroysTheTrafficCarBehindFromItsFirstStep) {
    auto& shooter = PoliceWith<ShooterModifiedBehaviour>(1);
    Hits& behind = BoxBehind(15, true);
    Steps(1);
    EXPECT_EQ(behind.destroyed, 1);
    EXPECT_TRUE(shooter.shooterMuzzle->activeSelf());
    EXPECT_NEAR(shooter.Flash().Scale(), 2 + 15 * kStep, 1e-4f);
    Hits& next = BoxBehind(15, true);  // the first one was thrown off the road
    const int steps = StepsUntil([&] { return next.destroyed == 1; });
    EXPECT_GE(steps, 25);  // 0.5 s
    EXPECT_LE(steps, 26);
    EXPECT_EQ(carHits->shooterDamage, 0);
}

TEST_F(ShootersTest, ABackwardShotThatHitsNoTrafficCarDoesNothingButWaitsHalfASecond) {
    auto& shooter = PoliceWith<ShooterModifiedBehaviour>(1);
    Hits& crate = BoxBehind(10, false);
    Hits& trafficCar = BoxBehind(20, true);
    Steps(1);
    EXPECT_EQ(crate.destroyed + trafficCar.destroyed, 0);
    EXPECT_FALSE(shooter.shooterMuzzle->activeSelf());
    EXPECT_FLOAT_EQ(shooter.NextShotTime(), 0.5f);
}

}  // namespace

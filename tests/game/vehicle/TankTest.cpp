/*
 * Tests the tank's gun from the press of a side to the shell's effects, and the area that lists
 * targets. Dress must come before TakeVehicle, since it changes the template that the driven tank
 * is made from. A press then sets the turret's goal angle, the turret swings, and the shot asks
 * the pool for effects, which the world's log records. Shots are counted from that log.
 */
#include <gtest/gtest.h>

#include "SpecialVehicleWorld.h"
#include "core/TimeManager.h"
#include "game/vehicle/PlayerTurretRotation.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "game/vehicle/TankAreaBehaviour.h"
#include "game/vehicle/TankBehaviour.h"
#include "platform/physics/Collider.h"

namespace {

using special_testing::Effect;
using special_testing::ObjectType;

class Tank : public special_testing::SpecialVehicleTest {
protected:
    // The tank template with its turret and gun; held on its lane unless it may steer.
    void Dress(bool steers = false) {
        // The parts go onto the template, not onto the car being driven.
        engine::GameObject& tank = Template(CarId::Tank);
        auto& model = engine.createObject("PlayerCar", &tank.transform());
        auto& turret = engine.createObject("tank_turret", &model.transform());
        // The muzzle is handed to the gun as a reference, while the turret is left for the gun to
        // find among these nodes.
        auto& muzzle = engine.createObject("TankMuzzle", &turret.transform());
        auto& gun = tank.addComponent<TankBehaviour>();
        gun.TankMuzzle = &muzzle;
        gun.random = random;  // no announcer, misses 2 m aside
        // The inputs that aim the gun also steer, so without this lock a press would move the tank
        // off the middle lane and delay the shot.
        if (!steers) tank.getComponent<PlayerKinematics>()->forceOnLane = 2;
    }

    // Valid only while the tank is being driven; a road car has no gun to dereference.
    TankBehaviour& Gun() const { return *Car().getComponent<TankBehaviour>(); }
    // Press and release arrive within the same frame, so the gun has to remember the press.
    void Press(bool right) {
        engine::send(Car().gameObject(), right ? "OnRightInputDown" : "OnLeftInputDown");
        engine::send(Car().gameObject(), right ? "OnRightInputUp" : "OnLeftInputUp");
    }
    // Counts explosions, which a shell causes whether it hits or misses.
    int Shots() const { return static_cast<int>(Effects(ObjectType::TankExplosion).size()); }
};

// A car to place, with its distance ahead in metres; the type defaults to ordinary traffic.
struct Target {
    int lane;
    float ahead;
    ObjectType type = ObjectType::TrafficVehicle;
};

struct ShotCase {
    const char* name;
    std::vector<Target> cars;
    bool right;
    int hit;  // index of the car destroyed, -1 for a miss
};

class TankShots : public Tank, public testing::WithParamInterface<ShotCase> {};

TEST_P(TankShots, AShellHitsTheFirstListedCarOnThePressedSideWithinRangeOrCracksTheRoad) {
    const ShotCase& shot = GetParam();
    Dress();
    TakeVehicle(TrasformType::Tank);
    std::vector<OpponentKinematics*> cars;
    // The cars are created in table order, which is the order the "first listed" case depends on.
    for (const Target& target : shot.cars) cars.push_back(&PlaceCar(target.lane, target.ahead, target.type));
    Press(shot.right);
    ASSERT_TRUE(FramesUntil([&] { return Shots() == 1; }, 30));
    // The hit car must hear exactly one message and the others none; with -1 no index matches, so
    // a miss expects silence from them all.
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_EQ(Heard(*cars[i]).destroyed, static_cast<int>(i) == shot.hit ? 1 : 0) << "car " << i;
    const float side = shot.right ? 2.0f : -2.0f;
    const Effect explosion = Effects(ObjectType::TankExplosion).front();
    EXPECT_NEAR(explosion.offset.x, side, 1e-4f);
    // The explosion is placed at full range, 2 m to the pressed side, even when a nearer car was
    // destroyed; the crack is what tells a hit from a miss.
    EXPECT_NEAR(explosion.offset.z, Gun().maxShotDistance, 1e-4f);
    // One crack in the road: at the aim point after a miss, under the car it destroyed after a hit.
    const auto cracks = Effects(ObjectType::AsphaltCrack);
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_NEAR(cracks.front().offset.y, 0.1f, 1e-4f);
    EXPECT_NEAR(cracks.front().offset.z, shot.hit < 0 ? Gun().maxShotDistance : 0.0f, 1e-4f);
}

// The tank is held on lane 2, so lanes 3 and 4 are its right and 0 and 1 its left. Cars from 30 to
// 60 m are within range, 4 m is too near and 95 m too far. In the two-car case the car at 60 m is
// hit although another stands at 30 m.
INSTANTIATE_TEST_SUITE_P(
    Targets, TankShots,
    testing::Values(ShotCase{"RightHitsLane3", {{3, 40}}, true, 0}, ShotCase{"RightHitsLane4", {{4, 40}}, true, 0},
                    ShotCase{"LeftHitsLane0", {{0, 40}}, false, 0}, ShotCase{"LeftHitsLane1", {{1, 40}}, false, 0},
                    ShotCase{"TheMiddleLaneIsNeverHit", {{2, 40}}, true, -1},
                    ShotCase{"TheOtherSideIsNotHit", {{1, 40}}, true, -1},
                    ShotCase{"TooNearIsMissed", {{3, 4}}, true, -1}, ShotCase{"TooFarIsMissed", {{3, 95}}, true, -1},
                    ShotCase{"TheFirstListedCarIsHitNotTheNearest", {{3, 60}, {4, 30}}, true, 0},
                    ShotCase{"APoliceCarIsHit", {{4, 50, ObjectType::Police}}, true, 0}),
    [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST_F(Tank, APressSwingsTheTurretToItsSideFiresOnceAndSwingsBack) {
    Dress();
    TakeVehicle(TrasformType::Tank);
    Press(true);
    frames(1);
    EXPECT_FLOAT_EQ(Gun().GoalYRotation(), 10);
    ASSERT_TRUE(FramesUntil([&] { return Shots() == 1; }, 30));
    // The goal is already back at 0 when the shot is counted: firing and starting the return
    // happen together.
    EXPECT_EQ(Gun().GoalYRotation(), 0);
    EXPECT_TRUE(camera->IsShaking());
    frames(1);
    EXPECT_FALSE(Gun().ReadyToMove());
    Press(false);  // while swinging back: dropped, not kept
    ASSERT_TRUE(FramesUntil([&] { return Gun().ReadyToMove(); }, 300));
    // An extra second after the turret is ready again, in which a press that had been kept would
    // show up as a second shot.
    Seconds(1);
    EXPECT_EQ(Shots(), 1);
    // Compared as an angle between directions, since a turret just left of centre reads near 360
    // rather than below 0.
    EXPECT_NEAR(SpecialVehiclePowers::AngleBetween(Gun().Turret()->transform().eulerAngles().y, 0), 0, 2);
}

TEST_F(Tank, ALeftPressBeforeTheRightShotTakesTheAimAndFiresLeftOnly) {
    Dress();
    TakeVehicle(TrasformType::Tank);
    Press(true);
    // One frame lets the right aim begin without yet reaching the shot, so the left press finds it
    // under way.
    frames(1);
    Press(false);
    // Leaves time for a second shot too; a single one, with a negative x offset, proves that the
    // right aim was replaced.
    Seconds(2);
    ASSERT_EQ(Shots(), 1);
    EXPECT_LT(Effects(ObjectType::TankExplosion).front().offset.x, 0);
}

TEST_F(Tank, TheTurretStandsStillAndHoldsItsFireWhilePaused) {
    Dress();
    TakeVehicle(TrasformType::Tank);
    Press(true);
    frames(1);
    // Frames keep running below, but the master time does not, so the turret must take its
    // movement from that clock. Its rotation is therefore compared exactly.
    TimeManager::Instance()->MasterSource()->Pause();
    const engine::Quat held = Gun().Turret()->transform().rotation();
    frames(30);
    EXPECT_EQ(Gun().Turret()->transform().rotation(), held);
    EXPECT_EQ(Shots(), 0);
    TimeManager::Instance()->MasterSource()->Resume();
    // The press made before the pause is not lost; it fires after time resumes.
    EXPECT_TRUE(FramesUntil([&] { return Shots() == 1; }, 30));
}

// The press that steers the tank a lane over is aimed once the tank is on its new lane.
TEST_F(Tank, APressDuringALaneChangeWaitsUntilTheTankIsOnItsLane) {
    Dress(true);
    TakeVehicle(TrasformType::Tank);
    Press(true);  // also steers the tank a lane right
    frames(2);
    // Makes sure that the tank is really between lanes; otherwise the zero goal below would say
    // nothing about waiting.
    ASSERT_FALSE(Car().IsOnLane());
    EXPECT_EQ(Gun().GoalYRotation(), 0);
    EXPECT_EQ(Shots(), 0);
    // Allows up to 300 frames for the lane change and the swing together.
    ASSERT_TRUE(FramesUntil([&] { return Shots() == 1; }, 60 * 5));
    EXPECT_TRUE(Car().IsOnLane());
    EXPECT_EQ(Car().CurrentLane(), 3);
}

TEST_F(Tank, TheShotAreaListsTrafficBySideAndTellsItWhenItEntersAndLeaves) {
    auto& areaObject = engine.createObject("TankArea", &level->Root());
    auto& area = areaObject.addComponent<TankAreaBehaviour>();
    frames(1);
    OpponentKinematics& middle = PlaceCar(2, 30);
    OpponentKinematics& left = PlaceCar(1, 30);
    OpponentKinematics& police = PlaceCar(4, 30, ObjectType::Police);
    // The trigger is called by hand, so the lists do not depend on where the cars or the area
    // stand.
    for (OpponentKinematics* car : {&middle, &left, &police}) area.onTriggerEnter(*car->getComponent<engine::Collider>());
    EXPECT_TRUE(area.SomeoneInside(true));  // lane 2 counts as right here
    // One and not two: the police car in lane 4 is on the right as well but is left out.
    EXPECT_EQ(area.TrafficList(true).size(), 1u);
    EXPECT_EQ(area.TrafficList(false).size(), 1u);
    EXPECT_EQ(Heard(middle).areaEnters, 1);
    EXPECT_EQ(Heard(police).areaEnters, 0);  // only traffic counts
    // Leaving empties the left list and tells the car, while the middle car stays on the right.
    area.onTriggerExit(*left.getComponent<engine::Collider>());
    EXPECT_FALSE(area.SomeoneInside(false));
    EXPECT_EQ(Heard(left).areaExits, 1);
}

TEST_F(Tank, TheShotAreaTurnsAgainstTheBodysYaw) {
    auto& body = engine.createObject("Body", &level->Root());
    auto& area = engine.createObject("TankArea", &body.transform());
    // The reference is also the parent, so the local yaw checked below is measured against the
    // body.
    area.addComponent<PlayerTurretRotation>().playerRef = &body;
    body.transform().setRotation(engine::Quat::fromEuler({0, 20, 0}));
    Steps(1);
    // For a yaw of 20 degrees the quaternion's y component is sin(10°), about 0.1736; times
    // 57.29578 that is about 9.95. The area therefore turns back by roughly half the body's yaw,
    // not by the full 20 degrees.
    const float measure = 57.29578f * std::sin(10 * engine::kDegToRad);
    EXPECT_NEAR(SpecialVehiclePowers::AngleBetween(area.transform().localEulerAngles().y, -measure), 0, 1e-3f);
}

}  // namespace

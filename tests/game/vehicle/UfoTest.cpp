/*
 * Builds a flying vehicle with a tractor beam, puts the player in it, and checks which cars the
 * beam traps, how they rise and shrink, and what takes them off its list. Most tests hand a car to
 * the beam by calling its trigger handler directly, then step frames or send a message and read
 * CarInsideCone(). A PowerLog on each made-up car and the shared mission log record the effects.
 * The last test looks at the model's own swaying instead.
 */
#include <gtest/gtest.h>

#include "SpecialVehicleWorld.h"
#include "core/TimeManager.h"
#include "game/vehicle/UfoBehaviour.h"
#include "game/vehicle/UfoTrigger.h"
#include "platform/physics/Collider.h"

namespace {

class Ufo : public special_testing::SpecialVehicleTest {
protected:
    void SetUp() override {
        SpecialVehicleTest::SetUp();
        engine::GameObject& ufo = Template(CarId::Ufo);
        // The names given here form the path PlayerCar/UfoBody/TractorBeam, by which Beam() and
        // UfoBody() find their objects under the player's car. Renaming one means changing those
        // lookups too. The whole tree has to be in the template before TakeVehicle is called.
        auto& model = engine.createObject("PlayerCar", &ufo.transform());
        model.addComponent<UfoBehaviour>();
        auto& body = engine.createObject("UfoBody", &model.transform());
        auto& beam = engine.createObject("TractorBeam", &body.transform());
        beam.transform().setLocalPosition({0, 3, 0});
        beam.addComponent<engine::BoxCollider>(engine::Vec3{3, 6, 4}).setTrigger(true);
        beam.addComponent<UfoTrigger>();
        TakeVehicle(TrasformType::Ufo);
    }

    UfoTrigger& Beam() const { return *Car().transform().find("PlayerCar/UfoBody/TractorBeam")->gameObject().getComponent<UfoTrigger>(); }
    engine::Transform& UfoBody() const { return *Car().transform().find("PlayerCar/UfoBody"); }

    // A car that the traffic rules would leave to the beam: a tagged box of its own.
    engine::GameObject& Trappable(const char* tag) {
        auto& car = engine.createObject(tag, &level->Root());
        car.setTag(tag);
        // Lane 0, three units ahead of the player. The car's sideways and forward position
        // therefore has to change for the beam test to find it at the beam's x and z.
        car.transform().setPosition({LaneX(0), 0, CarZ() + 3});
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4});
        // Counts how often the car was told that it is trapped, which shows whether a repeated
        // entry was ignored.
        car.addComponent<special_testing::PowerLog>();
        return car;
    }
    // Calls the handler by hand, so that an entry happens exactly when the test wants it and does
    // not hang on the physics finding an overlap.
    void Enter(engine::GameObject& car) { Beam().onTriggerEnter(*car.getComponent<engine::Collider>()); }
    int Missions() const {
        return static_cast<int>(std::count(log->missions.begin(), log->missions.end(), MissionType::DestroyCarsWithUfo));
    }
};

TEST_F(Ufo, TheBeamTrapsTrafficAndPoliceOnceAndNothingElse) {
    engine::GameObject& traffic = Trappable("Traffic");
    engine::GameObject& police = Trappable("Police");
    engine::GameObject& other = Trappable("Untagged");
    Enter(traffic);
    Enter(traffic);  // still trapped: not again
    Enter(police);
    Enter(other);
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(Beam().CarInsideCone().size(), 2u);
    EXPECT_EQ(Beam().CarInsideCone()[0].get(), &traffic);
    EXPECT_EQ(traffic.getComponent<special_testing::PowerLog>()->trapped, 1);
    EXPECT_EQ(police.getComponent<special_testing::PowerLog>()->trapped, 1);
    EXPECT_EQ(other.getComponent<special_testing::PowerLog>()->trapped, 0);
    // Four entries give two missions: the repeated one and the untagged car add nothing.
    EXPECT_EQ(Missions(), 2);
}

TEST_F(Ufo, TrappedCarsRiseAndShrinkUnderTheBeamButNotWhilePausedAndNeverBelowNothing) {
    engine::GameObject& car = Trappable("Traffic");
    Enter(car);
    // One frame of 0.02 s lifts the car by 0.02 * 8.5 = 0.17 and shrinks it from 1 to 1 - 0.028 =
    // 0.972, while x and z jump straight to the beam's.
    frames(1, 0.02);
    const engine::Vec3 beam = Beam().transform().position();
    EXPECT_FLOAT_EQ(car.transform().position().x, beam.x);
    EXPECT_FLOAT_EQ(car.transform().position().z, beam.z);
    EXPECT_NEAR(car.transform().position().y, 0.02f * 8.5f, 1e-4f);
    EXPECT_NEAR(car.transform().localScale().x, 1 - 0.02f * 1.4f, 1e-4f);

    TimeManager::Instance()->MasterSource()->Pause();
    const engine::Vec3 held = car.transform().position();
    frames(30);
    EXPECT_EQ(car.transform().position(), held);
    EXPECT_NEAR(car.transform().localScale().x, 1 - 0.02f * 1.4f, 1e-4f);
    TimeManager::Instance()->MasterSource()->Resume();

    // At 1.4 a second, a scale of 0.972 is used up after about 0.69 s. The exact comparison with
    // zero shows that it is held there and does not go negative.
    frames(60);  // never swallowed: shrunk to nothing, not turned inside out
    EXPECT_EQ(car.transform().localScale(), engine::Vec3::zero());
}

TEST_F(Ufo, ASwallowedCarLeavesTheListAndTheBodyGulpsEvenForACarNotOnIt) {
    engine::GameObject& car = Trappable("Traffic");
    engine::GameObject& stranger = Trappable("Traffic");
    Enter(car);
    // One message from the car's root has two effects: the beam drops the swallowed car and the
    // body starts to swell.
    engine::broadcast(Car().gameObject(), "OnExitFromUfo", &car);
    EXPECT_TRUE(Beam().CarInsideCone().empty());
    float widest = 0;
    // The swell rises and falls again, so the peak is picked up by sampling every frame, not by
    // one reading at the end.
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        widest = std::max(widest, UfoBody().localScale().x);
    }
    EXPECT_GT(widest, 1.28f);  // towards 1.3; the last frame of the swell may run a little past it
    EXPECT_LT(widest, 1.4f);
    engine::broadcast(Car().gameObject(), "OnExitFromUfo", &stranger);  // a second gulp over the first
    Seconds(0.5f);
    // Half a second into the second gulp the body is still off its normal size. A second later it
    // is back at exactly one, so overlapping gulps leave no lasting change in scale.
    EXPECT_NE(UfoBody().localScale().x, 1);
    Seconds(1);
    EXPECT_EQ(UfoBody().localScale(), engine::Vec3::one());
}

TEST_F(Ufo, TheEndOfTheFlightEmptiesTheBeam) {
    Enter(Trappable("Traffic"));
    // Sent to the beam's own object, unlike OnExitFromUfo, which is broadcast from the car.
    engine::send(Beam().gameObject(), "OnFlyingEnded");
    EXPECT_TRUE(Beam().CarInsideCone().empty());
}

TEST_F(Ufo, ACarHandedBackToItsPoolDropsOutOfTheBeam) {
    OpponentKinematics& car = PlaceCar(2, 3);
    Enter(car.gameObject());
    // The car is never swallowed here: the pool's notice alone, followed by one frame, has to take
    // it off the list.
    pool->NotifyDestroyingParent(car.gameObject(), special_testing::ObjectType::TrafficVehicle);
    frames(1);
    EXPECT_TRUE(Beam().CarInsideCone().empty());
}

TEST_F(Ufo, TheModelRollsAndBobsOnSineWaves) {
    engine::Transform& model = *Car().transform().find("PlayerCar");
    float lowest = 1e9f, highest = -1e9f, widestRoll = 0, widestPitch = 0;
    for (int step = 0; step < 160; ++step) {  // longer than both periods
        Steps(1);
        // Measured against the car, so that any rise or fall of the car itself does not count as
        // bobbing.
        const float height = model.position().y - Car().transform().position().y;
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
        const engine::Vec3 angles = model.eulerAngles();
        // Euler angles may come back as 0 to 360, so a roll of -6 can read as 354. Taking off 360
        // above 180 gives -6 again, and its size is 6.
        widestRoll = std::max(widestRoll, std::abs(angles.z > 180 ? angles.z - 360 : angles.z));
        widestPitch = std::max(widestPitch, std::abs(angles.x > 180 ? angles.x - 360 : angles.x));
    }
    // From lowest to highest is twice the amplitude of 0.8 / 4 = 0.2, hence 0.4.
    EXPECT_NEAR(highest - lowest, 2 * 0.8f / 4, 0.02f);
    EXPECT_NEAR(widestRoll, 6, 0.05f);
    // 8 * kDegToRad is about 0.14, so the expected pitch is a small fraction of a degree beside a
    // roll of 6.
    EXPECT_NEAR(widestPitch, 8 * engine::kDegToRad, 0.01f);  // the pitch factor is taken as radians
}

}  // namespace

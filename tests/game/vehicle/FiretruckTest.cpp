/*
 * Checks the fire truck's water cannon: which cars it hoses, that a pause stops it, and how held
 * controls turn it. Each test dresses a template truck, takes it as the vehicle, then steps the
 * world or sends input messages and reads the cannon back from the running car. Cars placed ahead
 * carry a log that counts how often they were hosed.
 */
#include <gtest/gtest.h>

#include "SpecialVehicleWorld.h"
#include "core/TimeManager.h"
#include "game/vehicle/FiretruckBehaviour.h"
#include "game/vehicle/SpecialVehiclePowers.h"

namespace {

class Firetruck : public special_testing::SpecialVehicleTest {
protected:
    // The fire truck template with its cannon; held on its lane unless it may steer.
    void Dress(bool steers = false) {
        // The cannon, its behaviour and the forced lane go on the template before TakeVehicle,
        // since the tests then work with the car that call yields.
        engine::GameObject& truck = Template(CarId::Firetruck);
        auto& cannon = engine.createObject("WaterCannon", &truck.transform());
        cannon.transform().setLocalPosition({0, 2, 1});
        truck.addComponent<FiretruckBehaviour>().waterCannon = &cannon;
        if (!steers) truck.getComponent<PlayerKinematics>()->forceOnLane = 2;
        TakeVehicle(TrasformType::Firetruck);
    }
    // Found by name under the running car, so it works only after Dress and only while both use
    // the same name.
    engine::Transform& Cannon() const { return *Car().transform().find("WaterCannon"); }
    float Measure() const { return SpecialVehiclePowers::YawMeasure(Cannon().rotation()); }
    void Send(const char* message) { engine::send(Car().gameObject(), message); }

    // A box with a traffic car's component, kept a fixed distance ahead of the truck.
    special_testing::PowerLog& CarAhead(int lane, float ahead) {
        engine::GameObject& car = VehicleAhead(lane, ahead);
        car.addComponent<OpponentKinematics>().setEnabled(false);  // its own rules stay out of it
        return car.addComponent<special_testing::PowerLog>();
    }
};

struct StreamCase {
    const char* name;
    int lane;
    float ahead;  // centre of a 4 m car from the truck's centre
    bool turnedRight;
    bool hosed;
};

TEST_F(Firetruck, TheStreamHosesOffTheCarsItReachesEveryFrame) {
    // Distances run from centre to centre: a 4 m car at 22 has its rear at 20, one at 30 has it at
    // 28, and the stream must end between the two.
    const StreamCase cases[] = {
        {"a car in the lane ahead", 2, 10, false, true},
        {"a car at the far end of the stream", 2, 22, false, true},
        {"a car beyond the stream", 2, 30, false, false},
        {"a car beside the truck's front", 3, 2, false, false},
        {"a car in the next lane, the cannon straight", 3, 16, false, false},
        {"a car in the next lane, the cannon turned to it", 3, 16, true, true},
    };
    Dress();
    for (const StreamCase& stream : cases) {
        SCOPED_TRACE(stream.name);
        Cannon().setRotation(engine::Quat::fromEuler({0, stream.turnedRight ? 20.0f : 0.0f, 0}));
        special_testing::PowerLog& car = CarAhead(stream.lane, stream.ahead);
        Steps(10);
        // Eight of ten steps leaves room for a late start, but not for a stream that hits only now
        // and then.
        if (stream.hosed) EXPECT_GE(car.hosed, 8);
        else EXPECT_EQ(car.hosed, 0);
        // Without this the next case would start with two cars ahead.
        engine::destroy(car.gameObject());
        Steps(1);
    }
}

TEST_F(Firetruck, NothingIsHosedWhilePaused) {
    Dress();
    special_testing::PowerLog& car = CarAhead(2, 10);
    Steps(2);
    TimeManager::Instance()->MasterSource()->Pause();
    // Read after the pause, so hosings from the two steps before it do not matter.
    const int hosed = car.hosed;
    frames(20);
    EXPECT_EQ(car.hosed, hosed);
    TimeManager::Instance()->MasterSource()->Resume();
}

TEST_F(Firetruck, HoldingASideTurnsTheCannonToItsLimitAndLeftWinsOverRight) {
    Dress();
    Send("OnRightInputDown");
    Seconds(2);
    EXPECT_GT(Measure(), 10);
    EXPECT_LT(Measure(), 10 + 0.75f);  // passes the limit by one frame's turn at most
    EXPECT_EQ(Car().getComponent<FiretruckBehaviour>()->WaterStreamDirection(), 0);
    Send("OnRightInputUp");
    Send("OnLeftInputDown");
    Seconds(0.5f);
    EXPECT_LT(Measure(), 0);  // back through straight ahead
    Send("OnRightInputDown");  // both held: left
    Seconds(2);
    EXPECT_LT(Measure(), -10);
    EXPECT_GT(Measure(), -10 - 0.75f);
}

TEST_F(Firetruck, DuringALaneChangeTheCannonPointsStraightAhead) {
    Dress(true);
    // Turned away first, so that pointing straight ahead can only come from the lane change.
    Cannon().setRotation(engine::Quat::fromEuler({0, 15, 0}));
    Send("OnRightInputDown");
    Send("OnRightInputUp");
    Steps(3);
    // If the lane change were already over after three steps, the check below would prove nothing.
    ASSERT_FALSE(Car().IsOnLane());
    EXPECT_EQ(Cannon().rotation(), engine::Quat::identity());
}

}  // namespace

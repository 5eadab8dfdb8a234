#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CarWorld.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/traffic/TruckBehaviour.h"
#include "platform/physics/BoxCollider.h"

namespace {

using car_testing::CarTest;
using engine::Vec3;

// What the car's object hears of its jumps.
class JumpListener : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnPlayerLand", &JumpListener::OnPlayerLand); }
    int landings = 0;

private:
    void OnPlayerLand() { ++landings; }
};

// The car's height and state after each physics step of a ramp jump.
struct Sample {
    float y;
    bool lifting, jumping, firstBounce;
};

class Jumps : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
        Seconds(1);
        listener = &Car().gameObject().addComponent<JumpListener>();
    }

    // A truck driving ahead at a speed; the ramp check stays off (it has no lane).
    TruckBehaviour& Truck(TruckType type, float speed) {
        auto& object = engine.createObject("Truck", &level->Root());
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0, 0, speed});
        auto& truck = object.addComponent<TruckBehaviour>();
        truck.truckType = type;
        return truck;
    }

    void EnterRamp(float carSpeed, TruckType type = TruckType::Normal, float truckSpeed = 30) {
        Body().setVelocity({3, 0, carSpeed});
        Car().OnTruckEnter(Truck(type, truckSpeed).gameObject());
    }

    // Steps until the car is back on the road (or a limit), one sample a step.
    std::vector<Sample> Fly(int limit = 400) {
        std::vector<Sample> samples;
        for (int i = 0; i < limit && (Car().IsLifting() || Car().IsJumping()); ++i) {
            Steps(1);
            samples.push_back({Body().position().y, Car().IsLifting(), Car().IsJumping(), Car().IsFirstBounce()});
        }
        return samples;
    }

    JumpListener* listener = nullptr;
};

TEST_F(Jumps, TheRampRaisesASlowCarTo70AndClimbsAtTheTrucksSpeedPlus50) {
    EnterRamp(50);  // the truck at 30: the climb speed is 80
    EXPECT_TRUE(Car().IsLifting());
    EXPECT_FALSE(Car().IsJumping());
    EXPECT_EQ(Body().velocity().x, 0);
    EXPECT_EQ(Body().velocity().z, 70);
    Steps(1);
    const float vy = 3 / std::sin(90 - 45 * 3.1415927f / 180) / (3.0f / 80 * 3.6f);
    EXPECT_NEAR(Body().position().y, vy * 0.02f, 0.01f);  // 1.05376 x 80 / 3.6 m/s up
    const std::vector<Sample> samples = Fly();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(Car().CurrentLane(), 2);  // no lane change during the climb
}

TEST_F(Jumps, TheCarClimbsToTheRampTopJumpsLandsBouncesAndComesBackToTheRoad) {
    EnterRamp(75);
    const std::vector<Sample> samples = Fly();
    ASSERT_FALSE(samples.empty());
    EXPECT_FALSE(Car().IsJumping());
    EXPECT_FALSE(Car().IsDescendingParabola());
    EXPECT_EQ(Body().position().y, 0);

    // Lift up to 3 m, a first arc above it, a first landing at 0 and a smaller bounce.
    std::size_t top = 0;
    while (top < samples.size() && samples[top].lifting) ++top;
    ASSERT_LT(top, samples.size());
    EXPECT_GE(samples[top].y, 3);
    float firstPeak = 0, bouncePeak = 0;
    std::size_t firstLanding = samples.size();
    for (std::size_t i = top; i < samples.size(); ++i) {
        if (samples[i].firstBounce) firstPeak = std::max(firstPeak, samples[i].y);
        else if (firstLanding == samples.size()) firstLanding = i;
        if (!samples[i].firstBounce) bouncePeak = std::max(bouncePeak, samples[i].y);
    }
    ASSERT_LT(firstLanding, samples.size());
    EXPECT_GT(firstPeak, 4);
    EXPECT_GT(bouncePeak, 0.3f);
    EXPECT_LT(bouncePeak, firstPeak - 3);
    EXPECT_EQ(listener->landings, 1);  // the bounce's landing is quiet

    // The fall is steeper than the rise: the first arc comes down faster than it went up.
    std::size_t peak = top;
    for (std::size_t i = top; i < firstLanding; ++i)
        if (samples[i].y > samples[peak].y) peak = i;
    EXPECT_LT(firstLanding - peak, peak - top);
}

// Traffic placed by the spawn manager, kept beside the car on a lane and a distance ahead.
TEST_F(Jumps, TheFirstLandingKnocksAwayNearTrafficToItsSideAndTheBounceNothing) {
    auto& original = engine.createObject("TrafficCar");
    original.setActive(false);
    original.setLayer(kTrafficLayer);
    original.addComponent<engine::BoxCollider>(Vec3{2, 1.5f, 4});
    original.addComponent<engine::Rigidbody>().setUseGravity(false);
    original.addComponent<OpponentKinematics>();
    original.addComponent<car_testing::KeepAhead>();
    auto& pool = gameplay->gameObject().addComponent<DurvantObjectsPool>();
    DurvantObjectsPool::PoolData kind;
    kind.objType = DurvantObjectsPool::ObjectType::TrafficVehicle;
    kind.obj_Prefab.emplace_back(original);
    kind.quantity = 3;
    pool.poolList.push_back(kind);
    pool.AddNewItems({});
    const SpawnableObjectClass traffic(DurvantObjectsPool::ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
    struct Placed {
        int lane;
        float ahead;
        OpponentKinematics* car = nullptr;
    };
    std::vector<Placed> placed = {{3, 5}, {1, 5}, {4, 12}};  // 6, 6 and 13.7 m from the car
    for (Placed& p : placed) {
        p.car = spawner->SpawnObject(traffic, 1, 0, p.lane, {});
        ASSERT_NE(p.car, nullptr);
        auto& keep = *p.car->getComponent<car_testing::KeepAhead>();
        keep.lane = p.lane;
        keep.ahead = p.ahead;
    }
    EnterRamp(75);
    while (Car().IsFirstBounce() && (Car().IsLifting() || Car().IsJumping())) {
        for (Placed& p : placed) p.car->getComponent<car_testing::KeepAhead>()->fixedUpdate();
        Steps(1);
    }
    EXPECT_TRUE(placed[0].car->IsExploded());
    EXPECT_TRUE(placed[1].car->IsExploded());
    EXPECT_FALSE(placed[2].car->IsExploded());
    EXPECT_GT(placed[0].car->getComponent<engine::Rigidbody>()->velocity().y, 0);  // launched
    placed[2].car->getComponent<car_testing::KeepAhead>()->ahead = 3;  // near the bounce's landing
    Fly();
    EXPECT_FALSE(placed[2].car->IsExploded());
}

TEST_F(Jumps, ATurboTrucksJumpGrantsTheSlipstreamBoost) {
    EnterRamp(75, TruckType::Turbo);
    Fly();
    EXPECT_TRUE(Car().SlipstreamOn());
}

TEST_F(Jumps, TheTimeRunningOutInTheAirBrakesFromTheFinalLanding) {
    EnterRamp(75);
    Steps(10);
    ASSERT_TRUE(Car().IsJumping());
    engine::send(Car().gameObject(), "OnTimeEnded");
    EXPECT_GT(Car().ForwardAcceleration(), 0);
    std::vector<Sample> samples = Fly();
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(Car().PlayerIsStopping());
    EXPECT_LT(Car().ForwardAcceleration(), 0);
}

// A firing angle of 0 or 90 would divide the launch speed by zero: the car jumps at 45 instead.
class BadFiringAngles : public Jumps, public testing::WithParamInterface<float> {};

TEST_P(BadFiringAngles, JumpAt45AndLand) {
    Car().firingAngle = GetParam();
    EnterRamp(75);
    const std::vector<Sample> samples = Fly();
    ASSERT_FALSE(samples.empty());
    for (const Sample& sample : samples) ASSERT_TRUE(std::isfinite(sample.y));
    EXPECT_FALSE(Car().IsJumping());
    EXPECT_EQ(Car().firingAngle, 45);
    EXPECT_EQ(listener->landings, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BadFiringAngles, testing::Values(0.0f, 90.0f, -10.0f, 120.0f));

TEST_F(Jumps, ACompleteJumpAfterASwapFliesAndLandsOnce) {
    engine::send(Car().gameObject(), "CompleteJump", 10.0f);
    EXPECT_TRUE(Car().IsJumping());
    Fly();
    EXPECT_FALSE(Car().IsJumping());
    EXPECT_EQ(Body().position().y, 0);
}

TEST_F(Jumps, AFastEndJumpClearsTheJumpAtOnce) {
    EnterRamp(75);
    Steps(12);
    ASSERT_TRUE(Car().IsJumping());
    engine::send(Car().gameObject(), "FastEndJump");
    EXPECT_FALSE(Car().IsJumping());
    EXPECT_FALSE(Car().IsFirstBounce());
    EXPECT_FALSE(Car().IsDescendingParabola());
}

// A car that replaces a plane when the time is exactly out starts 3.5 m higher before it descends.
TEST_F(Jumps, AForcedDescentAtTimeZeroStartsHigher) {
    Body().setPosition({0, 5, Body().position().z});
    gameplay->SetGameplayTime(0);
    engine::send(Car().gameObject(), "OnFlyingEnded");
    Steps(1);
    EXPECT_GT(Body().position().y, 8);
    EXPECT_TRUE(Car().IsDescendingParabola());
    Fly();
    EXPECT_EQ(Body().position().y, 0);
}

struct SnapCase {
    float x;
    int lane;  // after the flight; 2 = unchanged
};

class FlightEnds : public Jumps, public testing::WithParamInterface<SnapCase> {};

TEST_P(FlightEnds, TheCarDescendsAtOnceOntoTheNearestLaneWithin1Point5Metres) {
    Body().setPosition({GetParam().x, 5, Body().position().z});
    engine::send(Car().gameObject(), "OnFlyingEnded");
    EXPECT_EQ(Car().CurrentLane(), GetParam().lane);
    Steps(1);
    EXPECT_TRUE(Car().IsDescendingParabola());
    Fly();
    EXPECT_EQ(Body().position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FlightEnds,
                         testing::Values(SnapCase{2.9f, 3}, SnapCase{1.5f, 2}, SnapCase{-6.0f, 0}, SnapCase{0.4f, 2}));

}  // namespace

/*
 * Drives the simple vehicle physics on a flat floor and checks throttle, brake, steering limit and
 * rest. SetUp first gives the car 100 steps, or 2 s, to settle on its springs, so that the tests
 * start from a car at rest. Some checks let the world step; others set the velocity and call
 * AccumForces directly to see the result of a single evaluation.
 */
#include <limits>

#include "VehicleFixture.h"

using engine::Vec3;

namespace {

class VehiclePhysicsSimpleTest : public testing_support::VehicleTest {
protected:
    void SetUp() override {
        auto& object = car();
        model = object.getComponent<VehiclePhysicsSimple>();
        body = object.getComponent<engine::Rigidbody>();
        steps(100);  // settles on its springs
    }

    VehiclePhysicsSimple* model = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(VehiclePhysicsSimpleTest, AcceleratesUnderThrottleAndComesToRestUnderBrake) {
    model->SetThrottle(1);
    steps(50);
    const float afterOneSecond = model->CurrentSpeed();
    steps(50);
    EXPECT_GT(afterOneSecond, 5.0f);
    EXPECT_GT(model->CurrentSpeed(), afterOneSecond + 5.0f);
    EXPECT_GT(body->position().z, 10.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);  // straight ahead

    // -2 is limited to -1 and then split by sign: throttle becomes 0 and brake 1, while Throttle()
    // gives back the signed -1.
    model->SetThrottle(-2);
    EXPECT_EQ(model->throttle, 0.0f);
    EXPECT_EQ(model->brake, 1.0f);
    EXPECT_EQ(model->Throttle(), -1.0f);
    // Keeps the lowest speed of all 250 steps, so even a brief roll backwards is caught, not just
    // one at the end.
    float slowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 250; ++i) {  // held on well past the stop
        steps(1);
        slowest = std::min(slowest, model->CurrentSpeed());
    }
    EXPECT_GT(slowest, -0.05f) << "the brake drove the car backwards";
    EXPECT_NEAR(body->velocity().length(), 0.0f, 0.05f);

    model->SetThrottle(0);
    steps(5);
    EXPECT_NEAR(body->velocity().length(), 0.0f, 0.01f);
}

TEST_F(VehiclePhysicsSimpleTest, SteeringAngleNarrowsWithSpeed) {
    struct Case {
        float speed;
        float angle;
    };
    // The angle stays at 30 up to speed 30 and at 15 from 120 on, and is linear between. 75 is
    // halfway, which gives 22.5, and the sign of the speed does not matter.
    const Case cases[] = {{0, 30}, {20, 30}, {30, 30}, {75, 22.5f}, {-75, 22.5f}, {120, 15}, {200, 15}};
    for (const Case& c : cases) {
        body->setVelocity({0, 0, c.speed});
        Vec3 force;
        Vec3 torque;
        // This call works out the steering limit from the velocity just set, so it has to come
        // before MaxSteeringAngle() is read.
        model->AccumForces(kStep, force, torque);
        EXPECT_NEAR(model->MaxSteeringAngle(), c.angle, 1e-3f) << c.speed;
    }
}

TEST_F(VehiclePhysicsSimpleTest, AnIdleCarRestsAndTurnsOnTheSpot) {
    // The speed is about 2.24. AccumForces cancels it by setting the velocity itself, which is why
    // the force stays zero.
    body->setVelocity({1, 0, 2});  // slower than the rest threshold
    Vec3 force;
    Vec3 torque;
    model->AccumForces(kStep, force, torque);
    EXPECT_EQ(force, Vec3{});
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(body->velocity().z, 0.0f);

    model->SetSteering(3);
    EXPECT_EQ(model->Steering(), 1.0f);
    steps(100);
    // It speeds its turn up towards steering x rotateInPlaceMaxVelocity while it still counts as resting.
    EXPECT_GT(body->angularVelocity().y, 0.3f);
    EXPECT_NEAR(Vec3(body->position().x, 0, body->position().z).length(), 0.0f, 0.05f);
}

}  // namespace

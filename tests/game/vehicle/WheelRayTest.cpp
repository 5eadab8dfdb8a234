/*
 * Checks the wheels' spring forces and their choice of ground. The first test lets a whole car
 * settle and compares its springs, axle loads and shadow with what its weight demands. The second
 * hangs a single wheel over one kind of ground and calls AccumForces directly.
 */
#include "VehicleFixture.h"
#include "game/vehicle/VehicleShadow.h"

using engine::Vec3;

namespace {

using WheelRayTest = testing_support::VehicleTest;

TEST_F(WheelRayTest, SpringsAtRestHoldTheCarsWeight) {
    auto& object = car();
    auto& shadow = engine.createObject("Shadow").addComponent<VehicleShadow>();
    shadow.wheelRay = object.getComponent<WheelRay>();
    // 150 steps are 3 s, enough for the bouncing to die down, as the balance of forces below holds
    // only at rest.
    steps(150);

    const WheelRay& wheels = *object.getComponent<WheelRay>();
    const auto& model = *object.getComponent<VehiclePhysicsSimple>();
    // 300 * 9.81 = 2943, so each of the four springs carries about 736.
    const float weight = kMass * kGravity;
    Vec3 load;
    for (std::size_t i = 0; i < wheels.WheelCount(); ++i) {
        const WheelRay::Wheel& wheel = wheels.GetWheel(i);
        EXPECT_TRUE(wheel.onGround) << i;
        // Each spring carries a quarter of the weight: (restingPos - displacement) x springCoeff.
        EXPECT_NEAR(wheel.displacement, wheels.restingPos - weight / 4 / wheels.springCoeff, 0.003f) << i;
        load += wheel.lastForce;
    }
    EXPECT_NEAR(load.y, weight, 0.01f * weight);
    EXPECT_NEAR(model.frontWeight + model.rearWeight, weight, 0.01f * weight);
    // The axles lie equally far from the middle, at z = 1.2 and -1.2, so they share the weight
    // evenly.
    EXPECT_NEAR(model.frontWeight, model.rearWeight, 0.01f * weight);
    EXPECT_NEAR(object.getComponent<engine::Rigidbody>()->velocity().length(), 0.0f, 0.01f);

    // The floor's top is at y = 0, so the shadow's height is its offset alone.
    EXPECT_NEAR(shadow.transform().position().y, shadow.offset, 0.001f);
    EXPECT_NEAR(engine::dot(shadow.transform().forward(), Vec3::forward()), 1.0f, 0.001f);
}

// A lone wheel 20 m up on a body that does not move, with one kind of ground under it.
enum class Ground { Flat, Steep, OwnCollider };

class WheelGroundTest : public testing_support::VehicleTest, public ::testing::WithParamInterface<Ground> {};

TEST_P(WheelGroundTest, OnlyFlatEnoughGroundOfOthersCounts) {
    switch (GetParam()) {
        case Ground::Flat:
            floor("Ledge", {0, 19.1f, 0}, {10, 1, 10});  // top 0.4 m below the wheel point
            break;
        case Ground::Steep: {
            auto& slope = engine.createObject("Slope");
            // Tipped by 80 degrees, the slab's upper face crosses x = 0 at about y = 19.49, so
            // there is a surface roughly half a metre under the wheel point.
            slope.transform().setPosition({0.51f, 19.5f, 0});
            slope.transform().setRotation(engine::Quat::angleAxis(80, Vec3::forward()));
            slope.addComponent<engine::BoxCollider>(Vec3{20, 1, 20});
            break;
        }
        case Ground::OwnCollider:
            // No ground is added, so the skid below is the only thing near the wheel; the
            // fixture's floor is 20 m down.
            break;
    }
    auto& object = engine.createObject("Axle");
    object.transform().setPosition({0, 20, 0});
    auto& skid = engine.createObject("Skid", &object.transform());
    // The skid spans y = 19.65 to 19.85, above the ledge's top at 19.6. In the flat case the wheel
    // has to look past its own body's collider to find the ledge.
    skid.transform().setLocalPosition({0, -0.25f, 0});  // between the wheel and any ground
    skid.addComponent<engine::BoxCollider>(Vec3{1, 0.2f, 1});
    // A kinematic body is not moved by forces or gravity, so the wheel stays at the height the
    // cases are built around.
    object.addComponent<engine::Rigidbody>().setKinematic(true);
    auto& wheels = object.addComponent<WheelRay>();
    wheels.positions = {{0, 0, 0}};
    // Called after the positions are set, so that the wheels match the single point given here.
    wheels.ResetWheels();

    Vec3 force;
    Vec3 torque;
    wheels.AccumForces(kStep, force, torque);
    const bool flat = GetParam() == Ground::Flat;
    EXPECT_EQ(wheels.GetWheel(0).onGround, flat);
    EXPECT_EQ(wheels.GetWheel(0).rayHit, flat);
    EXPECT_EQ(force.y > 0, flat);
}

INSTANTIATE_TEST_SUITE_P(Grounds, WheelGroundTest, ::testing::Values(Ground::Flat, Ground::Steep, Ground::OwnCollider));

}  // namespace

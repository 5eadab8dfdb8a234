/*
 * Checks how rigid bodies answer forces, torques, gravity, drag, constraints, explosions and
 * kinematic moves. Bodies come from the fixture's ball helper, most in a world without gravity,
 * and expected values are worked out by hand from the fixed step. The sums assume that a step
 * updates velocity first and then moves the body with the new velocity. Several tests also follow
 * the pose in both directions, from body to transform and back.
 */
#include <limits>
#include <string>

#include "PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::Vec3;
using testing_support::expectNear;

class Rigidbodies : public testing_support::PhysicsTest {
protected:
    // Gravity is off by default here so that velocity changes come from the test's own calls;
    // tests that need it set it again first.
    Rigidbodies() { physics.setGravity({}); }
};

struct ModeCase {
    ForceMode mode;
    float immediate;  // velocity right after the call
    float afterStep;  // velocity after one fixed step
};

// GoogleTest puts this text into the test's name, so it must be unique per case and made of
// letters and digits.
std::string modeName(const ::testing::TestParamInfo<ModeCase>& info) {
    switch (info.param.mode) {
        case ForceMode::Force: return "Force";
        case ForceMode::Impulse: return "Impulse";
        case ForceMode::VelocityChange: return "VelocityChange";
        case ForceMode::Acceleration: return "Acceleration";
    }
    return "";
}

class ForceModes : public Rigidbodies, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityByMassAndStepAsPhysicsSays) {
    auto& body = ball("b", {});
    body.setMass(2);
    // Force and Acceleration wait for the next step, so the velocity read straight after is still
    // 0; Impulse and VelocityChange act at once and the step adds nothing more.
    body.addForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body.velocity().x, GetParam().immediate, 1e-5);
    steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().afterStep, 1e-5);
    // The step moves the body with the velocity it has just computed: for Force that is 0.1 * 0.02
    // = 0.002.
    EXPECT_NEAR(body.transform().position().x, GetParam().afterStep * kStep, 1e-5);
}

// With a push of 10 on mass 2, Force gives 10 / 2 * 0.02 = 0.1 and Impulse 10 / 2 = 5, while
// Acceleration (0.2) and VelocityChange (10) leave the mass out.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 0, 10.f / 2 * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 0, 10 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 5, 5},
                                           ModeCase{ForceMode::VelocityChange, 10, 10}),
                         modeName);

TEST_F(Rigidbodies, TorquesTurnByInertiaOrDirectly) {
    auto& light = ball("light", {});
    auto& heavy = ball("heavy", {5, 0, 0});
    heavy.setMass(2);
    light.addTorque({0, 1, 0}, ForceMode::Impulse);
    heavy.addTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_GT(light.angularVelocity().y, 0);
    // Both spheres have the same radius, so inertia grows with mass alone: twice the mass turns
    // half as fast.
    EXPECT_NEAR(heavy.angularVelocity().y, light.angularVelocity().y / 2, 1e-5);

    // VelocityChange bypasses inertia, so the heavy body gains the full 3 about z.
    heavy.addTorque({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(heavy.angularVelocity().z, 3, 1e-6);
}

TEST_F(Rigidbodies, AForceOffCentreAlsoTurnsTheBody) {
    auto& body = ball("b", {});
    // The body sits at the origin, so the lever arm is (1, 0, 0) and its cross product with the
    // push (0, 0, 1) is (0, -1, 0).
    body.addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 1, 1e-6);
    EXPECT_LT(body.angularVelocity().y, 0);  // a push along +z at +x turns about -y
}

TEST_F(Rigidbodies, FallUnderGravityUnlessTheyIgnoreIt) {
    physics.setGravity({0, -9.81f, 0});
    auto& falling = ball("falling", {});
    auto& floating = ball("floating", {5, 0, 0});
    floating.setUseGravity(false);
    steps(50);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3);
    // Velocity is updated before position, so the steps add up to g * dt² * n(n + 1) / 2 = 9.81 *
    // 0.0004 * 1275, about 5.003. The continuous formula would give 4.905, far outside the
    // tolerance.
    EXPECT_NEAR(falling.transform().position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3);
    expectNear(floating.transform().position(), {5, 0, 0}, 1e-6f);

    physics.setGravity({0, 0, 4});
    steps(1);
    EXPECT_NEAR(falling.velocity().z, 4 * kStep, 1e-5);
}

TEST_F(Rigidbodies, DragSlowsEveryStep) {
    auto& body = ball("b", {});
    body.setDrag(1);
    body.setAngularDrag(2);
    body.setVelocity({10, 0, 0});
    body.setAngularVelocity({0, 10, 0});
    steps(1);
    // Drag divides by 1 + drag * dt, giving 10 / 1.02 = 9.8039. Multiplying by 1 - drag * dt would
    // give 9.8 and miss the tolerance.
    EXPECT_NEAR(body.velocity().x, 10 / (1 + kStep), 1e-4);
    EXPECT_NEAR(body.angularVelocity().y, 10 / (1 + 2 * kStep), 1e-4);
}

TEST_F(Rigidbodies, ConstraintsFreezeAxes) {
    physics.setGravity({0, -9.81f, 0});
    auto& body = ball("b", {});
    body.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.setVelocity({1, 5, 0});
    // Even a direct velocity change about all three axes must leave no spin while rotation is
    // frozen.
    body.addTorque({1, 2, 3}, ForceMode::VelocityChange);
    steps(10);
    EXPECT_NEAR(body.transform().position().y, 0, 1e-6);
    EXPECT_NEAR(body.velocity().x, 1, 1e-6);
    expectNear(body.angularVelocity(), {}, 1e-6f);

    // Gravity takes hold again once the axis is released. The upward 5 must not come back with it,
    // or the velocity after this step would be about 4.8 and the check would fail.
    body.setConstraints(RigidbodyConstraints::None);
    steps(1);
    EXPECT_LT(body.velocity().y, 0);
}

TEST_F(Rigidbodies, InfiniteMassMovesByItsVelocityAndNothingPushesIt) {
    auto& wall = ball("wall", {});
    wall.setMass(std::numeric_limits<float>::infinity());
    // Dividing by an infinite mass leaves nothing of an impulse or a force.
    wall.addForce({5, 0, 0}, ForceMode::Impulse);
    wall.addForce({5, 0, 0}, ForceMode::Force);
    steps(1);
    expectNear(wall.velocity(), {}, 1e-6f);

    // VelocityChange does not involve mass, so it is the mode that can set the wall moving.
    wall.addForce({2, 0, 0}, ForceMode::VelocityChange);
    auto& hit = ball("hit", {3, 0, 0});
    hit.setVelocity({-4, 0, 0});
    // The surfaces start 2 apart and close at 6 per second, so they meet after about a third of a
    // second, well within these 50 steps.
    steps(50);
    EXPECT_NEAR(wall.velocity().x, 2, 1e-3);
    EXPECT_GT(hit.velocity().x, 2);  // bounced off the wall
}

TEST_F(Rigidbodies, ExplosionsPushAwayFadingWithDistance) {
    auto& body = ball("b", {3, 0, 0});
    // Strength fades linearly with distance: 10 * (1 - 3 / 6) = 5, pointing away from the centre.
    body.addExplosionForce(10, {}, 6, 0, ForceMode::VelocityChange);
    expectNear(body.velocity(), {5, 0, 0}, 1e-5f);

    body.setVelocity({});
    // The modifier lowers the centre by 3 for the direction only, which makes it (1, 1) / √2.
    // Strength still uses the real distance of 3, so its length stays 5; the distance from the
    // lowered centre would give about 2.9.
    body.addExplosionForce(10, {}, 6, 3, ForceMode::VelocityChange);
    float s = 5 / std::sqrt(2.f);
    expectNear(body.velocity(), {s, s, 0}, 1e-5f);  // lifted by the upwards modifier

    body.setVelocity({});
    // At distance 3 the body lies outside radius 2 and feels nothing.
    body.addExplosionForce(10, {}, 2, 0, ForceMode::VelocityChange);
    expectNear(body.velocity(), {}, 1e-6f);
    // Radius 0 means no fading and no limit, so the full 10 arrives.
    body.addExplosionForce(10, {}, 0, 0, ForceMode::VelocityChange);
    expectNear(body.velocity(), {10, 0, 0}, 1e-5f);
}

TEST_F(Rigidbodies, KinematicBodiesFollowTheirMovesAndPushDynamicOnes) {
    physics.setGravity({0, -9.81f, 0});
    auto& pusher = engine.createObject("pusher");
    pusher.addComponent<engine::BoxCollider>(Vec3{1, 1, 1});
    auto& kinematic = pusher.addComponent<engine::Rigidbody>();
    kinematic.setKinematic(true);
    auto& pushed = ball("pushed", {1.6f, 0, 0});
    pushed.setUseGravity(false);

    for (int i = 1; i <= 25; ++i) {
        // The target is reached during the next step, and the velocity follows from the distance
        // covered: 0.1 / 0.02 = 5.
        kinematic.movePosition({0.1f * static_cast<float>(i), 0, 0});
        steps(1);
    }
    expectNear(pusher.transform().position(), {2.5f, 0, 0}, 1e-5f);
    EXPECT_NEAR(kinematic.velocity().x, 0.1f / kStep, 1e-3);
    // The box ends with its front face at 2.5 + 0.5 = 3, so the ball's centre must lie beyond
    // that.
    EXPECT_GT(pushed.transform().position().x, 2.5f + 0.5f);  // kept ahead of the box

    engine::Quat quarterTurn = engine::Quat::angleAxis(90, Vec3::up());
    kinematic.moveRotation(quarterTurn);
    steps(1);
    // A quarter turn within one step is π / 2 / 0.02, about 78.5 radians per second.
    EXPECT_NEAR(kinematic.angularVelocity().y, engine::kPi / 2 / kStep, 1e-2);
    expectNear(pusher.transform().forward(), quarterTurn * Vec3::forward(), 1e-5f);

    // Moving its transform moves it too.
    pusher.transform().setPosition({-10, 0, 0});
    steps(1);
    expectNear(kinematic.position(), {-10, 0, 0}, 1e-5f);

    // Turned through its transform and then left alone, it stays exactly there.
    engine::Quat turned = engine::Quat::angleAxis(37, Vec3{1, 2, 3}.normalized());
    pusher.transform().setRotation(turned);
    // Read back because the check below is exact and must compare with the value the transform
    // really holds.
    turned = pusher.transform().rotation();
    steps(10);
    // Exact equality on purpose: writing the body's pose back each step could let rounding creep
    // in.
    EXPECT_EQ(pusher.transform().position(), (Vec3{-10, 0, 0}));
    EXPECT_EQ(pusher.transform().rotation(), turned);
    expectNear(kinematic.velocity(), {}, 1e-6f);
}

TEST_F(Rigidbodies, PosesGoBackToTransformsAndMovedTransformsTeleportTheBody) {
    physics.setGravity({0, -9.81f, 0});
    auto& body = ball("b", {0, 10, 0});
    steps(10);
    EXPECT_LT(body.transform().position().y, 10);
    Vec3 velocity = body.velocity();

    body.transform().setPosition({4, 20, 0});
    steps(1);
    EXPECT_NEAR(body.position().x, 4, 1e-5);
    EXPECT_LT(body.position().y, 20);
    EXPECT_LT(body.velocity().y, velocity.y);  // kept its speed and went on falling

    // Setting the body's position reaches the transform at once, with no step in between.
    body.setPosition({0, 0, 7});
    expectNear(body.transform().position(), {0, 0, 7}, 1e-6f);
}

TEST_F(Rigidbodies, KeepTheirStateOutsideTheWorld) {
    auto& body = ball("b", {});
    body.setVelocity({1, 2, 3});
    body.setEnabled(false);
    expectNear(body.velocity(), {1, 2, 3}, 1e-6f);
    body.setEnabled(true);
    steps(1);
    expectNear(body.velocity(), {1, 2, 3}, 1e-5f);
    // One step at speed 1 covers kStep, which shows that the body takes part again after being
    // enabled.
    EXPECT_NEAR(body.transform().position().x, kStep, 1e-5);
}

}  // namespace

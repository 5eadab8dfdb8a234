/*
 * Checks 2D bodies in motion: falling, impulses and spin, kinematic pushing, and what happens when
 * a transform is moved from outside. The fixture's disc supplies the dynamic bodies, and expected
 * values follow from its fixed step of 0.02. Poses flow both ways, from the simulation to the
 * transforms and from a moved transform to the simulation.
 */
#include "Physics2DFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

using Bodies2D = testing_support::Physics2DTest;

TEST_F(Bodies2D, FallUnderScaledGravityAndWriteBackInTheirPlane) {
    auto& falling = disc("falling", {0, 10});
    falling.transform().setPosition({0, 10, 5});
    auto& floating = disc("floating", {3, 10});
    floating.setGravityScale(0);
    steps(50);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3);
    EXPECT_NEAR(falling.transform().position().y, 10 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3);
    // The simulation writes back x and y and leaves the depth as it was set.
    EXPECT_EQ(falling.transform().position().z, 5);
    EXPECT_NEAR(floating.transform().position().y, 10, 1e-6);
}

TEST_F(Bodies2D, MassDividesImpulsesAndAngularVelocityIsInDegrees) {
    physics.setGravity({});
    auto& body = disc("b", {});
    body.setMass(2);
    EXPECT_NEAR(body.mass(), 2, 1e-6);
    body.addForce({1, 0}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 0.5f, 1e-5);

    // Drag is removed so that 90 degrees per second, held for 50 steps of 0.02, turns the body by
    // 90 degrees.
    body.setAngularDrag(0);
    body.setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(body.angularVelocity(), 90, 1e-3);
    EXPECT_NEAR(body.rotation(), 90, 0.01);
    EXPECT_NEAR(body.transform().eulerAngles().z, 90, 0.01);

    body.setFreezeRotation(true);
    body.addTorque(5, engine::ForceMode2D::Impulse);
    // Read without a step: freezing must clear the existing spin at once and the impulse must add
    // none.
    EXPECT_EQ(body.angularVelocity(), 0);
}

TEST_F(Bodies2D, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    physics.setGravity({});
    auto& pusher = engine.createObject("pusher");
    pusher.addComponent<engine::BoxCollider2D>(Vec2{1, 1});
    pusher.addComponent<engine::Rigidbody2D>().setKinematic(true);
    auto& pushed = disc("pushed", {1.2f, 0});
    for (int i = 1; i <= 25; ++i) {
        pusher.transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-6);
    // Half the box plus the disc's radius is 1; the check allows 0.1 less for overlap while
    // pushing.
    EXPECT_GT(pushed.transform().position().x, 2.5f + 0.9f);
}

TEST_F(Bodies2D, MovedTransformsTeleportDynamicBodiesAndStaticColliders) {
    auto& body = disc("body", {0, 0});
    auto& shelf = engine.createObject("shelf");
    shelf.addComponent<engine::BoxCollider2D>(Vec2{4, 0.2f});
    shelf.transform().setPosition({0, -20, 0});
    steps(5);
    body.transform().setPosition({0, 3, 0});
    shelf.transform().setPosition({0, 2, 0});
    steps(100);
    EXPECT_NEAR(body.transform().position().y, 2 + 0.1f + 0.5f, 0.02);  // landed on the moved shelf

    shelf.transform().setPosition({0, -20, 0});  // it has come to rest by now, and must wake up
    // Falling freely for 20 steps covers about 0.82, from 2.6 down to 1.78; a body left asleep
    // would stay at 2.6.
    steps(20);
    EXPECT_LT(body.transform().position().y, 2);
}

}  // namespace

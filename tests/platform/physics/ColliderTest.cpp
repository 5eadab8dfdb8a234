/*
 * Checks that colliders take their size and place from their object, attach to a Rigidbody that
 * comes or goes, and survive copying. Results are read from world bounds, from ray casts and from
 * how far objects move in a few steps. Transform changes need a step or syncTransforms() before a
 * cast can see them. The last test uses an engine of its own to show what happens without a
 * physics world.
 */
#include "LogCapture.h"
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RaycastHit.h"

namespace {

using engine::Vec3;
using testing_support::expectNear;

// Also checks the source, so bounds that happen to match but come from something other than the
// collider fail.
void expectBounds(const engine::WorldBounds& bounds, Vec3 min, Vec3 max) {
    EXPECT_EQ(bounds.boundsSource(), engine::WorldBounds::Source::Collider);
    expectNear(bounds.worldBounds().min, min, 1e-4f);
    expectNear(bounds.worldBounds().max, max, 1e-4f);
}

using Colliders = testing_support::PhysicsTest;

TEST_F(Colliders, WorldBoundsFollowPlacementRotationAndScale) {
    auto& object = engine.createObject("o");
    object.transform().setPosition({1, 2, 3});
    object.transform().setEulerAngles({0, 90, 0});
    object.transform().setLocalScale({2, 2, 2});
    auto& box = object.addComponent<engine::BoxCollider>(Vec3{2, 1, 4});
    // Scale 2 makes the box 4 x 2 x 8, and the quarter turn about y swaps x and z, so the half
    // extents are 4, 1 and 2.
    expectBounds(box, {1 - 4, 2 - 1, 3 - 2}, {1 + 4, 2 + 1, 3 + 2});

    auto& tall = engine.createObject("tall");
    tall.transform().setLocalScale({1, 3, 1});
    // A sphere stays a sphere under uneven scale: the largest factor, 3, applies on all axes and
    // gives a radius of 1.5.
    expectBounds(tall.addComponent<engine::SphereCollider>(0.5f), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f});

    auto& capsuleObject = engine.createObject("capsule");
    auto& capsule = capsuleObject.addComponent<engine::CapsuleCollider>(0.5f, 4.f, engine::CapsuleCollider::Axis::Z);
    capsule.setCenter({0, 0, 1});
    // The height of 4 includes the round ends: 2 either way from the centre at z = 1.
    expectBounds(capsule, {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 3});
}

TEST_F(Colliders, ShapesTakeTheObjectsScale) {
    auto& box = staticBox("box", {0, 0, 10}, {1, 1, 1});
    box.transform().setLocalScale({1, 1, 4});
    physics.syncTransforms();
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    // Four deep around z = 10, so the near face is at 8. At scale 1 it is at 9.5.
    EXPECT_NEAR(hit.distance, 8, 1e-3);
    box.transform().setLocalScale({1, 1, 1});
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
}

TEST_F(Colliders, MoveWithABodyAddedLaterAndStayWhenItGoes) {
    auto& object = staticBox("box", {0, 5, 0}, {1, 1, 1});
    auto& box = *object.getComponent<engine::BoxCollider>();
    steps(5);
    EXPECT_EQ(object.transform().position().y, 5);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    auto& body = object.addComponent<engine::Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    steps(5);
    float fallen = object.transform().position().y;
    EXPECT_LT(fallen, 5);

    // Without its body the collider stays in the world as a static one, at the height it had
    // fallen to, where the ray from below still finds it.
    body.setEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    steps(5);
    EXPECT_EQ(object.transform().position().y, fallen);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, -10, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, &box);
}

TEST_F(Colliders, CopiesKeepTheSettingsAndJoinOnTheirOwn) {
    physics.setGravity({});
    auto& original = ball("ball", {});
    original.setMass(3);
    original.setVelocity({1, 0, 0});
    // The copy starts in the same place as the original. As triggers the two do not push each
    // other apart, which would spoil the exact positions below.
    original.gameObject().getComponent<engine::SphereCollider>()->setTrigger(true);
    auto& copy = engine.instantiate(original.gameObject());
    auto& copiedBody = *copy.getComponent<engine::Rigidbody>();
    auto& copiedCollider = *copy.getComponent<engine::SphereCollider>();
    EXPECT_EQ(copiedBody.mass(), 3);
    expectNear(copiedBody.velocity(), {1, 0, 0}, 1e-6f);
    EXPECT_TRUE(copiedCollider.isTrigger());
    EXPECT_EQ(copiedCollider.attachedRigidbody(), &copiedBody);
    // Differs from the copied velocity, so the two positions show that each body moves on its own.
    copiedBody.setVelocity({0, 2, 0});
    steps(1);
    EXPECT_NEAR(original.transform().position().x, kStep, 1e-5);
    EXPECT_NEAR(copy.transform().position().y, 2 * kStep, 1e-5);
}

TEST(CollidersWithoutAWorld, WarnAndTakeNoPart) {
    // Made by hand and not through the fixture, so that no physics world exists.
    engine::Engine engine;
    testing_support::LogCapture log;
    auto& object = engine.createObject("lonely");
    auto& box = object.addComponent<engine::BoxCollider>();
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setVelocity({1, 0, 0});
    engine.step(0.1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "lonely: there is no physics world"));
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(object.transform().position().x, 0);
}

}  // namespace

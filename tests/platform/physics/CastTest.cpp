/*
 * Builds small scenes in a physics world and checks what ray casts and capsule casts report: the
 * collider, distance, point and normal of a hit, and which colliders are filtered out. Expected
 * numbers follow from the geometry: a ray from the origin along +z meets a box of depth 2 centred
 * at z = 5 at distance 4. The later tests move colliders between casts to pin down when a cast
 * sees the change. A new transform counts after a step or syncTransforms(), while changes made
 * through the collider or its Rigidbody count at once.
 */
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/RaycastHit.h"

namespace {

using engine::RaycastHit;
using engine::Vec3;
using testing_support::expectNear;

class Casts : public testing_support::PhysicsTest {
protected:
    // The box is 2 units on each side, so its faces lie 1 from the position. Returns the collider,
    // not the object, because hits name colliders and the tests compare them by address.
    engine::BoxCollider& boxAt(const char* name, Vec3 position, int layer = 0) {
        auto& object = staticBox(name, position, {2, 2, 2});
        object.setLayer(layer);
        return *object.getComponent<engine::BoxCollider>();
    }
};

TEST_F(Casts, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
    auto& near = boxAt("near", {0, 0, 5});
    boxAt("far", {0, 0, 10});
    RaycastHit hit;
    // The direction has length 2 on purpose: distance must still come out in world units, 5 - 1 =
    // 4, not as a multiple of the direction.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    expectNear(hit.point, {0, 0, 4}, 1e-3f);
    expectNear(hit.normal, {0, 0, -1}, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // The face is 4 away, so a limit of 3.5 ends the ray short of it.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 3.5f));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 5}, {1, 0, 0}, hit));  // starts inside "near"
}

// Ray-cast suspensions read hit distances every step: a few millimetres of error shake them.
TEST_F(Casts, RayHitsOnConvexShapesAreExact) {
    // One unit thick and centred at -0.5, so the top is at y = 0 and a ray straight down must
    // travel exactly origin.y.
    staticBox("floor", {0, -0.5f, 0}, {400, 1, 400});
    auto& ball = engine.createObject("ball");
    ball.transform().setPosition({50, 3, 0});
    ball.addComponent<engine::SphereCollider>(1.0f);
    RaycastHit hit;
    for (int i = 0; i < 10; ++i) {
        const Vec3 origin{0.37f * i, 1.35f + 0.001f * i, 0.13f * i};
        ASSERT_TRUE(physics.raycast(origin, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.distance, origin.y, 1e-4f) << i;
        // Comes down 0.03 * i beside the centre of the unit ball, so the surface is at 3 + sqrt(1
        // - (0.03 * i)^2). For i = 9 that is 3 + sqrt(0.9271), about 3.963.
        ASSERT_TRUE(physics.raycast({50 + 0.03f * i, 10, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, 3 + std::sqrt(1 - 0.0009f * i * i), 1e-3f) << i;
    }
}

TEST_F(Casts, LayerMasksTriggersAndTheIgnoreRaycastLayerFilterHits) {
    // The four boxes stand in one line, so the first hit tells which of them the filters removed.
    auto& masked = boxAt("masked", {0, 0, 3}, 8);
    auto& ignoring = boxAt("ignoring", {0, 0, 6}, engine::kIgnoreRaycastLayer);
    auto& trigger = boxAt("trigger", {0, 0, 9});
    trigger.setTrigger(true);
    auto& plain = boxAt("plain", {0, 0, 12});
    RaycastHit hit;
    auto firstHit = [&](engine::LayerMask layers, engine::QueryTriggers triggers) {
        // Cleared before each cast, since the result of raycast() is not looked at: a miss must
        // read as a null collider and not as the previous hit.
        hit = {};
        physics.raycast({}, {0, 0, 1}, hit, engine::PhysicsWorld::kUnlimited, layers, triggers);
        return hit.collider;
    };
    using engine::QueryTriggers;
    EXPECT_EQ(firstHit(engine::kDefaultRaycastLayers, QueryTriggers::Ignore), &masked);
    engine::LayerMask noEight = engine::kDefaultRaycastLayers & ~engine::layerBit(8);
    // With layer 8 masked out, the default layers still leave out "ignoring", and Ignore skips the
    // trigger, so the ray gets through to the last box.
    EXPECT_EQ(firstHit(noEight, QueryTriggers::Ignore), &plain);
    EXPECT_EQ(firstHit(noEight, QueryTriggers::Collide), &trigger);
    // kAllLayers includes the ignore-raycast layer, so a caller who passes it does hit that box.
    EXPECT_EQ(firstHit(engine::kAllLayers & ~engine::layerBit(8), QueryTriggers::Ignore), &ignoring);
    EXPECT_EQ(firstHit(engine::layerBit(5), QueryTriggers::Collide), nullptr);
}

TEST_F(Casts, RaycastAllListsEveryHitNearestFirst) {
    // Added out of order, at 9, 3 and 6, so that the order of creation cannot pass for the order
    // of distance.
    auto& a = boxAt("a", {0, 0, 9});
    auto& b = boxAt("b", {0, 0, 3});
    boxAt("c", {0, 0, 6}, 8);
    std::vector<RaycastHit> hits;
    EXPECT_EQ(physics.raycastAll({}, {0, 0, 1}, hits), 3u);
    EXPECT_EQ(hits[0].collider, &b);
    EXPECT_NEAR(hits[1].distance, 5, 1e-3);
    // The same vector is used again and must be refilled, not appended to: hits[1] was "c" after
    // the first call and is "a" now.
    EXPECT_EQ(physics.raycastAll({}, {0, 0, 1}, hits, 100, engine::layerBit(0)), 2u);
    EXPECT_EQ(hits[1].collider, &a);
}

TEST_F(Casts, HitsOnABodyNameTheChildColliderAndTheBody) {
    physics.setGravity({});
    auto& car = engine.createObject("car");
    car.transform().setPosition({0, 0, 10});
    auto& body = car.addComponent<engine::Rigidbody>();
    car.addComponent<engine::SphereCollider>(0.5f);
    auto& trailer = engine.createObject("trailer", &car.transform());
    // Puts the trailer at world z = 6. Its box is 2 deep, so the near face is at 5, in front of
    // the car's own sphere, which begins at 9.5.
    trailer.transform().setLocalPosition({0, 0, -4});
    auto& trailerBox = trailer.addComponent<engine::BoxCollider>(Vec3{1, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &trailerBox);
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_NEAR(hit.distance, 5, 1e-3);
}

TEST_F(Casts, CapsuleCastSweepsTheWholeCapsule) {
    auto& ahead = boxAt("ahead", {0, 1, 5});
    RaycastHit hit;
    ASSERT_TRUE(physics.capsuleCast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &ahead);
    // Distance is how far the capsule travels, not how far away the point is: the face is at z = 4
    // and the capsule's front starts at 0.5, which leaves 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 0.02);
    expectNear(hit.normal, {0, 0, -1}, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4, 0.02);
    EXPECT_FALSE(physics.capsuleCast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, hit, 3));
    EXPECT_FALSE(physics.capsuleCast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, hit, 100, engine::layerBit(3)));

    // Its rounded side reaches a box that a ray along its axis would miss.
    ahead.transform().setPosition({1.2f, 1, 5});
    physics.syncTransforms();
    ASSERT_TRUE(physics.capsuleCast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, hit));
    // The box now begins at x = 0.2, where the round side reaches only sqrt(0.5^2 - 0.2^2), about
    // 0.458, ahead of the axis. The sweep is therefore about 3.542 long, a little more than head
    // on.
    EXPECT_NEAR(hit.distance, 4 - std::sqrt(0.25f - 0.04f), 0.02);
    // The box begins at x = 1.6, beyond the radius of 0.5.
    ahead.transform().setPosition({2.6f, 1, 5});
    physics.syncTransforms();
    EXPECT_FALSE(physics.capsuleCast({0, 0, 0}, {0, 2, 0}, 0.5f, {0, 0, 1}, hit));
}

TEST_F(Casts, CapsuleCastMeetsWhatItOverlapsAtItsStart) {
    auto& inside = boxAt("inside", {0, 0, 3});
    boxAt("beyond", {0, 0, 8});
    // An overlap at the start counts whichever way the sweep goes, even sideways or backwards.
    // There is no face to take a normal from, so the normal is the reversed direction.
    for (Vec3 direction : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, 1, 0}}) {
        RaycastHit hit;
        ASSERT_TRUE(physics.capsuleCast({0, 0, 0}, {0, 0, 4}, 0.5f, direction, hit));
        EXPECT_EQ(hit.collider, &inside);
        EXPECT_EQ(hit.distance, 0);
        expectNear(hit.normal, -direction, 1e-6f);
    }
    RaycastHit hit;
    EXPECT_TRUE(physics.capsuleCast({0, 0, 0}, {0, 0, 4}, 0.5f, {0, 0, 1}, hit, 10, engine::kAllLayers));
    inside.gameObject().setLayer(8);
    ASSERT_TRUE(physics.capsuleCast({0, 0, 0}, {0, 0, 4}, 0.5f, {0, 0, 1}, hit, 10, engine::layerBit(0)));
    // The capsule's front starts at 4 + 0.5 and the face of "beyond" is at 7, so 2.5 is left.
    EXPECT_NEAR(hit.distance, 2.5f, 0.02);  // passes through the masked box to the next one
}

TEST_F(Casts, SeeMovedCollidersAfterAStepOrASync) {
    auto& box = boxAt("box", {0, 0, 5});
    RaycastHit hit;
    box.transform().setPosition({0, 0, 20});
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3);  // not taken in yet
    physics.syncTransforms();
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);

    // The box is centred at z = 20 and now 10 deep, which brings its near face to 15.
    box.setSize({2, 2, 10});  // changes through the collider apply at once
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 15, 1e-3);
    box.transform().setPosition({0, 0, 30});
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 25, 1e-3);
}

// Moves are taken in however they come: through a parent, twice before a step, after something
// else (a renderer) read the world matrix in between.
TEST_F(Casts, SeeCollidersMovedThroughParentsAndAfterTheirMatrixWasRead) {
    auto& parent = engine.createObject("parent");
    auto& box = boxAt("box", {0, 0, 5});
    box.transform().setParent(&parent.transform());
    RaycastHit hit;
    steps(1);
    parent.transform().setPosition({0, 0, 10});
    // Reading the matrices brings them up to date. The physics world must still notice the move,
    // so it cannot go by whether a matrix is stale.
    parent.transform().localToWorldMatrix();
    box.transform().localToWorldMatrix();
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 14, 1e-3);
    // World z becomes 10 + 10 here and 20 + 10 after the parent's move; only the final 30 may
    // count, which gives a distance of 29.
    box.transform().setLocalPosition({0, 0, 10});
    parent.transform().setPosition({0, 0, 20});  // finds the box's matrix stale already
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 29, 1e-3);
    steps(1);
    parent.transform().setPosition({0, 0, 0});
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-3);
}

// A body put somewhere through its Rigidbody is met there by the next cast, before any step.
TEST_F(Casts, SeeABodyMovedThroughItsRigidbodyAtOnce) {
    auto& box = boxAt("box", {0, 0, 5});
    auto& body = box.gameObject().addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    RaycastHit hit;
    body.setPosition({0, 0, 20});
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);
    body.setPosition({0, 0, 30});
    body.setPosition({0, 0, 40});  // moved twice before the cast
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 39, 1e-3);
    // The step must keep the place set through the body and not bring back an older one from the
    // transform.
    steps(1);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 39, 1e-3);
}

}  // namespace

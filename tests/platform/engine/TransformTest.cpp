/*
 * Checks how transforms turn local placement into world placement and back, through parents,
 * reparenting and rotation. The last test counts world matrix builds to show that a matrix is
 * reused until its transform or a parent changes. Positions and angles are compared with a small
 * tolerance, because rotations leave rounding errors.
 */
#include <cmath>

#include "EngineFixture.h"

namespace {

void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using Transforms = testing_support::EngineTest;

TEST_F(Transforms, WorldPlacementComposesThroughTheParentChain) {
    auto& parent = engine.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = engine.createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is doubled by the scale, turned to (2, 0, 0) and added to the parent's
    // (10, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});  // +z turned 90° about y points along +x
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    child.transform().setPosition({10, 0, 4});
    // The offset from the parent is (0, 0, 4); undoing the turn gives (-4, 0, 0) and undoing the
    // scale halves it.
    expectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsOrResetsTheWorldPlacement) {
    auto& a = engine.createObject("a");
    a.transform().setPosition({5, 0, 0});
    auto& b = engine.createObject("b");
    b.transform().setPosition({1, 1, 1});

    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 1, 1});
    // The world position stays, so the local one becomes (1, 1, 1) minus (5, 0, 0).
    expectNear(b.transform().localPosition(), {-4, 1, 1});

    auto& c = engine.createObject("c");
    c.transform().setLocalPosition({1, 0, 0});
    // With false the local values stay instead: (1, 0, 0) now counts from a, which puts c at (6,
    // 0, 0).
    c.transform().setParent(&a.transform(), false);
    expectNear(c.transform().position(), {6, 0, 0});

    EXPECT_EQ(a.transform().childCount(), 2);
    EXPECT_EQ(c.transform().siblingIndex(), 1);
    c.transform().setSiblingIndex(0);
    EXPECT_EQ(a.transform().child(0), &c.transform());

    a.transform().setParent(&c.transform());  // a cycle is refused
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(Transforms, LookAtAndEulerAnglesRoundTrip) {
    auto& o = engine.createObject("o");
    o.transform().lookAt({0, 0, -5});
    expectNear(o.transform().forward(), {0, 0, -1});
    o.transform().setEulerAngles({10, 20, 30});
    expectNear(o.transform().eulerAngles(), {10, 20, 30});
    // Whatever the rotation, an object's forward direction is +z in its own space.
    expectNear(o.transform().inverseTransformDirection(o.transform().forward()), {0, 0, 1});
}

// A transform keeps its world matrix until it or a parent changes; a change rebuilds its subtree
// only, and a reparented child follows its new parent.
TEST_F(Transforms, WorldMatricesAreKeptUntilTheTransformOrAParentChanges) {
    auto& root = engine.createObject("root");
    auto& arm = engine.createObject("arm", &root.transform());
    auto& hand = engine.createObject("hand", &arm.transform());
    auto& other = engine.createObject("other");
    arm.transform().setLocalPosition({0, 2, 0});
    arm.transform().setLocalEulerAngles({0, 90, 0});
    hand.transform().setLocalPosition({0, 0, 1});
    other.transform().setPosition({0, 0, 50});
    auto handAt = [&] { return hand.transform().localToWorldMatrix().transformPoint({}); };
    auto builds = [] { return engine::Transform::worldMatrixBuilds(); };

    expectNear(handAt(), hand.transform().position());
    expectNear(other.transform().localToWorldMatrix().transformPoint({}), {0, 0, 50});
    // Taken after the reads above have brought the matrices up to date. The counter is shared by
    // all transforms, so only differences from this value mean anything.
    const auto settled = builds();
    handAt();
    other.transform().localToWorldMatrix();
    EXPECT_EQ(builds(), settled);  // nothing changed, nothing built

    root.transform().setPosition({10, 0, 0});
    root.transform().setLocalScale({2, 2, 2});  // a second change of a stale transform
    // The arm's height of 2 is doubled and moved to (10, 4, 0); the hand's offset, turned to +x
    // and doubled, adds (2, 0, 0).
    expectNear(handAt(), {12, 4, 0});
    other.transform().localToWorldMatrix();
    // Root changed twice but was built once, as building waits until a matrix is read.
    EXPECT_EQ(builds(), settled + 3);  // root, arm and hand; the other object kept its matrix

    hand.transform().setParent(&other.transform());
    expectNear(handAt(), {12, 4, 0});  // kept its world placement
    other.transform().setPosition({0, 0, 60});
    // The new parent moved from z 50 to 60, and the hand follows by the same 10.
    expectNear(handAt(), {12, 4, 10});
    root.transform().setPosition({-10, 0, 0});
    expectNear(handAt(), {12, 4, 10});  // no longer under the old parent
}

}  // namespace

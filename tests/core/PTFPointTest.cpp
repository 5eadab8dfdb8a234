/*
 * Checks that a curve point stores its world position and rotation when it wakes and keeps them
 * when its parent moves later. The fixture hangs the point below a turned parent, so that a local
 * placement mistaken for a world one would show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "MathMatchers.h"
#include "core/PTFPoint.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The absolute value makes a quaternion and its negative count as the same rotation.
float RotationDot(Quat a, Quat b) { return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); }

class PTFPointTest : public testing_support::EngineTest {
protected:
    // A curve object turned a quarter round the up axis, its point one unit ahead of it.
    engine::GameObject& curve = engine.createObject("curve");
    // Must follow the curve, whose transform its initialiser uses.
    engine::GameObject& point = engine.createObject("point", &curve.transform());

    PTFPointTest() {
        curve.transform().setPosition({10, 0, 0});
        curve.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
        point.transform().setLocalPosition({0, 2, 1});
    }
};

// A quarter turn about the up axis carries local (0, 2, 1) to (1, 2, 0); the curve's position adds
// 10 to x, giving (11, 2, 0).
TEST_F(PTFPointTest, RecordsTheWorldPlacementAtWakeAndKeepsIt) {
    auto& ptf = point.addComponent<PTFPoint>();
    const Vec3 woke = point.transform().position();
    EXPECT_THAT(ptf.position, VectorNear(Vec3(11, 2, 0), 1e-5f));
    EXPECT_NEAR(RotationDot(ptf.rotation, Quat::angleAxis(90, Vec3::up())), 1.0f, 1e-5f);

    curve.transform().setPosition({-5, 0, 3});
    curve.transform().setRotation(Quat::identity());
    frames(2);
    EXPECT_THAT(ptf.position, VectorNear(woke, 1e-6f));
    EXPECT_NEAR(RotationDot(ptf.rotation, Quat::angleAxis(90, Vec3::up())), 1.0f, 1e-5f);
}

// The curve moves before it is activated, so the expected (1, 2, 0) shows that adding the
// component alone records nothing final.
TEST_F(PTFPointTest, APointUnderAnInactiveParentRecordsWhereItStandsWhenActivated) {
    curve.setActive(false);
    auto& ptf = point.addComponent<PTFPoint>();
    curve.transform().setPosition({0, 0, 0});
    curve.setActive(true);
    EXPECT_THAT(ptf.position, VectorNear(Vec3(1, 2, 0), 1e-5f));
}

}  // namespace

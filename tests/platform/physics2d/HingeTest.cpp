/*
 * Checks hinge joints: motors, limits, springs, movable anchors and connections between bodies.
 * Most tests hang a wheel on a fixed point and compare the joint's angle with the body's rotation,
 * which have opposite signs because the joint counts clockwise turns as positive. Gravity mostly
 * stays on, so a wheel that keeps its place also shows that its hinge is holding.
 */
#include <algorithm>
#include <cmath>

#include "Physics2DFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class Hinges : public testing_support::Physics2DTest {
protected:
    // A wheel of radius 1 hinged at its centre to the world.
    engine::HingeJoint2D& wheel(Vec2 centre = {}) {
        auto& body = disc("wheel", centre, 1);
        body.setAngularDrag(0);
        // No connected body is set, so the hinge ties the wheel to the world.
        return body.gameObject().addComponent<engine::HingeJoint2D>();
    }
};

TEST_F(Hinges, APositiveMotorSpeedTurnsTheWheelClockwise) {
    auto& hinge = wheel({1, 1});
    hinge.setUseMotor(true);
    hinge.setMotor({90, 10000});
    // These 50 steps make one second, so a motor at 90 degrees per second turns the wheel by 90.
    steps(50);
    auto& body = *hinge.getComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(body.rotation(), -90, 0.5);
    EXPECT_NEAR(body.angularVelocity(), -90, 0.1);
    EXPECT_NEAR(hinge.jointAngle(), 90, 0.5);
    EXPECT_NEAR(hinge.jointSpeed(), 90, 0.1);
    EXPECT_NEAR(body.transform().position().x, 1, 1e-3);  // held at its hinge against gravity
    EXPECT_NEAR(body.transform().position().y, 1, 1e-3);

    hinge.setMotor({0, 10000});  // a motor at rest holds the wheel still
    steps(5);
    EXPECT_NEAR(body.angularVelocity(), 0, 1e-3);
}

TEST_F(Hinges, LimitsStopTheTurn) {
    auto& hinge = wheel();
    hinge.setUseMotor(true);
    hinge.setMotor({90, 10000});
    hinge.setUseLimits(true);
    hinge.setLimits({0, 45});
    // Unlimited, the motor would reach 90 in this time; it has to stop at 45 and stay there while
    // still being driven.
    steps(50);
    EXPECT_NEAR(hinge.jointAngle(), 45, 0.5);
    EXPECT_NEAR(hinge.getComponent<engine::Rigidbody2D>()->rotation(), -45, 0.5);
}

TEST_F(Hinges, ASpringPullsTheHingeBackToItsTarget) {
    auto& hinge = wheel();
    hinge.setUseSpring(true);
    hinge.setSpring({0, 10, 1000});
    steps(1);
    hinge.transform().setEulerAngles({0, 0, -30});  // pushed 30 degrees clockwise
    steps(1);
    // One step may undo just part of the 30 degrees: the spring pulls gradually and does not snap
    // to its target.
    EXPECT_GT(hinge.jointAngle(), 20);
    steps(50);
    EXPECT_NEAR(hinge.jointAngle(), 0, 0.5);
}

TEST_F(Hinges, PinsOnATurningWheelKnockAPointerThatSwingsBack) {
    physics.setGravity({});
    auto& drive = wheel();
    // The wheel's own disc would overlap the pointer's tip, so it is disabled and contact comes
    // from the pins alone.
    drive.getComponent<engine::CircleCollider2D>()->setEnabled(false);
    for (int i = 0; i < 8; ++i) {
        auto& pin = engine.createObject("pin", &drive.transform());
        float angle = static_cast<float>(i) * engine::kPi / 4;
        pin.transform().setLocalPosition({std::cos(angle), std::sin(angle), 0});
        // The pins have no bodies of their own and turn as part of the wheel.
        pin.addComponent<engine::BoxCollider2D>(Vec2{0.1f, 0.1f});
    }
    auto& pointer = engine.createObject("pointer");
    pointer.transform().setPosition({0, 1.25f, 0});
    pointer.addComponent<engine::BoxCollider2D>(Vec2{0.1f, 0.7f});
    auto& pointerBody = pointer.addComponent<engine::Rigidbody2D>();
    pointerBody.setMass(0.1f);
    auto& pointerHinge = pointer.addComponent<engine::HingeJoint2D>();
    // The pivot is at the pointer's upper end, y = 1.25 + 0.35 = 1.6. The lower end reaches down
    // to 0.9, into the path of the pins at radius 1.
    pointerHinge.setAnchor({0, 0.35f});
    pointerHinge.setUseSpring(true);
    pointerHinge.setSpring({0, 10, 5});

    drive.setUseMotor(true);
    // With pins 45 degrees apart, 180 degrees per second brings one past every 0.25 s, about eight
    // in the 100 steps below.
    drive.setMotor({180, 10000});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The peak is tracked at every step because the pointer may have swung back by the time
        // the loop ends.
        widest = std::max(widest, std::abs(pointerHinge.jointAngle()));
    }
    EXPECT_GT(widest, 5);
    EXPECT_NEAR(drive.getComponent<engine::Rigidbody2D>()->angularVelocity(), -180, 1);  // pins do not slow it

    drive.gameObject().setActive(false);  // the pins go, nothing holds the pointer aside
    steps(100);
    EXPECT_LT(std::abs(pointerHinge.jointAngle()), 1);
    EXPECT_NEAR(pointer.transform().position().y, 1.25f, 0.01);
}

TEST_F(Hinges, AreMadeAgainWhereTheirAnchorsAreMoved) {
    auto& hinge = wheel();
    auto& body = *hinge.getComponent<engine::Rigidbody2D>();
    body.setKinematic(true);
    hinge.transform().setPosition({0, 3, 0});  // a kinematic wheel goes where its transform is
    steps(2);
    EXPECT_NEAR(body.position().y, 3, 1e-4);

    body.setKinematic(false);
    // With no connected body this anchor is a point in the world. It is moved to where the wheel
    // already is, so the released wheel should stay there.
    hinge.setConnectedAnchor({0, 3});
    steps(50);
    EXPECT_NEAR(hinge.transform().position().y, 3, 1e-3);  // hangs at its new pin
    hinge.setConnectedAnchor({2, 3});
    // The wheel has to be drawn 2 units sideways to the new anchor, hence the longer run and the
    // looser tolerance.
    steps(100);
    EXPECT_NEAR(hinge.transform().position().x, 2, 0.05);
}

TEST_F(Hinges, ConnectBodiesAndLetGoWhenTheOtherBodyIsDestroyed) {
    auto& anchorBody = disc("anchor", {0, 0});
    anchorBody.setKinematic(true);
    auto& hinge = wheel({0, -2});
    hinge.setConnectedBody(&anchorBody);
    hinge.setConnectedAnchor({0, -2});  // in the anchor body's local space
    steps(50);
    EXPECT_NEAR(hinge.transform().position().y, -2, 1e-3);

    engine.destroy(anchorBody.gameObject());
    steps(20);
    // Falling freely for 20 steps covers about 0.8, enough to pass -2.5 from -2.
    EXPECT_LT(hinge.transform().position().y, -2.5f);  // no longer pinned to anything
}

}  // namespace

/*
 * Fixes the conventions for rotations: angles in degrees, the right factor of a product applied
 * first, and forward as +z. Results are mostly judged by how they turn vectors or by comparison
 * with a rotation built from an angle and axis. Inputs that leave no axis or direction to work
 * with, such as the identity, equal ends or a zero vector, have to give a defined result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "MathMatchers.h"
#include "core/math/QRTQuaternion.h"

using QRT::Math::QRTAngleAxis;
using QRT::Math::QRTQuaternion;
using QRT::Math::QRTVector3;

TEST(QRTQuaternion, AngleAxisUsesDegreesAndNormalisesTheAxis) {
    // The axis has length 5, so it must be normalised first. The components then use half the
    // angle: sin 45 for y and cos 45 for w, both sqrt(0.5).
    QRTQuaternion q = QRTQuaternion::AngleAxis(90.0f, {0, 5, 0});
    float h = std::sqrt(0.5f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, h, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.w, h, 1e-6f);
    // Turning about +y takes +x to -z and +z to +x.
    EXPECT_THAT(q * QRTVector3::right, VectorNear(QRTVector3::back, 1e-6f));
    EXPECT_THAT(q * QRTVector3::forward, VectorNear(QRTVector3::right, 1e-6f));
}

TEST(QRTQuaternion, ProductAppliesTheRightFactorFirst) {
    QRTQuaternion aboutY = QRTQuaternion::AngleAxis(90.0f, QRTVector3::up);
    QRTQuaternion aboutX = QRTQuaternion::AngleAxis(90.0f, QRTVector3::right);
    QRTVector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_THAT((aboutY * aboutX) * v, VectorNear(aboutY * (aboutX * v), 1e-5f));
    // Different order, different result: forward goes down about x, then stays.
    EXPECT_THAT((aboutY * aboutX) * QRTVector3::forward, VectorNear(QRTVector3::down, 1e-6f));
    // Here the turn about y comes first and takes forward to +x, which the turn about x leaves in
    // place.
    EXPECT_THAT((aboutX * aboutY) * QRTVector3::forward, VectorNear(QRTVector3::right, 1e-6f));
}

TEST(QRTQuaternion, InverseUndoesTheRotation) {
    QRTQuaternion q = QRTQuaternion::AngleAxis(73.0f, {1, 2, -0.5f});
    QRTVector3 v(4, -1, 2);
    EXPECT_THAT(q.inverse() * (q * v), VectorNear(v, 1e-5f));
    EXPECT_THAT(q * q.inverse(), RotationNear(QRTQuaternion::identity, 1e-6f));
    // With length 3, the conjugate has to be divided by the squared length 9, leaving a third of
    // the unit inverse. Multiplying by 3 brings that back to q.inverse(); conjugating alone would
    // leave it 9 times too large.
    QRTQuaternion scaled = q * 3.0f;
    scaled.Invert();
    EXPECT_THAT(scaled * 3.0f, RotationNear(q.inverse(), 1e-6f));
}

TEST(QRTQuaternion, AngleAxisReadsBack) {
    QRTAngleAxis r = QRTQuaternion::AngleAxis(120.0f, {0, 0, 2}).angleAxis();
    EXPECT_NEAR(r.angle, 120.0f, 1e-3f);
    EXPECT_THAT(r.axis, VectorNear(QRTVector3::forward, 1e-6f));
    // Without a turn there is no axis to read, since its sine part is 0. The fixed answer is angle
    // 0 about right instead of a division by zero.
    EXPECT_EQ(QRTQuaternion::identity.angleAxis(), QRTAngleAxis(0.0f, QRTVector3::right));
    EXPECT_EQ(QRTAngleAxis(30.0f, 1, 0, 0.5f).ToString(), "(1, 0, 0.5, 30)");
}

TEST(QRTQuaternion, SlerpTakesTheShorterArc) {
    QRTQuaternion a = QRTQuaternion::AngleAxis(10.0f, QRTVector3::up);
    QRTQuaternion b = QRTQuaternion::AngleAxis(100.0f, QRTVector3::up);
    EXPECT_THAT(QRTQuaternion::Slerp(a, b, 0.0f), RotationNear(a, 1e-6f));
    EXPECT_THAT(QRTQuaternion::Slerp(a, b, 1.0f), RotationNear(b, 1e-6f));
    // Halfway along the 90 degrees from 10 to 100: 10 + 45 = 55.
    const QRTQuaternion halfway = QRTQuaternion::AngleAxis(55.0f, QRTVector3::up);
    EXPECT_THAT(QRTQuaternion::Slerp(a, b, 0.5f), RotationNear(halfway, 1e-6f));
    // -b is b; the way from a still goes through 55 degrees.
    EXPECT_THAT(QRTQuaternion::Slerp(a, -b, 0.5f), RotationNear(halfway, 1e-6f));
    // Equal ends have an angle of 0 between them, and the usual slerp weights divide by its sine.
    // This case has to come back as a without that division.
    EXPECT_THAT(QRTQuaternion::Slerp(a, a, 0.3f), RotationNear(a, 1e-6f));
}

TEST(QRTQuaternion, LookRotationPointsForwardAndKeepsUp) {
    QRTQuaternion q = QRTQuaternion::LookRotation({1, 0, 1});
    EXPECT_THAT(q * QRTVector3::forward, VectorNear(QRTVector3(1, 0, 1).normalized(), 1e-6f));
    EXPECT_THAT(q * QRTVector3::up, VectorNear(QRTVector3::up, 1e-6f));

    // Looking upwards tilts the up axis too, so the test checks right instead, which stays level.
    QRTQuaternion tilted = QRTQuaternion::LookRotation({0, 0.5f, 1});
    EXPECT_THAT(tilted * QRTVector3::forward, VectorNear(QRTVector3(0, 0.5f, 1).normalized(), 1e-6f));
    EXPECT_THAT(tilted * QRTVector3::right, VectorNear(QRTVector3::right, 1e-6f));

    // Forward along up: still points forward, with some perpendicular up.
    QRTQuaternion straightUp = QRTQuaternion::LookRotation({0, 2, 0});
    EXPECT_THAT(straightUp * QRTVector3::forward, VectorNear(QRTVector3::up, 1e-6f));
    EXPECT_NEAR(QRTVector3::Dot(straightUp * QRTVector3::up, QRTVector3::up), 0.0f, 1e-6f);
    // A zero vector names no direction and yields the identity.
    EXPECT_EQ(QRTQuaternion::LookRotation(QRTVector3::zero), QRTQuaternion::identity);
}

TEST(QRTQuaternion, IntegrateTurnsByAngularVelocityTimesTime) {
    QRTQuaternion start = QRTQuaternion::AngleAxis(30.0f, QRTVector3::right);
    // Angular velocity is in radians per second: pi * 0.5 = pi / 2, or 90 degrees. The expected
    // value has this turn on the left of start, so it acts about the fixed y axis and not about
    // the axis start has already tilted.
    QRTQuaternion turned = QRTQuaternion::Integrate(start, {0, 3.14159265f, 0}, 0.5f);  // half a turn a second
    EXPECT_THAT(turned, RotationNear(QRTQuaternion::AngleAxis(90.0f, QRTVector3::up) * start, 1e-6f));
    // Zero velocity has no axis to normalise; start must come back exactly.
    EXPECT_EQ(QRTQuaternion::Integrate(start, QRTVector3::zero, 1.0f), start);
}

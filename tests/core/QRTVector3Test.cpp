/*
 * Covers vector length, products and angles, turning, random directions and the text form. The
 * cases lean towards the edges: vectors too short to normalise, parallel vectors, and a dot
 * product that rounds past 1. RandomDirection is tested first with scripted draws to reach the rim
 * of the cone, then with a fixed seed over many directions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "MathMatchers.h"
#include "ScriptedRandom.h"
#include "core/MersenneRandomGenerator.h"
#include "core/math/QRTVector3.h"

using QRT::Math::QRTVector3;

TEST(QRTVector3, NormalizeScalesToUnitLengthOrLeavesTinyVectorsAlone) {
    struct Case {
        QRTVector3 input;
        float length;
        QRTVector3 result;
    };
    // Normalize changes the vector and returns its former length. Below Epsilon it returns 0 and
    // keeps the vector, so 0 tells the caller that there is no unit vector to use.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, 5.0f, {0.6f, 0.0f, 0.8f}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{0.000009f, 0.0f, 0.0f}, 0.0f, {0.000009f, 0.0f, 0.0f}},  // shorter than Epsilon
        {{0.00002f, 0.0f, 0.0f}, 0.00002f, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        QRTVector3 v = c.input;
        EXPECT_NEAR(v.Normalize(), c.length, 1e-9f) << c.input;
        EXPECT_THAT(v, VectorNear(c.result, 1e-6f)) << c.input;
        EXPECT_THAT(c.input.normalized(), VectorNear(c.result, 1e-6f)) << c.input;
    }
}

TEST(QRTVector3, CrossFollowsTheAxesAndAngleIsInDegrees) {
    EXPECT_EQ(QRTVector3::Cross(QRTVector3::up, QRTVector3::forward), QRTVector3::right);
    EXPECT_EQ(QRTVector3::Cross(QRTVector3::right, QRTVector3::up), QRTVector3::forward);
    // By components: 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6, 1 * 5 - 2 * 4 = -3.
    EXPECT_EQ(QRTVector3::Cross({1, 2, 3}, {4, 5, 6}), QRTVector3(-3, 6, -3));

    EXPECT_NEAR(QRTVector3::Angle({2, 0, 0}, {0, 0, 5}), 90.0f, 1e-4f);
    EXPECT_NEAR(QRTVector3::Angle({1, 1, 0}, {1, 0, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(QRTVector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
    // The dot of a unit vector with itself can round past 1.
    QRTVector3 v(0.3f, 0.7f, 0.1f);
    EXPECT_FALSE(std::isnan(QRTVector3::Angle(v, v)));
    // The tolerance is wide because the arc cosine is steep near 1: an error of 1e-7 in the dot
    // already gives about 0.026 degrees.
    EXPECT_NEAR(QRTVector3::Angle(v, v), 0.0f, 0.05f);
}

TEST(QRTVector3, RotateTurnsTheFractionOfTheAngleBetween) {
    // Half of 90 degrees at the first vector's length of 2: each component is 2 * sqrt(0.5) =
    // sqrt(2). The length of the second vector plays no part.
    EXPECT_THAT(QRTVector3::Rotate({2, 0, 0}, {0, 0, 1}, 0.5f),
                VectorNear(QRTVector3(std::sqrt(2.0f), 0, std::sqrt(2.0f)), 1e-5f));
    EXPECT_THAT(QRTVector3::Rotate({1, 0, 0}, {0, 1, 0}, 1.0f), VectorNear(QRTVector3(0, 1, 0), 1e-6f));
    // Parallel vectors have no angle to turn through and no axis from their cross product, so the
    // first comes back as it is.
    EXPECT_EQ(QRTVector3::Rotate({1, 0, 0}, {3, 0, 0}, 0.5f), QRTVector3(1, 0, 0));
}

TEST(QRTVector3, RandomDirectionStaysInsideTheCone) {
    ScriptedRandom edge;
    edge.values = {0.999999f, 0.25f};  // the widest deviation the cone allows
    // The given direction has length 3, yet the result must have length 1.
    QRTVector3 widest = QRTVector3::RandomDirection({0, 0, 3}, 30.0f, edge);
    EXPECT_NEAR(widest.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(QRTVector3::Angle(widest, QRTVector3::forward), 30.0f, 0.05f);

    QRT::Core::MersenneRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QRTVector3 d = QRTVector3::RandomDirection({1, 1, 0}, 10.0f, random);
        // The extra 0.01 degrees allows for rounding at the rim; ASSERT stops at the first stray
        // direction.
        ASSERT_LE(QRTVector3::Angle(d, {1, 1, 0}), 10.01f) << d;
    }
}

TEST(QRTVector3, TextFormReadsBack) {
    QRTVector3 v(1.5f, -0.1f, 3e-7f);
    EXPECT_EQ(QRTVector3(1.5f, -2, 0).ToString(), "(1.5, -2, 0)");
    // Exact equality, so ToString has to write enough digits to restore each float, even 3e-7.
    EXPECT_EQ(QRTVector3::Parse(v.ToString()), v);
    EXPECT_EQ(QRTVector3::Parse(" 1, 2.25 ,-3 "), QRTVector3(1, 2.25f, -3));

    // Parentheses may be left out, as in the line above, but an opening one needs its partner.
    // Empty parts, trailing characters and a wrong number of values are refused as well.
    for (const char* bad : {"", "(1, 2)", "(1, 2, 3, 4)", "(1, 2, 3", "1,,3", "(a, 2, 3)", "1,2,3x"})
        EXPECT_EQ(QRTVector3::Parse(bad), std::nullopt) << bad;
}

#include <gtest/gtest.h>

#include "core/math/QRTCurve.h"

using QRT::Math::QRTCurve;

TEST(QRTCurve, HermiteBetweenKeysAndHeldOutside) {
    // Keys given out of order; flat tangents make each segment a smoothstep.
    const QRTCurve curve({{2, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 10 * 0.15625f);  // 3s^2 - 2s^3 at s = 0.25
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 10.0f);
    EXPECT_FLOAT_EQ(QRTCurve().Evaluate(1), 0.0f);
}

TEST(QRTCurve, TangentsFollowTheSlope) {
    // Tangents equal to the segment's slope reproduce the straight line.
    QRTCurve line({{0, 1, 3, 3}, {2, 7, 3, 3}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);

    QRTCurve bend({{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 2, 0, 0}, {3, 9, 0, 0}});
    bend.SmoothTangents(0);
    bend.SmoothTangents(1);
    bend.SmoothTangents(3);  // shares its time with the key before it: slope 0, no division by zero
    EXPECT_FLOAT_EQ(bend.keys()[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(bend.keys()[1].inTangent, 1.0f);  // mean of 2 and 0
    EXPECT_FLOAT_EQ(bend.keys()[1].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(bend.keys()[3].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(bend.Evaluate(3), 9.0f);
}

/*
 * Checks the speed conversion factors and the tangents that CreateCurve gives three keys under
 * each smoothing mode.
 */
#include <gtest/gtest.h>

#include "game/vehicle/VehicleUtils.h"

using QRT::Math::QRTCurve;
using Smooth = VehicleUtils::CurveSmooth;

TEST(VehicleUtils, UnitConstants) {
    EXPECT_FLOAT_EQ(100 * VehicleUtils::ToMetersPerSecs, 27.777779f);
    EXPECT_FLOAT_EQ(VehicleUtils::ToKmh * VehicleUtils::ToMetersPerSecs, 1.0f);
}

TEST(VehicleUtils, CreateCurveSetsTangentsBySmoothing) {
    const std::vector<QRTCurve::Key> keys{{0, 0, 5, 5}, {1, 2, 5, 5}, {3, 2, 5, 5}};
    struct Case {
        Smooth smooth;
        std::vector<std::pair<float, float>> tangents;  // in and out, by key
        float valueAtHalf;
    };
    // The segments between the keys have slopes 2 and 0. Linear takes the slope on each side of a
    // key, and Auto gives the middle key their mean, 1. Halfway along the first segment the value
    // is 1 + (out - in) / 8, with the tangents at its two ends: Auto gives 1 + (2 - 1) / 8 =
    // 1.125, while equal tangents give 1.
    const Case cases[] = {
        {Smooth::Free, {{5, 5}, {5, 5}, {5, 5}}, 1.0f},
        {Smooth::Linear, {{2, 2}, {2, 0}, {0, 5}}, 1.0f},  // the last out-tangent is left as given
        {Smooth::Auto, {{2, 2}, {1, 1}, {0, 0}}, 1.125f},
    };
    for (const Case& c : cases) {
        const QRTCurve curve = VehicleUtils::CreateCurve(keys, c.smooth);
        SCOPED_TRACE(static_cast<int>(c.smooth));
        ASSERT_EQ(curve.keys().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(curve.keys()[i].inTangent, c.tangents[i].first) << i;
            EXPECT_FLOAT_EQ(curve.keys()[i].outTangent, c.tangents[i].second) << i;
        }
        EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), c.valueAtHalf);
        EXPECT_FLOAT_EQ(curve.Evaluate(3), 2.0f);
    }
}

/*
 * Checks the easing functions, which take elapsed time, start value, change and duration in that
 * order. A table pairs each function with the fraction of the change it has covered at half the
 * duration, and one loop puts the whole table through start, midpoint and end. The later tests
 * cover what those three points can't tell apart: the inside of the OutIn halves, exact end
 * values, and times past the duration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/QRTEasing.h"

namespace E = QRT::Math::QRTEasing;

namespace {

struct Curve {
    const char* name;
    E::EaseFunction ease;
    float half;  // value at t = d / 2 for b = 0, c = 1
};

// Hand values at the midpoint from the equations; OutIn curves all pass b + c / 2 there.
const float kSineIn = 1.0f - std::sqrt(0.5f);
// Quarter circle 1 - sqrt(1 - t^2) at t = 0.5, about 0.134.
const float kCircIn = 1.0f - std::sqrt(0.75f);
// Each In and Out pair mirrors the other, so its two values add up to 1: 0.25 and 0.75 for Quad,
// -0.015625 and 1.015625 for Elastic. The InOut and OutIn rows all hold 0.5, so the midpoint alone
// can't tell them from each other or from the linear curve.
const Curve kCurves[] = {
    {"None", E::EaseNone, 0.5f},
    {"InQuad", E::EaseInQuad, 0.25f},       {"OutQuad", E::EaseOutQuad, 0.75f},
    {"InOutQuad", E::EaseInOutQuad, 0.5f},  {"OutInQuad", E::EaseOutInQuad, 0.5f},
    {"InCubic", E::EaseInCubic, 0.125f},    {"OutCubic", E::EaseOutCubic, 0.875f},
    {"InOutCubic", E::EaseInOutCubic, 0.5f}, {"OutInCubic", E::EaseOutInCubic, 0.5f},
    {"InQuart", E::EaseInQuart, 0.0625f},   {"OutQuart", E::EaseOutQuart, 0.9375f},
    {"InOutQuart", E::EaseInOutQuart, 0.5f}, {"OutInQuart", E::EaseOutInQuart, 0.5f},
    {"InQuint", E::EaseInQuint, 0.03125f},  {"OutQuint", E::EaseOutQuint, 0.96875f},
    {"InOutQuint", E::EaseInOutQuint, 0.5f}, {"OutInQuint", E::EaseOutInQuint, 0.5f},
    {"InSine", E::EaseInSine, kSineIn},     {"OutSine", E::EaseOutSine, std::sqrt(0.5f)},
    {"InOutSine", E::EaseInOutSine, 0.5f},  {"OutInSine", E::EaseOutInSine, 0.5f},
    {"InExpo", E::EaseInExpo, 0.03125f},    {"OutExpo", E::EaseOutExpo, 0.96875f},
    {"InOutExpo", E::EaseInOutExpo, 0.5f},  {"OutInExpo", E::EaseOutInExpo, 0.5f},
    {"InCirc", E::EaseInCirc, kCircIn},     {"OutCirc", E::EaseOutCirc, std::sqrt(0.75f)},
    {"InOutCirc", E::EaseInOutCirc, 0.5f},  {"OutInCirc", E::EaseOutInCirc, 0.5f},
    {"InElastic", E::EaseInElastic, -0.015625f}, {"OutElastic", E::EaseOutElastic, 1.015625f},
    {"InOutElastic", E::EaseInOutElastic, 0.5f}, {"OutInElastic", E::EaseOutInElastic, 0.5f},
    {"InBack", E::EaseInBack, -0.0876975f}, {"OutBack", E::EaseOutBack, 1.0876975f},
    {"InOutBack", E::EaseInOutBack, 0.5f},  {"OutInBack", E::EaseOutInBack, 0.5f},
    {"InBounce", E::EaseInBounce, 0.234375f}, {"OutBounce", E::EaseOutBounce, 0.765625f},
    {"InOutBounce", E::EaseInOutBounce, 0.5f}, {"OutInBounce", E::EaseOutInBounce, 0.5f},
};

}  // namespace

TEST(QRTEasing, EveryCurveStartsAtBEndsAtBPlusCAndPassesItsMidpoint) {
    // A falling change and a duration other than 1 expose a function that ignores b, c or d.
    // InQuad, for example, has to pass 2 - 3 * 0.25 = 1.25 at t = 0.4 and end at -1.
    const float b = 2.0f, c = -3.0f, d = 0.8f;
    for (const auto& curve : kCurves) {
        EXPECT_NEAR(curve.ease(0.0f, b, c, d), b, 1e-5f) << curve.name;
        EXPECT_NEAR(curve.ease(d / 2.0f, b, c, d), b + c * curve.half, 1e-5f) << curve.name;
        EXPECT_NEAR(curve.ease(d, b, c, d), b + c, 1e-5f) << curve.name;
    }
}

TEST(QRTEasing, OutInRunsTheOutCurveThenTheInCurveOverHalves) {
    const float b = 1.0f, c = 4.0f, d = 2.0f;
    // Each half lasts 1 and covers 2 of the change. t = 0.5 is the middle of the Out half, 1 + 2 *
    // 0.875 = 2.75, and t = 1.5 the middle of the In half, 3 + 2 * 0.125 = 3.25.
    EXPECT_NEAR(E::EaseOutInCubic(0.5f, b, c, d), b + c / 2.0f * 0.875f, 1e-5f);
    EXPECT_NEAR(E::EaseOutInCubic(1.5f, b, c, d), b + c / 2.0f + c / 2.0f * 0.125f, 1e-5f);
    EXPECT_NEAR(E::EaseOutInBounce(0.5f, b, c, d), b + c / 2.0f * 0.765625f, 1e-5f);
}

TEST(QRTEasing, TheGamesCurvesAtTheirEdges) {
    // Compared exactly: the elastic curve has to return b and b + c themselves at its ends, with
    // no residue from the oscillation.
    EXPECT_EQ(E::EaseOutElastic(0.0f, 2.0f, 3.0f, 0.5f), 2.0f);
    EXPECT_EQ(E::EaseOutElastic(0.5f, 2.0f, 3.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(E::EaseOutBounce(0.5f, 2.0f, 3.0f, 0.5f), 5.0f);
    // A quarter of the way in, the first half gives 2 * 0.25^2 = 0.125 of the change, so 1 of 8.
    // Three quarters in is the mirror image, 8 - 1 = 7.
    EXPECT_NEAR(E::EaseInOutQuad(0.25f, 0.0f, 8.0f, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(E::EaseInOutQuad(0.75f, 0.0f, 8.0f, 1.0f), 7.0f, 1e-6f);
    // Not clamped: the linear curve runs on past d.
    EXPECT_NEAR(E::EaseNone(6.0f, 1.0f, -0.9f, 5.0f), 1.0f - 0.9f * 1.2f, 1e-6f);
}

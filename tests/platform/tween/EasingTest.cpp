/*
 * Checks the easing curves as pure functions from time to progress, with no engine running. Two
 * tests sweep a shared table for properties that hold across curves: fixed ends, clamped input and
 * symmetry. The third pins single values that can be worked out by hand, and the curves that leave
 * the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace {

using engine::tween::Ease;
using engine::tween::ease;

// The order matters: Linear first, then ten families of three, which the symmetry test reaches by
// index. A curve added out of step would pair the wrong functions there.
constexpr Ease kEveryCurve[] = {
    Ease::Linear,       Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,   Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease curve : kEveryCurve) {
        SCOPED_TRACE(static_cast<int>(curve));
        EXPECT_NEAR(ease(curve, 0), 0, 1e-6);
        EXPECT_NEAR(ease(curve, 1), 1, 1e-6);
        EXPECT_EQ(ease(curve, -2), ease(curve, 0));
        EXPECT_EQ(ease(curve, 3), ease(curve, 1));
    }
}

TEST(Easing, OutMirrorsInAndInOutPassesTheMiddle) {
    // From Linear on, each family is in, out, in-out.
    for (int family = 1; family < static_cast<int>(std::size(kEveryCurve)); family += 3) {
        Ease in = kEveryCurve[family], out = kEveryCurve[family + 1], inOut = kEveryCurve[family + 2];
        SCOPED_TRACE(family);
        // The out curve is the in curve turned by half a turn: for quad at 0.3, 1 - 0.7 * 0.7 =
        // 0.51.
        for (float t : {0.1f, 0.3f, 0.7f}) EXPECT_NEAR(ease(out, t), 1 - ease(in, 1 - t), 1e-5);
        EXPECT_NEAR(ease(inOut, 0.5f), 0.5f, 1e-5);
        // Points equally far from the middle must add up to 1, which checks that the two halves
        // match.
        EXPECT_NEAR(ease(inOut, 0.25f) + ease(inOut, 0.75f), 1, 1e-5);
    }
}

TEST(Easing, KnownValuesAndOvershoots) {
    EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ease(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ease(Ease::InCubic, 0.5f), 0.125f);
    // The first half is 16 * t^5, so 0.25 gives 16 / 1024 = 0.015625.
    EXPECT_NEAR(ease(Ease::InOutQuint, 0.25f), 0.015625f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutSine, 0.5f), 0.7071068f, 1e-6);
    // 2^(10 * 0.5 - 10) is 2^-5, or 0.03125.
    EXPECT_NEAR(ease(Ease::InExpo, 0.5f), 0.03125f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutCirc, 0.5f), 0.8660254f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutBounce, 0.5f), 0.765625f, 1e-6);
    EXPECT_NEAR(ease(Ease::InBack, 0.5f), -0.0876975f, 1e-6);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0);      // pulls back first
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1);     // overshoots before settling
    EXPECT_GT(ease(Ease::OutElastic, 0.1f), 1);  // springs past the end
    EXPECT_LT(ease(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(ease(Ease::InOutElastic, 0.6f), 1);
}

}  // namespace

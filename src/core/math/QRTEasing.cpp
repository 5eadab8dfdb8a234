/*
 * Computes easing curves that start at b when t is 0 and arrive at b + c when t reaches d, up to
 * rounding. Each family has an In form that starts gently, an Out form that ends gently, and InOut
 * and OutIn forms that join two half-size curves at the midpoint. Nothing is clamped, so t is
 * expected between 0 and d, and d must not be 0. The functions share no state and can be called in
 * any order.
 */
#include "core/math/QRTEasing.h"

#include "core/math/QRTMath.h"

namespace QRT::Math::QRTEasing {
namespace {

constexpr float kHalfPi = QRTMath::PI / 2.0f;
constexpr float kTwoPi = QRTMath::PI * 2.0f;
// Penner's default overshoot for the Back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

// Runs each half at double speed over half the change. With b = 0, c = 10 and d = 2, t = 0.5 calls
// Out(1, 0, 5, 2) and t = 1.5 calls In(1, 5, 5, 2), so both halves meet at 5.
template <EaseFunction Out, EaseFunction In>
float OutIn(float t, float b, float c, float d) {
    if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

float EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float EaseInQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float EaseOutQuad(float t, float b, float c, float d) {
    t /= d;
    // With t now from 0 to 1, the factor -t * (t - 2) rises from 0 to 1 and is already 0.75 at
    // half time.
    return -c * t * (t - 2.0f) + b;
}

float EaseInOutQuad(float t, float b, float c, float d) {
    // Dividing by half the duration makes t run from 0 to 2, with the switch between halves at 1.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    return -c / 2.0f * ((t - 1.0f) * (t - 3.0f) - 1.0f) + b;
}

float EaseOutInQuad(float t, float b, float c, float d) { return OutIn<EaseOutQuad, EaseInQuad>(t, b, c, d); }

float EaseInCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}

float EaseOutCubic(float t, float b, float c, float d) {
    // Shifts t to the range -1 to 0, so the cube climbs from -1 to 0 and the added 1 brings the
    // result to 0 to 1.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}

float EaseInOutCubic(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    // The second half has t from 1 to 2, shifted here to -1 to 0. At three quarters of the time t
    // is -0.5, giving (-0.125 + 2) / 2 = 0.9375 of c.
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float EaseOutInCubic(float t, float b, float c, float d) { return OutIn<EaseOutCubic, EaseInCubic>(t, b, c, d); }

float EaseInQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}

float EaseOutQuart(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of t, so the curve is turned over with -c, unlike in the cubic
    // and quintic forms.
    return -c * (t * t * t * t - 1.0f) + b;
}

float EaseInOutQuart(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float EaseOutInQuart(float t, float b, float c, float d) { return OutIn<EaseOutQuart, EaseInQuart>(t, b, c, d); }

float EaseInQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

float EaseOutQuint(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}

float EaseInOutQuint(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float EaseOutInQuint(float t, float b, float c, float d) { return OutIn<EaseOutQuint, EaseInQuint>(t, b, c, d); }

float EaseInSine(float t, float b, float c, float d) { return -c * QRTMath::Cos(t / d * kHalfPi) + c + b; }

float EaseOutSine(float t, float b, float c, float d) { return c * QRTMath::Sin(t / d * kHalfPi) + b; }

float EaseInOutSine(float t, float b, float c, float d) {
    return -c / 2.0f * (QRTMath::Cos(QRTMath::PI * t / d) - 1.0f) + b;
}

float EaseOutInSine(float t, float b, float c, float d) { return OutIn<EaseOutSine, EaseInSine>(t, b, c, d); }

float EaseInExpo(float t, float b, float c, float d) {
    // The power never reaches 0: at t = 0 it would still leave c / 1024, so the start is returned
    // exactly.
    if (t == 0.0f) return b;
    return c * QRTMath::Pow(2.0f, 10.0f * (t / d - 1.0f)) + b;
}

float EaseOutExpo(float t, float b, float c, float d) {
    // Likewise, the formula would stop c / 1024 short of the end.
    if (t == d) return b + c;
    return c * (-QRTMath::Pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}

float EaseInOutExpo(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * QRTMath::Pow(2.0f, 10.0f * (t - 1.0f)) + b;
    return c / 2.0f * (-QRTMath::Pow(2.0f, -10.0f * (t - 1.0f)) + 2.0f) + b;
}

float EaseOutInExpo(float t, float b, float c, float d) { return OutIn<EaseOutExpo, EaseInExpo>(t, b, c, d); }

float EaseInCirc(float t, float b, float c, float d) {
    t /= d;
    // The root needs t between -1 and 1, and beyond that its argument is negative. At t = 0.6 the
    // curve has covered 1 - 0.8 = 0.2 of c.
    return -c * (QRTMath::Sqrt(1.0f - t * t) - 1.0f) + b;
}

float EaseOutCirc(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * QRTMath::Sqrt(1.0f - t * t) + b;
}

float EaseInOutCirc(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (QRTMath::Sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (QRTMath::Sqrt(1.0f - t * t) + 1.0f) + b;
}

float EaseOutInCirc(float t, float b, float c, float d) { return OutIn<EaseOutCirc, EaseInCirc>(t, b, c, d); }

// The Elastic curves use Penner's defaults: amplitude c, period 0.3 d (0.45 d for InOut), phase a quarter period.
float EaseInElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    float p = d * 0.3f;
    float s = p / 4.0f;
    t -= 1.0f;
    // At the end t is 0 and the quarter-period shift makes the sine -1, so the formula itself
    // arrives at b + c. At the start a small remnant of the swing is left, which the early return
    // removes.
    return -(c * QRTMath::Pow(2.0f, 10.0f * t) * QRTMath::Sin((t * d - s) * kTwoPi / p)) + b;
}

float EaseOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    float p = d * 0.3f;
    float s = p / 4.0f;
    return c * QRTMath::Pow(2.0f, -10.0f * t) * QRTMath::Sin((t * d - s) * kTwoPi / p) + c + b;
}

float EaseInOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    // The end is 2 here, as t was divided by half the duration.
    if (t == 2.0f) return b + c;
    float p = d * (0.3f * 1.5f);
    float s = p / 4.0f;
    // Puts the midpoint at 0, where the sine is -1 and both branches give half of c.
    t -= 1.0f;
    if (t < 0.0f) return -0.5f * (c * QRTMath::Pow(2.0f, 10.0f * t) * QRTMath::Sin((t * d - s) * kTwoPi / p)) + b;
    return c * QRTMath::Pow(2.0f, -10.0f * t) * QRTMath::Sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}

float EaseOutInElastic(float t, float b, float c, float d) { return OutIn<EaseOutElastic, EaseInElastic>(t, b, c, d); }

float EaseInBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t /= d;
    // The bracket is negative until t reaches s / (s + 1), about 0.63, so the curve first dips
    // below b (for a positive c) before it climbs.
    return c * t * t * ((s + 1.0f) * t - s) + b;
}

float EaseOutBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}

float EaseInOutBack(float t, float b, float c, float d) {
    // Each half covers only half of c, so a larger s is needed to keep the overshoot near 10 % of
    // the whole change.
    const float s = kBackOvershoot * 1.525f;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

float EaseOutInBack(float t, float b, float c, float d) { return OutIn<EaseOutBack, EaseInBack>(t, b, c, d); }

float EaseOutBounce(float t, float b, float c, float d) {
    float u = t / d;
    float value;
    // Four parabolas of equal steepness, 7.5625 being 2.75 squared. The first reaches 1 at u = 1 /
    // 2.75. Each later one is centred on its own span and raised so that it touches 1 at both
    // ends: the second has 0.5 * 0.5 + 0.75 = 1.
    if (u < 1.0f / 2.75f) {
        value = 7.5625f * u * u;
    } else if (u < 2.0f / 2.75f) {
        u -= 1.5f / 2.75f;
        value = 7.5625f * u * u + 0.75f;
    } else if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        value = 7.5625f * u * u + 0.9375f;
    } else {
        u -= 2.625f / 2.75f;
        value = 7.5625f * u * u + 0.984375f;
    }
    return c * value + b;
}

// The Out curve played backwards and turned over. It is asked for with a start of 0 so that b is
// added only once.
float EaseInBounce(float t, float b, float c, float d) { return c - EaseOutBounce(d - t, 0.0f, c, d) + b; }

float EaseInOutBounce(float t, float b, float c, float d) {
    // The start is passed as 0 because the result is halved, which would halve b as well.
    if (t < d / 2.0f) return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float EaseOutInBounce(float t, float b, float c, float d) { return OutIn<EaseOutBounce, EaseInBounce>(t, b, c, d); }

}  // namespace QRT::Math::QRTEasing

#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;                // overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;     // the in-out back curve overshoots a little more
constexpr float kElastic = 2 * kPi / 3;          // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;  // period 0.45

enum class Family { Linear, Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Elastic, Back, Bounce };
enum class Shape { In, Out, InOut };

float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [](float u, float lift) { return n * u * u + lift; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
    return arc(t - 2.625f / d, 0.984375f);
}

// The "in" curve of each family; "out" and "in-out" are derived from it.
float easeIn(Family family, float t) {
    switch (family) {
        case Family::Linear: return t;
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Expo: return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Family::Elastic:
            if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case Family::Back: return (kBack + 1) * t * t * t - kBack * t * t;
        case Family::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

// Penner's in-out back and elastic curves use their own constants rather than joining two halves.
float backInOut(float t) {
    constexpr float c = kBackInOut;
    float u = 2 * t;
    if (t < 0.5f) return u * u * ((c + 1) * u - c) / 2;
    u -= 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float elasticInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = std::sin((20 * t - 11.125f) * kElasticInOut);
    if (t < 0.5f) return -std::pow(2.f, 20 * t - 10) * s / 2;
    return std::pow(2.f, -20 * t + 10) * s / 2 + 1;
}

float easeShaped(Family family, Shape shape, float t) {
    switch (shape) {
        case Shape::In: return easeIn(family, t);
        case Shape::Out: return 1 - easeIn(family, 1 - t);
        case Shape::InOut:
            if (family == Family::Back) return backInOut(t);
            if (family == Family::Elastic) return elasticInOut(t);
            return t < 0.5f ? easeIn(family, 2 * t) / 2 : 1 - easeIn(family, 2 - 2 * t) / 2;
    }
    return t;
}

}  // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (curve == Ease::Linear) return t;
    // After Linear the enumeration runs in threes: in, out, in-out of each family.
    int index = static_cast<int>(curve) - 1;
    auto family = static_cast<Family>(index / 3 + 1);
    auto shape = static_cast<Shape>(index % 3);
    return easeShaped(family, shape, t);
}

}  // namespace engine::tween

#pragma once

#include <cmath>

#include "core/math/QRTRect.h"

namespace QRT::Math {

struct QRTBounds;

// Single-precision float helpers and the constants the math types share.
namespace QRTMath {

inline constexpr float PI = 3.1415927f;
inline constexpr float ToDegrees = 180.0f / PI;
inline constexpr float ToRadians = PI / 180.0f;
inline constexpr float Epsilon = 0.00001f;
inline constexpr float SqrEpsilon = Epsilon * Epsilon;

// How a box or rectangle b lies against a region a.
enum class ClipStatus { Inside = 0, Overlapping = 1, Outside = 2 };

inline float Abs(float x) { return std::fabs(x); }
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Floor(float x) { return std::floor(x); }
inline float Ceil(float x) { return std::ceil(x); }
inline float Frac(float x) { return x - std::floor(x); }
inline float Pow(float x, float p) { return std::pow(x, p); }
inline float Exp(float x) { return std::exp(x); }
inline float Log(float x) { return std::log(x); }
inline float Sqrt(float x) { return std::sqrt(x); }
inline float Sin(float x) { return std::sin(x); }
inline float Cos(float x) { return std::cos(x); }
inline float Tan(float x) { return std::tan(x); }
inline float Asin(float x) { return std::asin(x); }
inline float Acos(float x) { return std::acos(x); }
inline float Atan(float x) { return std::atan(x); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }

// Moves current towards target by at most maxStep.
float RateLimit(float current, float target, float maxStep);

// Same rules as the boxes: a's minimum edges must lie strictly below b's, and touching rectangles intersect.
bool RectContains(const QRTRect& a, const QRTRect& b);
bool RectIntersect(const QRTRect& a, const QRTRect& b);

// Inside when a contains b, Overlapping when they intersect, otherwise Outside.
ClipStatus GetClipStatus(const QRTBounds& a, const QRTBounds& b);
ClipStatus GetClipStatus(const QRTRect& a, const QRTRect& b);

}  // namespace QRTMath
}  // namespace QRT::Math

/*
 * Small scalar and rectangle helpers; the clip queries try containment first, then intersection,
 * so the strongest relation wins.
 */
#include "core/math/QRTMath.h"

#include "core/math/QRTBounds.h"

namespace QRT::Math::QRTMath {

// Clamps the signed difference, so it never overshoots: from 2 towards 10 with maxStep 3 gives 5.
float RateLimit(float current, float target, float maxStep) {
    float step = target - current;
    if (step > maxStep) step = maxStep;
    if (step < -maxStep) step = -maxStep;
    return current + step;
}

// Strict minimum edges mean a rectangle does not contain itself.
bool RectContains(const QRTRect& a, const QRTRect& b) {
    return a.xMin < b.xMin && a.yMin < b.yMin && a.xMax >= b.xMax && a.yMax >= b.yMax;
}

bool RectIntersect(const QRTRect& a, const QRTRect& b) {
    return !(a.xMax < b.xMin || a.yMax < b.yMin || a.xMin > b.xMax || a.yMin > b.yMax);
}

ClipStatus GetClipStatus(const QRTBounds& a, const QRTBounds& b) {
    if (a.Contains(b)) return ClipStatus::Inside;
    if (a.Intersect(b)) return ClipStatus::Overlapping;
    return ClipStatus::Outside;
}

ClipStatus GetClipStatus(const QRTRect& a, const QRTRect& b) {
    if (RectContains(a, b)) return ClipStatus::Inside;
    if (RectIntersect(a, b)) return ClipStatus::Overlapping;
    return ClipStatus::Outside;
}

}  // namespace QRT::Math::QRTMath

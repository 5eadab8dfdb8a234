/*
 * Evaluates a keyed curve by finding the two keys around a time and blending their values and
 * tangents with the cubic Hermite weights. The constructor's sort is what lets Evaluate use a
 * binary search.
 */
#include "core/math/QRTCurve.h"

#include <algorithm>

namespace QRT::Math {

QRTCurve::QRTCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float QRTCurve::Slope(const Key& a, const Key& b) {
    const float run = b.time - a.time;
    return run != 0.0f ? (b.value - a.value) / run : 0.0f;
}

float QRTCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above leave a time strictly between the first and last keys, so next has a
    // key before it and is never the end. Among keys of equal time, a is the last one, so span is
    // above 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void QRTCurve::SmoothTangents(std::size_t index) {
    if (index >= keys_.size()) return;
    Key& key = keys_[index];
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < keys_.size();
    float slope = 0.0f;
    if (hasPrevious && hasNext) {
        // Slopes of 2 before and 4 after give 3.
        slope = 0.5f * (Slope(keys_[index - 1], key) + Slope(key, keys_[index + 1]));
    } else if (hasPrevious) {
        slope = Slope(keys_[index - 1], key);
    } else if (hasNext) {
        slope = Slope(key, keys_[index + 1]);
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

}  // namespace QRT::Math

#pragma once

#include <cstddef>
#include <vector>

namespace QRT::Math {

// A curve through keys in time order: cubic Hermite between neighbouring keys, each segment
// leaving its first key along that key's out-tangent and reaching the next along its in-tangent.
// Before the first key and after the last it holds their values.
class QRTCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving the key
    };

    QRTCurve() = default;
    explicit QRTCurve(std::vector<Key> keys);  // sorted by time, keys of equal time kept in order

    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float time) const;  // 0 without keys

    // Both tangents of the key become the mean slope towards its neighbours (the one slope at the ends).
    void SmoothTangents(std::size_t index);

    // Rise over run from a to b; 0 for keys at the same time.
    static float Slope(const Key& a, const Key& b);

private:
    std::vector<Key> keys_;
};

}  // namespace QRT::Math

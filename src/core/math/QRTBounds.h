#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "core/math/QRTVector3.h"

namespace QRT::Math {

struct QRTMatrix4x4;

// An axis-aligned box from `min` to `max`.
struct QRTBounds {
    QRTVector3 min;
    QRTVector3 max;

    constexpr QRTBounds() = default;
    constexpr QRTBounds(const QRTVector3& center, const QRTVector3& size)
        : min(center - size / 2.0f), max(center + size / 2.0f) {}

    constexpr bool operator==(const QRTBounds&) const = default;

    constexpr QRTVector3 center() const { return (min + max) / 2.0f; }
    constexpr QRTVector3 size() const { return max - min; }
    constexpr QRTVector3 extents() const { return size() / 2.0f; }

    // Empties the box (min at +largest float, max at -largest) so that the next Encapsulate starts it afresh.
    void Reset();
    void Encapsulate(const QRTBounds& box);
    void Encapsulate(const QRTVector3& point) { Encapsulate(point.x, point.y, point.z); }
    void Encapsulate(float x, float y, float z);

    // Corner i takes max on x when bit 0 of i is set, on y for bit 1, on z for bit 2; min otherwise.
    std::array<QRTVector3, 8> GetVertices() const;
    // The box around the eight transformed corners.
    QRTBounds Transform(const QRTMatrix4x4& m) const;

    // Strictly inside on the minimum side, inside or on the face on the maximum side, on every axis:
    // a box does not contain a copy of itself.
    constexpr bool Contains(const QRTBounds& b) const {
        return QRTVector3::LessAll(min, b.min) && QRTVector3::GreaterEqualAll(max, b.max);
    }
    // Boxes that touch intersect.
    constexpr bool Intersect(const QRTBounds& b) const {
        return !QRTVector3::LessAny(max, b.min) && !QRTVector3::GreaterAny(min, b.max);
    }

    // "(min, max)".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const QRTBounds& b);

}  // namespace QRT::Math

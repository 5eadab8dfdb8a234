#pragma once

#include <iosfwd>
#include <string>

#include "core/math/QRTVector3.h"

namespace QRT::Math {

// A rotation of `angle` degrees about `axis`.
struct QRTAngleAxis {
    float angle = 0.0f;
    QRTVector3 axis;

    constexpr QRTAngleAxis() = default;
    constexpr QRTAngleAxis(float angle_, const QRTVector3& axis_) : angle(angle_), axis(axis_) {}
    constexpr QRTAngleAxis(float angle_, float x, float y, float z) : angle(angle_), axis(x, y, z) {}

    constexpr bool operator==(const QRTAngleAxis&) const = default;

    // "(x, y, z, angle)".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const QRTAngleAxis& a);

}  // namespace QRT::Math

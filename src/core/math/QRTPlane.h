#pragma once

#include <iosfwd>
#include <string>

#include "core/math/QRTVector3.h"

namespace QRT::Math {

// The points p with dot(normal, p) + distance = 0. Reflections and projections expect a unit normal.
struct QRTPlane {
    QRTVector3 normal;
    float distance = 0.0f;

    constexpr QRTPlane() = default;
    // Keeps the normal as given.
    constexpr QRTPlane(const QRTVector3& normal_, const QRTVector3& point) { SetNormalAndPoint(normal_, point); }
    // Unit normal Cross(b - a, c - a).
    QRTPlane(const QRTVector3& a, const QRTVector3& b, const QRTVector3& c) { Set3Points(a, b, c); }

    constexpr bool operator==(const QRTPlane&) const = default;

    constexpr void SetNormalAndPoint(const QRTVector3& normal_, const QRTVector3& point) {
        normal = normal_;
        distance = -QRTVector3::Dot(normal, point);
    }
    void Set3Points(const QRTVector3& a, const QRTVector3& b, const QRTVector3& c);

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const QRTVector3& p) const { return QRTVector3::Dot(normal, p) + distance; }
    constexpr QRTVector3 ReflectPoint(const QRTVector3& p) const { return p - normal * (2.0f * GetDistanceToPoint(p)); }
    constexpr QRTVector3 ReflectVector(const QRTVector3& v) const {
        return v - normal * (2.0f * QRTVector3::Dot(normal, v));
    }
    constexpr QRTVector3 ProjectPoint(const QRTVector3& p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr QRTVector3 ProjectVector(const QRTVector3& v) const { return v - normal * QRTVector3::Dot(normal, v); }

    // Scales normal and distance so that the normal has unit length; a normal shorter than Epsilon is left as it is.
    void Normalize();

    // "(normal, distance)".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const QRTPlane& p);

}  // namespace QRT::Math

#pragma once

#include <iosfwd>
#include <string>

#include "core/math/QRTAngleAxis.h"
#include "core/math/QRTVector3.h"

namespace QRT::Math {

// A rotation as a quaternion; w is the scalar part. a * b rotates by b first, then by a.
struct QRTQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const QRTQuaternion identity;

    constexpr QRTQuaternion() = default;
    constexpr QRTQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr bool operator==(const QRTQuaternion&) const = default;

    // `angle` in degrees; the axis need not be unit length.
    static QRTQuaternion AngleAxis(float angle, const QRTVector3& axis);
    static QRTQuaternion AngleAxis(const QRTAngleAxis& angleAxis) { return AngleAxis(angleAxis.angle, angleAxis.axis); }
    // The rotation that turns +z to `forward` and +y as close to `up` as it can; identity for a zero forward.
    static QRTQuaternion LookRotation(const QRTVector3& forward, const QRTVector3& up = QRTVector3::up);
    // The rotation whose matrix rows are the given unit, mutually perpendicular x, y and z axes.
    static QRTQuaternion FromAxes(const QRTVector3& xAxis, const QRTVector3& yAxis, const QRTVector3& zAxis);
    // Spherical interpolation along the shorter arc; t is not clamped.
    static QRTQuaternion Slerp(const QRTQuaternion& a, const QRTQuaternion& b, float t);
    // `rotation` turned for dt seconds at angularVelocity (radians per second about world axes).
    static QRTQuaternion Integrate(const QRTQuaternion& rotation, const QRTVector3& angularVelocity, float dt);

    constexpr QRTQuaternion operator*(const QRTQuaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // The vector rotated by this (unit) quaternion.
    QRTVector3 operator*(const QRTVector3& v) const;
    QRTVector3 Rotate(const QRTVector3& v) const { return *this * v; }

    constexpr QRTQuaternion operator+(const QRTQuaternion& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr QRTQuaternion operator-(const QRTQuaternion& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr QRTQuaternion operator-() const { return {-x, -y, -z, -w}; }
    constexpr QRTQuaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr QRTQuaternion operator/(float s) const { return {x / s, y / s, z / s, w / s}; }

    static constexpr float Dot(const QRTQuaternion& a, const QRTQuaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Conjugate over squared length; a quaternion shorter than Epsilon is left as it is.
    QRTQuaternion inverse() const;
    void Invert() { *this = inverse(); }
    // Scales to unit length and returns the former length; shorter than Epsilon: unchanged, 0 returned.
    float Normalize();
    QRTQuaternion normalized() const;

    // Angle in degrees within [0, 360] and a unit axis (right when the rotation is none).
    QRTAngleAxis angleAxis() const;
    void setAngleAxis(const QRTAngleAxis& angleAxis) { *this = AngleAxis(angleAxis); }

    std::string ToString() const;
};

inline constexpr QRTQuaternion operator*(float s, const QRTQuaternion& q) { return q * s; }
std::ostream& operator<<(std::ostream& out, const QRTQuaternion& q);

inline constexpr QRTQuaternion QRTQuaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace QRT::Math

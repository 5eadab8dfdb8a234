#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/math/QRTMath.h"

namespace QRT::Core {
class RandomGenerator;
}

namespace QRT::Math {

// A 3D vector of floats; y is up and z is forward.
struct QRTVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const QRTVector3 zero;
    static const QRTVector3 one;
    static const QRTVector3 right;
    static const QRTVector3 left;
    static const QRTVector3 up;
    static const QRTVector3 down;
    static const QRTVector3 forward;
    static const QRTVector3 back;

    constexpr QRTVector3() = default;
    constexpr QRTVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr QRTVector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    constexpr void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    constexpr bool operator==(const QRTVector3&) const = default;

    constexpr QRTVector3 operator+(const QRTVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr QRTVector3 operator-(const QRTVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr QRTVector3 operator-() const { return {-x, -y, -z}; }
    constexpr QRTVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr QRTVector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr QRTVector3& operator+=(const QRTVector3& o) { return *this = *this + o; }
    constexpr QRTVector3& operator-=(const QRTVector3& o) { return *this = *this - o; }
    constexpr QRTVector3& operator*=(float s) { return *this = *this * s; }
    constexpr QRTVector3& operator/=(float s) { return *this = *this / s; }

    // In-place forms.
    constexpr void Negate() { *this = -*this; }
    constexpr void ScaleBy(float s) { *this *= s; }
    constexpr void IncrementBy(const QRTVector3& o) { *this += o; }
    constexpr void DecrementBy(const QRTVector3& o) { *this -= o; }

    static constexpr float Dot(const QRTVector3& a, const QRTVector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr QRTVector3 Cross(const QRTVector3& a, const QRTVector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return QRTMath::Sqrt(sqrMagnitude()); }

    // Scales to unit length and returns the former length; a vector shorter than Epsilon is left as it is
    // and 0 returned.
    float Normalize();
    QRTVector3 normalized() const;

    static float Distance(const QRTVector3& a, const QRTVector3& b) { return (a - b).magnitude(); }
    static constexpr float SqrDistance(const QRTVector3& a, const QRTVector3& b) { return (a - b).sqrMagnitude(); }
    // Angle between the two directions, in degrees (90 when either is a zero vector).
    static float Angle(const QRTVector3& a, const QRTVector3& b);
    // Unclamped: t outside [0, 1] extrapolates.
    static constexpr QRTVector3 Lerp(const QRTVector3& a, const QRTVector3& b, float t) { return a + (b - a) * t; }
    // Turns `from` towards `to` by the fraction t of the angle between them, about their common perpendicular.
    // Parallel or zero vectors come back unchanged.
    static QRTVector3 Rotate(const QRTVector3& from, const QRTVector3& to, float t);
    // A unit direction within coneAngle degrees of `direction`, uniform over that cap of the sphere.
    static QRTVector3 RandomDirection(const QRTVector3& direction, float coneAngle, Core::RandomGenerator& random);

    // Component-wise comparisons: All needs every axis to hold, Any at least one.
    static constexpr bool LessAll(const QRTVector3& a, const QRTVector3& b) {
        return a.x < b.x && a.y < b.y && a.z < b.z;
    }
    static constexpr bool LessEqualAll(const QRTVector3& a, const QRTVector3& b) {
        return a.x <= b.x && a.y <= b.y && a.z <= b.z;
    }
    static constexpr bool LessAny(const QRTVector3& a, const QRTVector3& b) {
        return a.x < b.x || a.y < b.y || a.z < b.z;
    }
    static constexpr bool LessEqualAny(const QRTVector3& a, const QRTVector3& b) {
        return a.x <= b.x || a.y <= b.y || a.z <= b.z;
    }
    static constexpr bool GreaterAll(const QRTVector3& a, const QRTVector3& b) { return LessAll(b, a); }
    static constexpr bool GreaterEqualAll(const QRTVector3& a, const QRTVector3& b) { return LessEqualAll(b, a); }
    static constexpr bool GreaterAny(const QRTVector3& a, const QRTVector3& b) { return LessAny(b, a); }
    static constexpr bool GreaterEqualAny(const QRTVector3& a, const QRTVector3& b) { return LessEqualAny(b, a); }

    // Reads the text form "(x, y, z)"; the parentheses are optional. None when malformed.
    static std::optional<QRTVector3> Parse(std::string_view text);
    std::string ToString() const;
};

inline constexpr QRTVector3 operator*(float s, const QRTVector3& v) { return v * s; }
std::ostream& operator<<(std::ostream& out, const QRTVector3& v);

inline constexpr QRTVector3 QRTVector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr QRTVector3 QRTVector3::one{1.0f, 1.0f, 1.0f};
inline constexpr QRTVector3 QRTVector3::right{1.0f, 0.0f, 0.0f};
inline constexpr QRTVector3 QRTVector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr QRTVector3 QRTVector3::up{0.0f, 1.0f, 0.0f};
inline constexpr QRTVector3 QRTVector3::down{0.0f, -1.0f, 0.0f};
inline constexpr QRTVector3 QRTVector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr QRTVector3 QRTVector3::back{0.0f, 0.0f, -1.0f};

}  // namespace QRT::Math

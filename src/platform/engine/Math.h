/*
 * Supplies the vector and quaternion arithmetic that the matrix code and message arguments build
 * on. Values are plain floats passed and returned by value, with no shared state. Rotations are
 * built from an axis and angle, from Euler degrees or from a view direction, combined with the
 * quaternion product, then applied to a vector with Quat * Vec3. Applying and inverting a rotation
 * assume unit length, so renormalize a quaternion after long chains of products.
 */
#pragma once

#include <cmath>

// The engine's small vector types. Left-handed, y up, z forward; angles in degrees at the API.
namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Exact comparison with no tolerance. lookRotation relies on it to recognise the zero vector
    // that normalized() returns.
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        // A length of 1e-12 or less gives the zero vector rather than a division by almost
        // nothing, so callers must expect a result that is not unit length.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of operands sets the sign: cross(up, forward) is (1, 0, 0), which is right.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 divide(Vec3 a, Vec3 b) {
    // A zero divisor yields 0 for that component instead of infinity: (6, 5, 4) by (2, 0, 4) gives
    // (3, 0, 1).
    auto safe = [](float n, float d) { return d != 0.f ? n / d : 0.f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Quat {
    // w starts at 1, so a default Quat is the identity rotation and not an all-zero value.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        // A quaternion stores half the angle: 90 degrees about up gives sin and cos of 45 degrees,
        // about (0, 0.707, 0, 0.707).
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    // Rotation about z, then x, then y (the usual order for y-up games).
    static Quat fromEuler(Vec3 degrees) {
        // The rightmost factor acts on a vector first, hence z, then x, then y.
        return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
               angleAxis(degrees.z, Vec3::forward());
    }
    // Looks along forward with the given up; forward must not be zero.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    // Not commutative: (a * b) * v equals a * (b * v), so b rotates first.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v without building a matrix, and needs a unit quaternion. For 90 degrees about up
    // and v = (0, 0, 1), t is about (1.414, 0, 0), t * w adds (1, 0, 0) and cross(q, t) adds (0,
    // 0, -1), giving right.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = cross(q, v) * 2.f;
        return v + t * w + cross(q, t);
    }
    constexpr Quat inverse() const {  // unit quaternions only
        return {-x, -y, -z, w};
    }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion of almost no length has no direction to keep, so it becomes the identity.
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : identity();
    }
    Vec3 eulerAngles() const;  // degrees in [0, 360)
};

inline Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    Vec3 r = cross(up, f).normalized();
    // up and f are parallel here, so their cross product vanished. The z axis stands in for up;
    // looking straight up gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (r == Vec3{}) r = cross(Vec3::forward(), f).normalized();
    // Reached when f lies along z as well, where x is certain to be perpendicular.
    if (r == Vec3{}) r = Vec3::right();
    // f and r are perpendicular unit vectors, so u is already of unit length.
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // For a rotation matrix the trace is 4w² - 1. Each branch solves first for a component known
    // to be large, with s equal to four times it, so no division is by a value near zero. The
    // identity has trace 3, s = 4 and w = 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

inline Vec3 Quat::eulerAngles() const {
    // Inverse of fromEuler (z, then x, then y).
    auto wrap = [](float deg) {
        // fmod keeps the sign of its input, so -90 stays -90 and then becomes 270, while 450
        // becomes 90.
        float d = std::fmod(deg, 360.f);
        return d < 0 ? d + 360.f : d;
    };
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin returns NaN, so such values are
    // pinned to plus or minus 90 degrees.
    float ex = std::abs(sinX) >= 1.f ? std::copysign(90.f, sinX) : std::asin(sinX) * kRadToDeg;
    float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * kRadToDeg;
    float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine

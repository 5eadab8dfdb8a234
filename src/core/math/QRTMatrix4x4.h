#pragma once

#include <array>
#include <iosfwd>

#include "core/math/QRTAngleAxis.h"
#include "core/math/QRTQuaternion.h"
#include "core/math/QRTVector3.h"

namespace QRT::Math {

// A 4x4 matrix acting on row vectors: p' = p · M. Rows 0 to 2 are the transformed x, y and z axes,
// row 3 is the translation, and the last column is (0, 0, 0, 1) for affine transforms.
// m1 * m0 is the transform that applies m0 first and then m1.
struct QRTMatrix4x4 {
    float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f, m03 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f, m13 = 0.0f;
    float m20 = 0.0f, m21 = 0.0f, m22 = 1.0f, m23 = 0.0f;
    float m30 = 0.0f, m31 = 0.0f, m32 = 0.0f, m33 = 1.0f;

    static const QRTMatrix4x4 identity;

    constexpr QRTMatrix4x4() = default;
    constexpr QRTMatrix4x4(float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13,
                           float a20, float a21, float a22, float a23, float a30, float a31, float a32, float a33)
        : m00(a00), m01(a01), m02(a02), m03(a03), m10(a10), m11(a11), m12(a12), m13(a13),
          m20(a20), m21(a21), m22(a22), m23(a23), m30(a30), m31(a31), m32(a32), m33(a33) {}

    constexpr bool operator==(const QRTMatrix4x4&) const = default;

    // Scales by s, then rotates by q, then moves by t.
    static QRTMatrix4x4 TRS(const QRTVector3& t, const QRTQuaternion& q, const QRTVector3& s);
    static QRTMatrix4x4 TRS(const QRTVector3& t, const QRTAngleAxis& r, const QRTVector3& s);
    void SetTRS(const QRTVector3& t, const QRTQuaternion& q, const QRTVector3& s) { *this = TRS(t, q, s); }
    // An object at `eye` whose z axis points at `target`, its y axis towards `up`.
    static QRTMatrix4x4 LookAt(const QRTVector3& eye, const QRTVector3& target, const QRTVector3& up);

    // this * first: applies `first`, then this.
    QRTMatrix4x4 operator*(const QRTMatrix4x4& first) const;
    // this ← this * m: m now applies before this.
    void Append(const QRTMatrix4x4& m) { *this = *this * m; }
    // this ← m * this: m now applies after this.
    void Prepend(const QRTMatrix4x4& m) { *this = m * *this; }

    QRTMatrix4x4 transposed() const;
    void Transpose() { *this = transposed(); }

    float determinant() const;
    // Full inverse. When |determinant| < Epsilon: false (or an unchanged copy), the matrix left as it was.
    QRTMatrix4x4 inverse() const;
    bool Invert();
    // Inverse of an affine matrix: the upper 3x3 and the translation row; the last column stays as it is.
    // When the 3x3 determinant is below Epsilon in size: false (or an unchanged copy), the matrix left as it was.
    QRTMatrix4x4 inverseFast() const;
    bool InvertFast();

    QRTVector3 xAxis() const { return {m00, m01, m02}; }
    QRTVector3 yAxis() const { return {m10, m11, m12}; }
    QRTVector3 zAxis() const { return {m20, m21, m22}; }
    QRTVector3 position() const { return {m30, m31, m32}; }
    // Lengths of the three axis rows.
    QRTVector3 scale() const { return {xAxis().magnitude(), yAxis().magnitude(), zAxis().magnitude()}; }
    // Rotation of the normalised axis rows (assumes no mirroring and no shear).
    QRTQuaternion rotation() const;
    QRTAngleAxis angleAxis() const { return rotation().angleAxis(); }
    void setXAxis(const QRTVector3& v);
    void setYAxis(const QRTVector3& v);
    void setZAxis(const QRTVector3& v);
    void setPosition(const QRTVector3& v);
    // Keeps the axis directions and the position.
    void setScale(const QRTVector3& s);
    // Keep the scale and the position.
    void setRotation(const QRTQuaternion& q);
    void setAngleAxis(const QRTAngleAxis& r) { setRotation(QRTQuaternion::AngleAxis(r)); }

    // Full projective transform: divides by the resulting w.
    QRTVector3 MultiplyPoint(const QRTVector3& p) const;
    QRTVector3 MultiplyPoint(float x, float y, float z) const { return MultiplyPoint({x, y, z}); }
    void MultiplyPoint(const QRTVector3& p, QRTVector3& out) const { out = MultiplyPoint(p); }
    void MultiplyPoint(float x, float y, float z, QRTVector3& out) const { out = MultiplyPoint({x, y, z}); }
    // Affine transform: rows 0 to 2 and the translation.
    QRTVector3 MultiplyPoint3x4(const QRTVector3& p) const {
        return {p.x * m00 + p.y * m10 + p.z * m20 + m30, p.x * m01 + p.y * m11 + p.z * m21 + m31,
                p.x * m02 + p.y * m12 + p.z * m22 + m32};
    }
    QRTVector3 MultiplyPoint3x4(float x, float y, float z) const { return MultiplyPoint3x4({x, y, z}); }
    void MultiplyPoint3x4(const QRTVector3& p, QRTVector3& out) const { out = MultiplyPoint3x4(p); }
    void MultiplyPoint3x4(float x, float y, float z, QRTVector3& out) const { out = MultiplyPoint3x4({x, y, z}); }
    // Direction transform: rows 0 to 2, no translation.
    QRTVector3 MultiplyVector(const QRTVector3& v) const {
        return {v.x * m00 + v.y * m10 + v.z * m20, v.x * m01 + v.y * m11 + v.z * m21,
                v.x * m02 + v.y * m12 + v.z * m22};
    }
    QRTVector3 MultiplyVector(float x, float y, float z) const { return MultiplyVector({x, y, z}); }
    void MultiplyVector(const QRTVector3& v, QRTVector3& out) const { out = MultiplyVector(v); }
    void MultiplyVector(float x, float y, float z, QRTVector3& out) const { out = MultiplyVector({x, y, z}); }

    // The point p transformed: MultiplyPoint3x4.
    QRTVector3 operator*(const QRTVector3& p) const { return MultiplyPoint3x4(p); }

    // Row by row, as the fields are declared.
    std::array<float, 16> ToArray() const;
    static QRTMatrix4x4 FromArray(const std::array<float, 16>& a);
};

std::ostream& operator<<(std::ostream& out, const QRTMatrix4x4& m);

inline constexpr QRTMatrix4x4 QRTMatrix4x4::identity{};

}  // namespace QRT::Math

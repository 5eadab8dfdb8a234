/*
 * Builds, combines, inverts and takes apart transforms stored as rows for row vectors.
 * Construction funnels through the quaternion form of TRS, which LookAt and setRotation also use.
 * The axis and position setters write only the first three columns, so InvertFast and the other
 * setters built on them leave the last column alone.
 */
#include "core/math/QRTMatrix4x4.h"

#include <ostream>

#include "core/math/FloatText.h"

namespace QRT::Math {
namespace {

// Cofactor expansion along the first row of the upper 3x3. For an affine matrix this equals the
// full determinant, and it is negative when the axes are mirrored.
float Determinant3x3(const QRTMatrix4x4& m) {
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

}  // namespace

QRTMatrix4x4 QRTMatrix4x4::TRS(const QRTVector3& t, const QRTQuaternion& q, const QRTVector3& s) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // Each row is a rotated unit axis times its scale. The diagonal terms assume a unit q;
    // otherwise each row also grows by q's squared length. With q a quarter turn about z (z = w =
    // 0.7071) and scale 1, row 0 becomes (0, 1, 0), so x turns to y.
    return {s.x * (w * w + x * x - y * y - z * z), s.x * (2 * x * y + 2 * z * w), s.x * (2 * x * z - 2 * y * w), 0.0f,
            s.y * (2 * x * y - 2 * z * w), s.y * (w * w - x * x + y * y - z * z), s.y * (2 * y * z + 2 * x * w), 0.0f,
            s.z * (2 * x * z + 2 * y * w), s.z * (2 * y * z - 2 * x * w), s.z * (w * w - x * x - y * y + z * z), 0.0f,
            t.x, t.y, t.z, 1.0f};
}

QRTMatrix4x4 QRTMatrix4x4::TRS(const QRTVector3& t, const QRTAngleAxis& r, const QRTVector3& s) {
    return TRS(t, QRTQuaternion::AngleAxis(r), s);
}

QRTMatrix4x4 QRTMatrix4x4::LookAt(const QRTVector3& eye, const QRTVector3& target, const QRTVector3& up) {
    // If target equals eye, LookRotation gives identity and only the translation remains.
    return TRS(eye, QRTQuaternion::LookRotation(target - eye, up), QRTVector3::one);
}

QRTMatrix4x4 QRTMatrix4x4::operator*(const QRTMatrix4x4& first) const {
    // With row vectors the matrix applied first stands on the left of the product, so a is `first`
    // and b is this. A translation times a scale therefore keeps its row 3 unscaled.
    auto a = first.ToArray();
    auto b = ToArray();
    std::array<float, 16> product{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[i * 4 + k] * b[k * 4 + j];
            product[i * 4 + j] = sum;
        }
    return FromArray(product);
}

QRTMatrix4x4 QRTMatrix4x4::transposed() const {
    return {m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33};
}

float QRTMatrix4x4::determinant() const {
    // Expansion by the 2x2 minors of the first two rows and of the last two.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    // Each c minor covers the two columns its s partner leaves out: s0 uses columns 0 and 1, c5
    // uses columns 2 and 3.
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

QRTMatrix4x4 QRTMatrix4x4::inverse() const {
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The limit is absolute, so a small scale counts as singular too: a uniform scale of 0.02 has
    // determinant 0.000008 and comes back unchanged.
    if (QRTMath::Abs(det) < QRTMath::Epsilon) return *this;
    float k = 1.0f / det;
    // Adjugate times 1/det: the first two columns use the c minors, the last two the s minors.
    return {(m11 * c5 - m12 * c4 + m13 * c3) * k,  (-m01 * c5 + m02 * c4 - m03 * c3) * k,
            (m31 * s5 - m32 * s4 + m33 * s3) * k,  (-m21 * s5 + m22 * s4 - m23 * s3) * k,
            (-m10 * c5 + m12 * c2 - m13 * c1) * k, (m00 * c5 - m02 * c2 + m03 * c1) * k,
            (-m30 * s5 + m32 * s2 - m33 * s1) * k, (m20 * s5 - m22 * s2 + m23 * s1) * k,
            (m10 * c4 - m11 * c2 + m13 * c0) * k,  (-m00 * c4 + m01 * c2 - m03 * c0) * k,
            (m30 * s4 - m31 * s2 + m33 * s0) * k,  (-m20 * s4 + m21 * s2 - m23 * s0) * k,
            (-m10 * c3 + m11 * c1 - m12 * c0) * k, (m00 * c3 - m01 * c1 + m02 * c0) * k,
            (-m30 * s3 + m31 * s1 - m32 * s0) * k, (m20 * s3 - m21 * s1 + m22 * s0) * k};
}

bool QRTMatrix4x4::Invert() {
    // Tested here as well because inverse() returns a plain copy for a singular matrix and cannot
    // report it.
    if (QRTMath::Abs(determinant()) < QRTMath::Epsilon) return false;
    *this = inverse();
    return true;
}

QRTMatrix4x4 QRTMatrix4x4::inverseFast() const {
    QRTMatrix4x4 copy = *this;
    copy.InvertFast();
    return copy;
}

bool QRTMatrix4x4::InvertFast() {
    // Only the 3x3 part decides whether the inverse exists; the last column is never read.
    float det = Determinant3x3(*this);
    if (QRTMath::Abs(det) < QRTMath::Epsilon) return false;
    float k = 1.0f / det;
    // Adjugate over determinant.
    float i00 = (m11 * m22 - m12 * m21) * k, i01 = (m02 * m21 - m01 * m22) * k, i02 = (m01 * m12 - m02 * m11) * k;
    float i10 = (m12 * m20 - m10 * m22) * k, i11 = (m00 * m22 - m02 * m20) * k, i12 = (m02 * m10 - m00 * m12) * k;
    float i20 = (m10 * m21 - m11 * m20) * k, i21 = (m01 * m20 - m00 * m21) * k, i22 = (m00 * m11 - m01 * m10) * k;
    float tx = m30, ty = m31, tz = m32;
    // Rows are overwritten only now, since all nine entries above read the old ones.
    setXAxis({i00, i01, i02});
    setYAxis({i10, i11, i12});
    setZAxis({i20, i21, i22});
    // The new translation is the old one, negated and passed through the inverted 3x3. With scale
    // 2 and translation (4, 0, 0) it is (-2, 0, 0): x = 1 maps to 6, and 6 * 0.5 - 2 returns 1.
    setPosition({-(tx * i00 + ty * i10 + tz * i20), -(tx * i01 + ty * i11 + tz * i21),
                 -(tx * i02 + ty * i12 + tz * i22)});
    return true;
}

QRTQuaternion QRTMatrix4x4::rotation() const {
    // Normalising strips the scale, which FromAxes needs because it expects unit axes.
    return QRTQuaternion::FromAxes(xAxis().normalized(), yAxis().normalized(), zAxis().normalized());
}

void QRTMatrix4x4::setXAxis(const QRTVector3& v) {
    m00 = v.x;
    m01 = v.y;
    m02 = v.z;
}

void QRTMatrix4x4::setYAxis(const QRTVector3& v) {
    m10 = v.x;
    m11 = v.y;
    m12 = v.z;
}

void QRTMatrix4x4::setZAxis(const QRTVector3& v) {
    m20 = v.x;
    m21 = v.y;
    m22 = v.z;
}

void QRTMatrix4x4::setPosition(const QRTVector3& v) {
    m30 = v.x;
    m31 = v.y;
    m32 = v.z;
}

void QRTMatrix4x4::setScale(const QRTVector3& s) {
    // The old length is dropped, not multiplied: row (0, 3, 0) with s.x = 2 becomes (0, 2, 0). A
    // negative component flips its axis.
    setXAxis(xAxis().normalized() * s.x);
    setYAxis(yAxis().normalized() * s.y);
    setZAxis(zAxis().normalized() * s.z);
}

void QRTMatrix4x4::setRotation(const QRTQuaternion& q) {
    // Rebuilds the axes from their lengths, so any mirroring or shear in the old rows is lost.
    QRTMatrix4x4 rotated = TRS(position(), q, scale());
    setXAxis(rotated.xAxis());
    setYAxis(rotated.yAxis());
    setZAxis(rotated.zAxis());
}

QRTVector3 QRTMatrix4x4::MultiplyPoint(const QRTVector3& p) const {
    // For an affine matrix w is 1 and the result matches MultiplyPoint3x4. With a projective one,
    // p must not lie where w is 0.
    float w = p.x * m03 + p.y * m13 + p.z * m23 + m33;
    return MultiplyPoint3x4(p) / w;
}

std::array<float, 16> QRTMatrix4x4::ToArray() const {
    // Element (i, j) sits at index i * 4 + j, the layout operator* and FromArray rely on.
    return {m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33};
}

QRTMatrix4x4 QRTMatrix4x4::FromArray(const std::array<float, 16>& a) {
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15]};
}

std::ostream& operator<<(std::ostream& out, const QRTMatrix4x4& m) {
    auto a = m.ToArray();
    out << "(";
    // A semicolon goes before indices 4, 8 and 12, where a new row starts.
    for (int i = 0; i < 16; ++i) out << (i == 0 ? "" : i % 4 == 0 ? "; " : ", ") << FloatText(a[i]);
    return out << ")";
}

}  // namespace QRT::Math

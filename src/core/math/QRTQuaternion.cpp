/*
 * Creates rotations from angles, directions or axes, blends and integrates them, and applies them
 * to vectors. LookRotation builds an orthonormal frame and hands it to FromAxes. Results are
 * renormalised where rounding or blending could change their length, because rotating a vector
 * assumes a unit quaternion.
 */
#include "core/math/QRTQuaternion.h"

#include <ostream>

#include "core/math/FloatText.h"

namespace QRT::Math {

QRTQuaternion QRTQuaternion::AngleAxis(float angle, const QRTVector3& axis) {
    QRTVector3 unit = axis.normalized();
    // Quaternions hold the half angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071).
    float half = angle * QRTMath::ToRadians * 0.5f;
    float s = QRTMath::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, QRTMath::Cos(half)};
}

QRTQuaternion QRTQuaternion::LookRotation(const QRTVector3& forward, const QRTVector3& up) {
    QRTVector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() < QRTMath::SqrEpsilon) return identity;
    QRTVector3 xAxis = QRTVector3::Cross(up, zAxis);
    if (xAxis.Normalize() == 0.0f) {
        // Up is parallel to forward: any perpendicular serves as the side axis.
        QRTVector3 helper = QRTMath::Abs(zAxis.x) < 0.9f ? QRTVector3::right : QRTVector3::up;
        xAxis = QRTVector3::Cross(helper, zAxis).normalized();
    }
    // zAxis and xAxis are already unit and perpendicular, so this cross product needs no
    // normalising.
    return FromAxes(xAxis, QRTVector3::Cross(zAxis, xAxis), zAxis);
}

QRTQuaternion QRTQuaternion::FromAxes(const QRTVector3& xAxis, const QRTVector3& yAxis, const QRTVector3& zAxis) {
    // r[i][j]: component i of the image of axis j (the rotation as it acts on column vectors).
    const float r00 = xAxis.x, r01 = yAxis.x, r02 = zAxis.x;
    const float r10 = xAxis.y, r11 = yAxis.y, r12 = zAxis.y;
    const float r20 = xAxis.z, r21 = yAxis.z, r22 = zAxis.z;
    float trace = r00 + r11 + r22;
    QRTQuaternion q;
    // The branches pick a component that is well away from zero to divide by. A half turn about x
    // has trace -1 and takes the r00 branch: s = 4, q = (1, 0, 0, 0).
    if (trace > 0.0f) {
        float s = 0.5f / QRTMath::Sqrt(trace + 1.0f);
        q = {(r21 - r12) * s, (r02 - r20) * s, (r10 - r01) * s, 0.25f / s};
    } else if (r00 > r11 && r00 > r22) {
        float s = 2.0f * QRTMath::Sqrt(1.0f + r00 - r11 - r22);
        q = {0.25f * s, (r01 + r10) / s, (r02 + r20) / s, (r21 - r12) / s};
    } else if (r11 > r22) {
        float s = 2.0f * QRTMath::Sqrt(1.0f + r11 - r00 - r22);
        q = {(r01 + r10) / s, 0.25f * s, (r12 + r21) / s, (r02 - r20) / s};
    } else {
        float s = 2.0f * QRTMath::Sqrt(1.0f + r22 - r00 - r11);
        q = {(r02 + r20) / s, (r12 + r21) / s, 0.25f * s, (r10 - r01) / s};
    }
    return q.normalized();
}

QRTQuaternion QRTQuaternion::Slerp(const QRTQuaternion& a, const QRTQuaternion& b, float t) {
    float cosOmega = Dot(a, b);
    QRTQuaternion end = b;
    // q and -q are the same rotation, so flipping one end selects the shorter arc.
    if (cosOmega < 0.0f) {
        cosOmega = -cosOmega;
        end = -b;
    }
    float fromWeight = 1.0f - t;
    float toWeight = t;
    // Nearly equal rotations: the straight blend is as good and avoids dividing by a tiny sine.
    if (cosOmega < 1.0f - QRTMath::Epsilon) {
        float omega = QRTMath::Acos(cosOmega);
        float sinOmega = QRTMath::Sin(omega);
        fromWeight = QRTMath::Sin((1.0f - t) * omega) / sinOmega;
        toWeight = QRTMath::Sin(t * omega) / sinOmega;
    }
    // The straight blend falls slightly short of unit length, hence the final normalising.
    return (a * fromWeight + end * toWeight).normalized();
}

QRTQuaternion QRTQuaternion::Integrate(const QRTQuaternion& rotation, const QRTVector3& angularVelocity, float dt) {
    float speed = angularVelocity.magnitude();
    // Also covers zero velocity, which has no axis to turn about.
    if (speed * QRTMath::Abs(dt) < QRTMath::Epsilon) return rotation;
    // The step goes on the left because the velocity is about world axes.
    return (AngleAxis(speed * dt * QRTMath::ToDegrees, angularVelocity) * rotation).normalized();
}

QRTVector3 QRTQuaternion::operator*(const QRTVector3& v) const {
    QRTVector3 axis(x, y, z);
    // Equals q * v * inverse(q) for a unit q, without two full quaternion products. For 90 degrees
    // about z and v = (1, 0, 0), t is (0, 1.414, 0), and the sum is (0, 1, 0).
    QRTVector3 t = QRTVector3::Cross(axis, v) * 2.0f;
    return v + t * w + QRTVector3::Cross(axis, t);
}

QRTQuaternion QRTQuaternion::inverse() const {
    float lengthSquared = Dot(*this, *this);
    if (lengthSquared < QRTMath::SqrEpsilon) return *this;
    // Dividing by the squared length also inverts non-unit quaternions: (0, 0, 0, 2) gives (0, 0,
    // 0, 0.5).
    return QRTQuaternion(-x, -y, -z, w) / lengthSquared;
}

float QRTQuaternion::Normalize() {
    float s = Dot(*this, *this);
    if (s < QRTMath::SqrEpsilon) return 0.0f;
    float length = QRTMath::Sqrt(s);
    *this = *this / length;
    return length;
}

QRTQuaternion QRTQuaternion::normalized() const {
    QRTQuaternion copy = *this;
    copy.Normalize();
    return copy;
}

QRTAngleAxis QRTQuaternion::angleAxis() const {
    QRTQuaternion unit = normalized();
    // Rounding can push w just past 1, where Acos would return NaN.
    float cosHalf = QRTMath::Max(-1.0f, QRTMath::Min(1.0f, unit.w));
    // A negative w gives more than 180 degrees: w = -0.7071 yields 270.
    float angle = 2.0f * QRTMath::Acos(cosHalf) * QRTMath::ToDegrees;
    QRTVector3 axis(unit.x, unit.y, unit.z);
    if (axis.Normalize() == 0.0f) axis = QRTVector3::right;
    return {angle, axis};
}

std::string QRTQuaternion::ToString() const {
    return TupleText({FloatText(x), FloatText(y), FloatText(z), FloatText(w)});
}

std::ostream& operator<<(std::ostream& out, const QRTQuaternion& q) { return out << q.ToString(); }

}  // namespace QRT::Math

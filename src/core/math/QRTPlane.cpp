/*
 * Derives planes from points and rescales them.
 */
#include "core/math/QRTPlane.h"

#include <ostream>

#include "core/math/FloatText.h"

namespace QRT::Math {

void QRTPlane::Set3Points(const QRTVector3& a, const QRTVector3& b, const QRTVector3& c) {
    // Swapping b and c flips the normal and the distance's sign.
    SetNormalAndPoint(QRTVector3::Cross(b - a, c - a).normalized(), a);
}

void QRTPlane::Normalize() {
    float length = normal.Normalize();
    // Both must shrink together: normal (0, 0, 2) with distance -6 becomes (0, 0, 1) with -3,
    // still z = 3.
    if (length > 0.0f) distance /= length;
}

std::string QRTPlane::ToString() const { return TupleText({normal.ToString(), FloatText(distance)}); }

std::ostream& operator<<(std::ostream& out, const QRTPlane& p) { return out << p.ToString(); }

}  // namespace QRT::Math

/*
 * Grows, transforms and prints axis-aligned boxes; growth works by taking the minimum and maximum
 * per axis, starting from the inverted box that Reset leaves.
 */
#include "core/math/QRTBounds.h"

#include <limits>
#include <ostream>

#include "core/math/FloatText.h"
#include "core/math/QRTMatrix4x4.h"

namespace QRT::Math {

void QRTBounds::Reset() {
    constexpr float largest = std::numeric_limits<float>::max();
    min.Set(largest, largest, largest);
    max.Set(-largest, -largest, -largest);
}

// The given box must not be one just Reset: its inverted corners would stretch this box over the
// whole float range.
void QRTBounds::Encapsulate(const QRTBounds& box) {
    Encapsulate(box.min);
    Encapsulate(box.max);
}

void QRTBounds::Encapsulate(float x, float y, float z) {
    min.Set(QRTMath::Min(min.x, x), QRTMath::Min(min.y, y), QRTMath::Min(min.z, z));
    max.Set(QRTMath::Max(max.x, x), QRTMath::Max(max.y, y), QRTMath::Max(max.z, z));
}

std::array<QRTVector3, 8> QRTBounds::GetVertices() const {
    std::array<QRTVector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    return corners;
}

QRTBounds QRTBounds::Transform(const QRTMatrix4x4& m) const {
    QRTBounds result;
    result.Reset();
    // A rotation can make any corner the outermost, so all eight count. A unit cube turned 45
    // degrees about y gets a box about 1.414 wide on x and z.
    for (const auto& corner : GetVertices()) result.Encapsulate(m.MultiplyPoint3x4(corner));
    return result;
}

std::string QRTBounds::ToString() const { return TupleText({min.ToString(), max.ToString()}); }

std::ostream& operator<<(std::ostream& out, const QRTBounds& b) { return out << b.ToString(); }

}  // namespace QRT::Math

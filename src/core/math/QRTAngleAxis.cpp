/*
 * Writes an angle-axis rotation as text, with the axis first although the angle is the first
 * field.
 */
#include "core/math/QRTAngleAxis.h"

#include <ostream>

#include "core/math/FloatText.h"

namespace QRT::Math {

std::string QRTAngleAxis::ToString() const {
    return TupleText({FloatText(axis.x), FloatText(axis.y), FloatText(axis.z), FloatText(angle)});
}

std::ostream& operator<<(std::ostream& out, const QRTAngleAxis& a) { return out << a.ToString(); }

}  // namespace QRT::Math

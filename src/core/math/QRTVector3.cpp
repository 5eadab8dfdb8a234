/*
 * Implements the parts of the vector type that need square roots, trigonometry, random numbers or
 * text. Normalize is the base: Angle and RandomDirection reach it through normalized(), and Rotate
 * takes its angle from Angle. A vector too short to normalize passes through unchanged, so each
 * caller settles that case itself.
 */
#include "core/math/QRTVector3.h"

#include <ostream>

#include "core/RandomGenerator.h"
#include "core/math/FloatText.h"
#include "core/math/QRTQuaternion.h"

namespace QRT::Math {

float QRTVector3::Normalize() {
    float s = sqrMagnitude();
    // The test is on the squared length, so a vector that is too short costs no square root and
    // never becomes a divisor.
    if (s < QRTMath::SqrEpsilon) return 0.0f;
    float length = QRTMath::Sqrt(s);
    *this /= length;
    return length;
}

QRTVector3 QRTVector3::normalized() const {
    QRTVector3 copy = *this;
    copy.Normalize();
    return copy;
}

float QRTVector3::Angle(const QRTVector3& a, const QRTVector3& b) {
    // Rounding can push the dot of two unit vectors just past 1, where acos has no value.
    float dot = Dot(a.normalized(), b.normalized());
    if (dot > 1.0f) dot = 1.0f;
    if (dot < -1.0f) dot = -1.0f;
    return QRTMath::Acos(dot) * QRTMath::ToDegrees;
}

QRTVector3 QRTVector3::Rotate(const QRTVector3& from, const QRTVector3& to, float t) {
    QRTVector3 axis = Cross(from, to);
    // Opposite vectors also have a near-zero cross product, so they too return `from`: no single
    // turning axis exists for them.
    if (axis.sqrMagnitude() < QRTMath::SqrEpsilon) return from;
    return QRTQuaternion::AngleAxis(Angle(from, to) * t, axis) * from;
}

QRTVector3 QRTVector3::RandomDirection(const QRTVector3& direction, float coneAngle, Core::RandomGenerator& random) {
    QRTVector3 axis = direction.normalized();
    if (axis.sqrMagnitude() < QRTMath::SqrEpsilon) axis = forward;
    // Any two unit vectors perpendicular to the axis and to each other.
    QRTVector3 helper = QRTMath::Abs(axis.x) < 0.9f ? right : up;
    // The helper must not be nearly parallel to the axis, or this cross product would vanish;
    // `right` is used only while the axis's x stays below 0.9 in size.
    QRTVector3 side = Cross(axis, helper).normalized();
    QRTVector3 across = Cross(axis, side);

    // A uniform cosine between cos(coneAngle) and 1 spreads the directions evenly over the cap.
    float minCos = QRTMath::Cos(coneAngle * QRTMath::ToRadians);
    // With a cone of 60 degrees minCos is 0.5, so a draw of 0.5 gives a cosine of 0.75.
    float cosTheta = 1.0f - random.Value() * (1.0f - minCos);
    // Max keeps a slightly negative rounding result out of the square root.
    float sinTheta = QRTMath::Sqrt(QRTMath::Max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random.Value() * 2.0f * QRTMath::PI;
    return axis * cosTheta + (side * QRTMath::Cos(phi) + across * QRTMath::Sin(phi)) * sinTheta;
}

std::optional<QRTVector3> QRTVector3::Parse(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (text.front() == '(') {
        if (text.size() < 2 || text.back() != ')') return std::nullopt;
        text = text.substr(1, text.size() - 2);
    }
    float values[3];
    for (int i = 0; i < 3; ++i) {
        auto comma = text.find(',');
        // The first two parts must end at a comma and the third must not: "1,2" fails on its
        // second part, "1,2,3,4" on its third.
        if ((i < 2) == (comma == std::string_view::npos)) return std::nullopt;
        auto value = ParseFloat(text.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        text = i < 2 ? text.substr(comma + 1) : std::string_view();
    }
    return QRTVector3(values[0], values[1], values[2]);
}

std::string QRTVector3::ToString() const {
    return TupleText({FloatText(x), FloatText(y), FloatText(z)});
}

std::ostream& operator<<(std::ostream& out, const QRTVector3& v) { return out << v.ToString(); }

}  // namespace QRT::Math

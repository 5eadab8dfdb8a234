/*
 * Builds a curve in two passes: tangents are set on the raw keys first, then smoothed on the
 * finished curve.
 */
#include "game/vehicle/VehicleUtils.h"

using QRT::Math::QRTCurve;

QRTCurve VehicleUtils::CreateCurve(std::vector<QRTCurve::Key> keys, CurveSmooth smooth) {
    if (smooth != CurveSmooth::Free) {
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const float slope = QRTCurve::Slope(keys[i], keys[i + 1]);
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
        // No segment leads into the first key, so the loop never sets its in-tangent; the last
        // key's out-tangent stays as given here.
        if (!keys.empty()) keys.front().inTangent = keys.front().outTangent;
    }
    QRTCurve curve(std::move(keys));
    if (smooth == CurveSmooth::Auto) {
        for (std::size_t i = 0; i < curve.keys().size(); ++i) curve.SmoothTangents(i);
    }
    return curve;
}

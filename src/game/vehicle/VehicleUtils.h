#pragma once

#include <vector>

#include "core/math/QRTCurve.h"

// Unit constants, curve building and the enumerations shared by the vehicle models.
class VehicleUtils {
public:
    static constexpr float ToKmh = 3.6f;                  // m/s to km/h
    static constexpr float ToMetersPerSecs = 1.0f / ToKmh;  // km/h to m/s
    static constexpr float ToMph = 2.2369354f;            // m/s to miles per hour
    static constexpr float ToRPM = 9.549296f;             // radians per second to revolutions per minute
    static constexpr float ToKiloNewtons = 0.001f;

    enum class CurveSmooth { Free = 0, Linear = 1, Auto = 2 };
    enum class Traction { FWD = 0, RWD = 1, AWD = 2 };
    enum class WheelPos { FR_LEFT = 0, FR_RIGHT = 1, RR_LEFT = 2, RR_RIGHT = 3, NUM_WHEELS = 4 };
    enum class DifferentialPos { FRONT = 0, REAR = 1, CENTRAL = 2, NUM_DIFFERENTIALS = 3 };

    // A curve through the keys (given in time order). Free keeps their tangents; Linear points
    // each key's out-tangent and the next key's in-tangent along the segment between them
    // (the first key's in-tangent equal to its out-tangent); Auto then smooths every key.
    static QRT::Math::QRTCurve CreateCurve(std::vector<QRT::Math::QRTCurve::Key> keys, CurveSmooth smooth);
};

#pragma once

namespace QRT::Math {

// A screen rectangle by its edges, y growing upwards.
struct QRTRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
};

}  // namespace QRT::Math

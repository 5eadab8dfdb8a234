/*
 * Maps the object's world x and z to a pixel each late update, scaling both axes alike so the map
 * box fits the picture, and sends a message only when the pixel changes.
 */
#include "game/run/TrackMapMarker.h"

#include <algorithm>
#include <cmath>

#include "core/EngineMath.h"
#include "game/run/TrackMap.h"
#include "platform/engine/Engine.h"

namespace QRTMath = QRT::Math::QRTMath;

void TrackMapMarker::UpdatePosition() {
    const TrackMap* trackMap = map.get();
    if (!trackMap) return;
    const auto size = trackMap->bounds.size();
    if (size.x < QRTMath::Epsilon || size.z < QRTMath::Epsilon) return;

    const float width = static_cast<float>(trackMap->imageWidth);
    const float height = static_cast<float>(trackMap->imageHeight);
    const float r = height / width;
    // World depth spanned by the picture's height. A 200 x 100 picture of a 400 x 200 box gives r
    // = 0.5 and m = 200; an offset of (100, 50) from the centre lands on pixel (150, 25).
    const float m = std::max(r * size.x, size.z);
    const auto d = QRT::Math::FromEngine(transform().position()) - trackMap->bounds.center();
    const int x = static_cast<int>(std::lround(std::clamp(r * d.x / m + 0.5f, 0.0f, 1.0f) * width));
    // Flipped, so larger z is nearer row 0.
    const int y = static_cast<int>(std::lround((1.0f - std::clamp(d.z / m + 0.5f, 0.0f, 1.0f)) * height));
    if (x == prevX_ && y == prevY_) return;
    prevX_ = x;
    prevY_ = y;
    engine::send(gameObject(), "OnMapPosChanged", std::pair<int, int>(x, y), engine::Delivery::Required);
}

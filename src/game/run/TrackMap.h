#pragma once

#include <memory>

#include "core/math/QRTBounds.h"
#include "core/math/QRTRect.h"
#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

// A picture of the track and the world box it covers (scene data).
class TrackMap : public engine::Component {
public:
    QRT::Math::QRTRect padding;  // offsets of the picture's frame
    QRT::Math::QRTBounds bounds;
    std::shared_ptr<engine::render::Texture> image;
    int imageWidth = 0;
    int imageHeight = 0;
};

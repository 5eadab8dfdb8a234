#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace engine::render {

// A rectangle of a texture drawn as a flat picture. `rect` is in texture pixels from the
// bottom-left corner; `pivot` is the point of the rectangle that sits at the object's origin,
// from (0, 0) at its lower-left corner to (1, 1) at its upper-right corner.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    // The whole texture, pivot at its centre.
    static Sprite of(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);

    // Size in local units, and the rectangle it covers around the origin.
    Vec2 size() const;
    Rect localRect() const;
    // Texture coordinates of the rectangle.
    Rect uvRect() const;
};

}  // namespace engine::render

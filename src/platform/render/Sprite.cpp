/*
 * Converts a sprite's pixel rectangle into local units for placing it and into texture fractions
 * for sampling it.
 */
#include "platform/render/Sprite.h"

namespace engine::render {

Sprite Sprite::of(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Sprite sprite;
    // The size is read before the pointer is moved away below.
    if (texture) sprite.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite.texture = std::move(texture);
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vec2 Sprite::size() const {
    // A zero, negative or NaN scale gives an empty size.
    if (!(pixelsPerUnit > 0)) return {};
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::localRect() const {
    Vec2 s = size();
    // A 200 x 100 pixel sprite at 100 pixels per unit with a centred pivot starts at (-1, -0.5)
    // and measures 2 x 1.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    if (!texture) return {};
    float w = static_cast<float>(texture->width());
    float h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine::render

/*
 * Turns the sprite into one world-space quad and hands it to the backend. The corners use
 * frameMatrix_, so prepareFrame() has to run before draw(); the box and the quad come from the
 * same localRect() and so agree.
 */
#include "platform/render/SpriteRenderer.h"

#include <utility>

namespace engine::render {

Aabb SpriteRenderer::localBounds() const {
    Rect r = sprite.localRect();
    return {{r.x, r.y, 0}, {r.xMax(), r.yMax(), 0}};
}

void SpriteRenderer::draw(DrawContext& context) {
    if (!sprite.texture) return;
    const Material& material = drawMaterial();
    Rect r = sprite.localRect();
    Rect uv = sprite.uvRect();
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    // Swapping texture coordinates mirrors the picture within its rectangle, leaving the corners
    // and their order alone.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Color tint = color() * material.color;
    std::array<QuadVertex, 4> quad{{
        {frameMatrix_.transformPoint({r.x, r.y, 0}), {u0, v0}, tint},
        {frameMatrix_.transformPoint({r.xMax(), r.y, 0}), {u1, v0}, tint},
        {frameMatrix_.transformPoint({r.xMax(), r.yMax(), 0}), {u1, v1}, tint},
        {frameMatrix_.transformPoint({r.x, r.yMax(), 0}), {u0, v1}, tint},
    }};
    context.backend.drawQuads(quad, sprite.texture.get(), quadBlend(material));
}

}  // namespace engine::render

#pragma once

#include <array>

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine::render {

// Draws a sprite in the object's xy plane, blended, tinted by its colour times its material's
// (the sprite's texture stands in for the material's).
class SpriteRenderer : public Renderer {
public:
    using Base = Renderer;

    SpriteRenderer() : Renderer(true) {}
    explicit SpriteRenderer(Sprite sprite) : Renderer(true), sprite(std::move(sprite)) {}

    Sprite sprite;  // without a texture nothing is drawn
    bool flipX = false;
    bool flipY = false;

    void draw(DrawContext& context) override;

protected:
    Aabb localBounds() const override;
    bool followsContent() const override { return true; }
};

}  // namespace engine::render

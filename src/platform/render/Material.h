#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace engine::render {

enum class BlendMode { Opaque, Transparent, Additive };

// How a surface is drawn: a colour (its alpha included) times an optional texture, whose
// coordinates are scaled and then offset (texture scrolling moves the offset). Unlit unless asked.
struct Material {
    Color color = Color::white();
    std::shared_ptr<Texture> texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    BlendMode blend = BlendMode::Opaque;
    bool lit = false;  // meshes only: shaded by a fixed light from above and in front

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Drawn after the opaque surfaces, blended: a transparent or additive mode, or alpha below one.
    bool isTransparent() const { return blend != BlendMode::Opaque || color.a < 1.f; }
};

// Sprites, texts and particles are always blended: additively when their material asks, else by alpha.
inline BlendMode quadBlend(const Material& material) {
    return material.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
}

}  // namespace engine::render

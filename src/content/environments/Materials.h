#pragma once

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

// Shared materials of one scene build: one lit material per colour, so that every copy of every
// block draws with the same few materials.
class Materials {
public:
    std::shared_ptr<engine::render::Material> Lit(engine::render::Color color);
    std::shared_ptr<engine::render::Material> Unlit(engine::render::Color color);
    std::shared_ptr<engine::render::Material> Textured(std::shared_ptr<engine::render::Texture> texture,
                                                       engine::Vec2 scale, bool lit = true);
    // The scene's sponsor billboard material of that number (0 to kSponsorMaterials - 1), unlit:
    // the scene's sponsor textures fill them, every board that shows one changing with it.
    static constexpr int kSponsorMaterials = 2;
    std::shared_ptr<engine::render::Material> Sponsor(int number);

private:
    using Key = std::tuple<float, float, float, float, bool>;
    using TexturedKey = std::tuple<const engine::render::Texture*, float, float, bool>;
    std::map<Key, std::shared_ptr<engine::render::Material>> plain_;
    std::map<TexturedKey, std::shared_ptr<engine::render::Material>> textured_;
    std::array<std::shared_ptr<engine::render::Material>, kSponsorMaterials> sponsors_;
};

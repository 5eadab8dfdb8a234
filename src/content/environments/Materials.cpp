/*
 * Hands out shared materials from caches: a call looks up the slot for its key, fills it on the
 * first request and returns the same pointer from then on. A change made to a returned material
 * therefore shows on everything drawn with it.
 */
#include "content/environments/Materials.h"

using engine::render::Color;
using engine::render::Material;

std::shared_ptr<Material> Materials::Lit(Color color) {
    auto& material = plain_[Key{color.r, color.g, color.b, color.a, true}];
    if (!material) {
        material = std::make_shared<Material>();
        material->color = color;
        material->lit = true;
    }
    return material;
}

std::shared_ptr<Material> Materials::Unlit(Color color) {
    auto& material = plain_[Key{color.r, color.g, color.b, color.a, false}];
    if (!material) {
        material = std::make_shared<Material>();
        material->color = color;
    }
    return material;
}

std::shared_ptr<Material> Materials::Textured(std::shared_ptr<engine::render::Texture> texture, engine::Vec2 scale, bool lit) {
    // The key holds the texture's address, not its pixels, so two equal images loaded separately
    // get two materials. The address is read here, before the pointer is moved away below.
    auto& material = textured_[TexturedKey{texture.get(), scale.x, scale.y, lit}];
    if (!material) {
        material = std::make_shared<Material>();
        material->texture = std::move(texture);
        material->textureScale = scale;
        material->lit = lit;
    }
    return material;
}

std::shared_ptr<Material> Materials::Sponsor(int number) {
    // Numbers wrap round, so 2 gives slot 0 again; a negative number must not be passed.
    auto& material = sponsors_[static_cast<std::size_t>(number % kSponsorMaterials)];
    if (!material) material = std::make_shared<Material>();
    return material;
}

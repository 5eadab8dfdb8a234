#include "content/environments/AmbientLightmaps.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr float kInside = 0.55f;  // the light inside a tunnel

// A map one pixel wide whose rows, from the top, hold the given light (0 to 1); a mesh's v runs
// from its bottom row up.
std::shared_ptr<engine::render::Texture> Column(std::initializer_list<float> rows) {
    const int height = static_cast<int>(rows.size());
    engine::codec::Image image{1, height, engine::codec::Bytes(static_cast<std::size_t>(height) * 4, 255)};
    std::size_t at = 0;
    for (float light : rows) {
        const auto value = static_cast<std::uint8_t>(light * 255.0f + 0.5f);
        image.rgba[at] = image.rgba[at + 1] = image.rgba[at + 2] = value;
        at += 4;
    }
    auto texture = std::make_shared<engine::render::Texture>(std::move(image));
    texture->wrap = engine::render::TextureWrap::Clamp;
    return texture;
}

}  // namespace

std::vector<std::shared_ptr<engine::render::Texture>> AmbientLightmaps(const AmbientStyle& style) {
    std::vector<std::shared_ptr<engine::render::Texture>> maps{Column({1.0f})};
    if (style.kind != SceneryKind::Tunnel) return maps;
    maps.push_back(Column({kInside}));
    maps.push_back(Column({kInside, kInside, kInside, kInside, 1.0f, 1.0f, 1.0f, 1.0f}));  // dark beyond the mouth
    maps.push_back(Column({1.0f, 1.0f, 1.0f, 1.0f, kInside, kInside, kInside, kInside}));  // dark before it
    return maps;
}

#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace engine::render {

// The scene's baked light maps. A renderer names one by its index; a lit surface's colour is
// multiplied by the map's colour at the renderer's light-map coordinates (white leaves it as it is).
class Lightmaps {
public:
    static constexpr int kNone = 255;  // the index of a renderer without a light map

    static void set(std::vector<std::shared_ptr<Texture>> maps);
    static const std::vector<std::shared_ptr<Texture>>& all();
    // Null for kNone and for an index the list does not reach.
    static const Texture* at(int index);
};

}  // namespace engine::render

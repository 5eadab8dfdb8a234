/*
 * Keeps one program-wide list of light maps, which set() replaces as a whole and at() looks up by
 * index.
 */
#include "platform/render/Lightmaps.h"

namespace engine::render {
namespace {

std::vector<std::shared_ptr<Texture>>& sceneMaps() {
    static std::vector<std::shared_ptr<Texture>> maps;
    return maps;
}

}  // namespace

void Lightmaps::set(std::vector<std::shared_ptr<Texture>> maps) { sceneMaps() = std::move(maps); }

const std::vector<std::shared_ptr<Texture>>& Lightmaps::all() { return sceneMaps(); }

// The pointer is borrowed from the list: a later set() can free the texture behind it.
const Texture* Lightmaps::at(int index) {
    const auto& maps = sceneMaps();
    if (index < 0 || index == kNone || static_cast<std::size_t>(index) >= maps.size()) return nullptr;
    return maps[static_cast<std::size_t>(index)].get();
}

}  // namespace engine::render

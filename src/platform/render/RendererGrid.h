#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/engine/WorldBounds.h"

namespace engine::render {

class Renderer;

// The live renderers sorted into cells by where they stand along the world's z axis (the road's),
// so that a camera visits only the cells its view reaches. The cells form a ring: cells kCells
// apart share a slot, and the camera's own test throws out what stands in the wrong lap.
// A renderer longer than the reach of a cell, or whose bounds follow its content each frame
// (sprites, texts, particles), stays in a list every camera visits. Bounds are worked out again
// only for renderers whose transform or content changed since the last frame.
class RendererGrid {
public:
    static constexpr float kCellLength = 16.f;
    static constexpr int kCells = 256;
    // A renderer in a cell reaches at most this many cells beyond it on either side.
    static constexpr int kReach = 2;

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    // Its bounds are stale: worked out again and the renderer placed again at the next update.
    void moved(Renderer& renderer);
    // Brings the bounds of the moved renderers and those that follow their content up to date.
    void update();

    // The lists that together hold every renderer that may overlap the z range [zMin, zMax], each
    // once: visit(renderers, bounds), bounds being a box around a cell's renderers or null for the
    // lists that have none.
    template <class Visit>
    void forEachNear(float zMin, float zMax, Visit&& visit) const;

private:
    friend class Renderer;
    // Where a renderer is listed: a cell's slot, or one of the lists after the cells.
    static constexpr int kNoList = -1;
    static constexpr int kEverywhere = kCells;
    static constexpr int kFollowers = kCells + 1;
    struct Place {
        int list = kNoList;
        std::size_t index = 0;
        bool moved = false;
        std::size_t movedAt = 0;  // in moved_, while moved
    };

    std::vector<Renderer*>& list(int index);
    void place(Renderer& renderer);
    void unlist(Renderer& renderer);
    static long long cellOf(float z) { return static_cast<long long>(std::floor(z / kCellLength)); }
    static int slotOf(long long cell) { return static_cast<int>(((cell % kCells) + kCells) % kCells); }

    void boundCells();
    const Aabb* boundsOf(int slot) const { return cellBounded_[slot] ? &cellBounds_[slot] : nullptr; }

    std::array<std::vector<Renderer*>, kCells> cells_;
    // A box around each cell's renderers (empty for an empty cell), worked out again at the
    // update for the cells whose renderers moved or came; one that lost renderers may stay larger.
    // A cell holding a box with a coordinate that is not a number has none.
    std::array<Aabb, kCells> cellBounds_;
    std::array<bool, kCells> cellBounded_{};
    std::array<bool, kCells> cellMoved_{};
    std::vector<Renderer*> everywhere_;
    std::vector<Renderer*> moved_;
    std::vector<Renderer*> followers_;  // prepared every frame
};

template <class Visit>
void RendererGrid::forEachNear(float zMin, float zMax, Visit&& visit) const {
    visit(followers_, static_cast<const Aabb*>(nullptr));
    visit(everywhere_, static_cast<const Aabb*>(nullptr));
    const bool bounded = std::isfinite(zMin) && std::isfinite(zMax) && std::abs(zMin) < 1e9f && std::abs(zMax) < 1e9f;
    const long long first = bounded ? cellOf(zMin) - kReach : 0;
    const long long last = bounded ? cellOf(zMax) + kReach : kCells - 1;
    if (last - first + 1 >= kCells) {
        for (int slot = 0; slot < kCells; ++slot) visit(cells_[slot], boundsOf(slot));
        return;
    }
    for (long long c = first; c <= last; ++c) visit(cells_[slotOf(c)], boundsOf(slotOf(c)));
}

}  // namespace engine::render

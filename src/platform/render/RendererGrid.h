#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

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

    // Every renderer that may overlap the z range [zMin, zMax], each once.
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

    std::array<std::vector<Renderer*>, kCells> cells_;
    std::vector<Renderer*> everywhere_;
    std::vector<Renderer*> moved_;
    std::vector<Renderer*> followers_;  // prepared every frame
};

template <class Visit>
void RendererGrid::forEachNear(float zMin, float zMax, Visit&& visit) const {
    for (Renderer* r : followers_) visit(*r);
    for (Renderer* r : everywhere_) visit(*r);
    const bool bounded = std::isfinite(zMin) && std::isfinite(zMax) && std::abs(zMin) < 1e9f && std::abs(zMax) < 1e9f;
    const long long first = bounded ? cellOf(zMin) - kReach : 0;
    const long long last = bounded ? cellOf(zMax) + kReach : kCells - 1;
    if (last - first + 1 >= kCells) {
        for (const auto& cell : cells_)
            for (Renderer* r : cell) visit(*r);
        return;
    }
    for (long long c = first; c <= last; ++c)
        for (Renderer* r : cells_[slotOf(c)]) visit(*r);
}

}  // namespace engine::render

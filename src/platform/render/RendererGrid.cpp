/*
 * Keeps each enabled renderer in one list at most and brings stale ones up to date in one batch.
 * add() and moved() only queue a renderer; update() then prepares it, places it by the centre of
 * its new bounds and refits the boxes of the cells touched. Followers skip the queue and the
 * cells. Every renderer stores its own positions in the lists, so removal swaps in the last entry
 * instead of searching, and those positions must be kept right at each swap.
 */
#include "platform/render/RendererGrid.h"

#include <algorithm>
#include <limits>

#include "platform/render/Renderer.h"

namespace engine::render {
namespace {

// Room every cell gets with the first renderer, so that the cells the road moves into while it
// streams do not grow one push at a time.
constexpr std::size_t kCellRoom = 256;

// An empty cell's box, which no camera sees.
constexpr float kNoBounds = std::numeric_limits<float>::max();

}  // namespace

std::vector<Renderer*>& RendererGrid::list(int index) {
    if (index == kEverywhere) return everywhere_;
    if (index == kFollowers) return followers_;
    return cells_[index];
}

void RendererGrid::add(Renderer& renderer) {
    if (cells_[0].capacity() == 0)
        for (std::vector<Renderer*>& cell : cells_) cell.reserve(kCellRoom);
    if (renderer.followsContent()) {
        // Followers never enter moved_, as update() prepares them all anyway.
        renderer.gridPlace_ = {kFollowers, followers_.size(), false, 0};
        followers_.push_back(&renderer);
        return;
    }
    // Until the next update() the renderer is in no cell, since its bounds are not yet worked out.
    moved(renderer);
}

void RendererGrid::remove(Renderer& renderer) {
    Place& place = renderer.gridPlace_;
    // A queued renderer must leave moved_ too, or update() would follow a pointer to one that is
    // gone.
    if (place.moved) {  // the last one takes its turn
        Renderer* last = moved_.back();
        moved_[place.movedAt] = last;
        last->gridPlace_.movedAt = place.movedAt;
        moved_.pop_back();
        place.moved = false;
    }
    unlist(renderer);
}

void RendererGrid::moved(Renderer& renderer) {
    Place& place = renderer.gridPlace_;
    if (place.moved || place.list == kFollowers) return;
    place.moved = true;
    place.movedAt = moved_.size();
    moved_.push_back(&renderer);
}

void RendererGrid::update() {
    // The order matters: place() reads the bounds that prepareFrame() has just written.
    for (Renderer* r : moved_) {
        r->gridPlace_.moved = false;
        r->prepareFrame();
        place(*r);
        // The cell is marked even when the renderer stayed in it, because its box may have changed
        // there.
        if (r->gridPlace_.list < kCells) cellMoved_[static_cast<std::size_t>(r->gridPlace_.list)] = true;
    }
    moved_.clear();
    for (Renderer* r : followers_) r->prepareFrame();
    boundCells();
}

void RendererGrid::boundCells() {
    for (std::size_t slot = 0; slot < cells_.size(); ++slot) {
        if (!cellMoved_[slot]) continue;
        cellMoved_[slot] = false;
        // Starting inside out, with the minimum above the maximum, lets the first renderer's box
        // replace both corners.
        Aabb bounds{Vec3::one() * kNoBounds, Vec3::one() * -kNoBounds};
        bool numbers = true;
        for (const Renderer* r : cells_[slot]) {
            const Aabb& box = r->frameBounds();
            // NaN is unequal to itself. std::min and std::max would silently drop it here and
            // leave a box that is too small, so the cell is flagged as having no box.
            numbers = numbers && box.min == box.min && box.max == box.max;
            bounds.min = {std::min(bounds.min.x, box.min.x), std::min(bounds.min.y, box.min.y), std::min(bounds.min.z, box.min.z)};
            bounds.max = {std::max(bounds.max.x, box.max.x), std::max(bounds.max.y, box.max.y), std::max(bounds.max.z, box.max.z)};
        }
        cellBounds_[slot] = bounds;
        cellBounded_[slot] = numbers;
    }
}

void RendererGrid::place(Renderer& renderer) {
    const Aabb& box = renderer.frameBounds();
    const float centre = (box.min.z + box.max.z) * 0.5f;
    // The box may be 2 * 2 * 16 = 64 long. Centred at z = 40, in cell 2, it spans 8 to 72 and so
    // touches cells 0 to 4, just the reach that forEachNear() allows for. The limit on the centre
    // keeps the conversion to a cell number in range.
    const bool fits = std::isfinite(centre) && std::abs(centre) < 1e9f &&
                      box.max.z - box.min.z <= 2 * kReach * kCellLength;
    const int target = fits ? slotOf(cellOf(centre)) : kEverywhere;
    if (target == renderer.gridPlace_.list) return;
    unlist(renderer);
    std::vector<Renderer*>& into = list(target);
    renderer.gridPlace_.list = target;
    renderer.gridPlace_.index = into.size();
    into.push_back(&renderer);
}

void RendererGrid::unlist(Renderer& renderer) {
    Place& place = renderer.gridPlace_;
    // A renderer removed before its first update() was never placed.
    if (place.list == kNoList) return;
    std::vector<Renderer*>& from = list(place.list);
    Renderer* last = from.back();
    // When the renderer is itself the last entry this assigns it to itself, and the pop still
    // removes it.
    from[place.index] = last;
    last->gridPlace_.index = place.index;
    from.pop_back();
    place.list = kNoList;
}

}  // namespace engine::render

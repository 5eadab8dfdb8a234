/*
 * Answers which hit boxes lie under a point by testing each registered box and inserting the hits,
 * in order, into the caller's buffer. Nothing is allocated during a query.
 */
#include "platform/physics2d/HitBoxRegistry.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"

namespace engine {
namespace {

bool above(const HitBox2D& a, const HitBox2D& b) {
    // Full ties return false both ways, so the box that was registered earlier stays in front.
    if (a.order() != b.order()) return a.order() > b.order();
    return a.transform().position().z < b.transform().position().z;
}

}  // namespace

HitBoxRegistry& HitBoxRegistry::instance() {
    static HitBoxRegistry registry;
    return registry;
}

void HitBoxRegistry::remove(HitBox2D& box) { std::erase(boxes_, &box); }

std::size_t HitBoxRegistry::overlapPoint(Vec2 point, LayerMask layers, std::span<HitBox2D*> results) const {
    std::size_t count = 0;
    for (HitBox2D* box : boxes_) {
        if (!(layerBit(box->gameObject().layer()) & layers) || !box->contains({point.x, point.y, 0})) continue;
        // Insertion into the sorted results, after the boxes it does not lie above.
        std::size_t at = count;
        while (at > 0 && above(*box, *results[at - 1])) --at;
        // A box that ranks below a full buffer is dropped: with room for 2 and both ranking
        // higher, at is 2.
        if (at >= results.size()) continue;
        // When the buffer is full, count stays put and the shift below overwrites the lowest hit.
        count = std::min(count + 1, results.size());
        for (std::size_t i = count - 1; i > at; --i) results[i] = results[i - 1];
        results[at] = box;
    }
    return count;
}

HitBox2D* HitBoxRegistry::topmostAt(Vec2 point, LayerMask layers) const {
    HitBox2D* top = nullptr;
    // With a single slot, only the topmost hit survives; without a hit, top stays null.
    std::span<HitBox2D*> one(&top, 1);
    overlapPoint(point, layers, one);
    return top;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/LayerMask.h"
#include "platform/engine/Math.h"

namespace engine {

class HitBox2D;

// Every enabled HitBox2D, for UI hit tests: which boxes lie under a point, topmost first. Topmost
// means the higher order, then the one nearer a camera looking along +z (the smaller world z),
// then the one enabled first. A plain list: no physics simulation is involved.
class HitBoxRegistry {
public:
    static HitBoxRegistry& instance();

    // Fills results with the boxes on the given layers under the point, topmost first, and returns
    // how many it wrote; boxes beyond the room in results are left out.
    std::size_t overlapPoint(Vec2 point, LayerMask layers, std::span<HitBox2D*> results) const;
    HitBox2D* topmostAt(Vec2 point, LayerMask layers = kAllLayers) const;

    std::size_t size() const { return boxes_.size(); }

private:
    friend class HitBox2D;

    void add(HitBox2D& box) { boxes_.push_back(&box); }
    void remove(HitBox2D& box);

    std::vector<HitBox2D*> boxes_;
};

}  // namespace engine

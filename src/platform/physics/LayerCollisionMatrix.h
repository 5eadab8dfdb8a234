#pragma once

#include <algorithm>
#include <array>

#include "platform/engine/LayerMask.h"

namespace engine {

// Which pairs of layers touch each other. Every pair does until told otherwise; the matrix
// stays symmetric. Layers outside 0..31 always touch.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(kAllLayers); }

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    // True while no pair is told apart, so that nobody need look up the layers.
    bool allCollide() const { return allCollide_; }

private:
    std::array<LayerMask, kLayerCount> rows_;
    bool allCollide_ = true;
};

}  // namespace engine

/*
 * Stores one bit row per layer and mirrors each change into both rows, so that a lookup in either
 * order reads a single row.
 */
#include "platform/physics/LayerCollisionMatrix.h"

namespace engine {
namespace {

bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

bool LayerCollisionMatrix::collides(int a, int b) const {
    if (!valid(a) || !valid(b)) return true;
    return (rows_[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
}

void LayerCollisionMatrix::setCollides(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    auto set = [collide](LayerMask& row, int layer) {
        if (collide)
            row |= layerBit(layer);
        else
            row &= ~layerBit(layer);
    };
    set(rows_[static_cast<std::size_t>(a)], b);
    set(rows_[static_cast<std::size_t>(b)], a);
    // All rows are scanned again, since allowing one pair may leave another still apart.
    allCollide_ = std::all_of(rows_.begin(), rows_.end(), [](LayerMask row) { return row == kAllLayers; });
}

}  // namespace engine

#pragma once

#include "platform/engine/LayerMask.h"

namespace engine {

// Colliders on this layer are skipped by casts that use the default mask.
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~layerBit(kIgnoreRaycastLayer);

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// A set of object layers (0 to 31): bit n stands for layer n.
using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask of one layer; a layer outside 0..31 is in no mask.
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

}  // namespace engine

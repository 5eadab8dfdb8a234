#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/engine/LayerMask.h"

// The game's names for the engine's object layers. Physics and rendering speak layer numbers
// (0 to 31); the game's code and scenes speak these names. This table is the only place where a
// name meets its number. "Ignore Raycast" is the physics layer that casts skip by default.
namespace LayerNames {

inline constexpr std::array<std::pair<std::string_view, int>, 6> table = {{
    {"Default", 0},
    {"Ignore Raycast", 2},
    {"UI", 5},
    {"Blocks", 8},  // track blocks and their scenery
    {"Bonus", 9},   // pick-ups
    {"Player", 10},
}};

// The layer of a name, or -1 for a name the table lacks (names are case-sensitive).
constexpr int NameToLayer(std::string_view name) {
    for (const auto& [entry, layer] : table)
        if (entry == name) return layer;
    return -1;
}

// The name of a layer, or nothing for a layer without one.
constexpr std::string_view LayerToName(int layer) {
    for (const auto& [entry, number] : table)
        if (number == layer) return entry;
    return {};
}

// The mask of the named layers; a name the table lacks adds nothing.
constexpr engine::LayerMask GetMask(std::initializer_list<std::string_view> names) {
    engine::LayerMask mask = 0;
    for (std::string_view name : names) mask |= engine::layerBit(NameToLayer(name));
    return mask;
}

}  // namespace LayerNames

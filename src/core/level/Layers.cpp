/*
 * Gives each layer name a bit by its position in the list, searching the list first so that a
 * repeated name keeps its bit.
 */
#include "core/level/Layers.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Log.h"

namespace QRT::Level {
namespace {

// Shifts unsigned: index 31 yields the top bit, which as an int is negative, so test masks against
// 0 with != rather than >.
int BitOf(std::size_t index) { return static_cast<int>(std::uint32_t{1} << index); }

}  // namespace

int Layers::Register(std::string_view name) {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) return BitOf(static_cast<std::size_t>(found - names_.begin()));
    if (names_.size() >= kMaxLayers) {
        engine::logError("level layer \"", name, "\" not registered: all ", kMaxLayers, " layers are taken");
        return 0;
    }
    names_.emplace_back(name);
    return BitOf(names_.size() - 1);
}

bool Layers::Exist(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace QRT::Level

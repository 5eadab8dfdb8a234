/*
 * Holds the one screen description, which setScreen() replaces whole after correcting unusable
 * values.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine::render {
namespace {

ScreenInfo current;

}  // namespace

const ScreenInfo& screen() { return current; }

void setScreen(ScreenInfo info) {
    info.width = std::max(info.width, 1);
    info.height = std::max(info.height, 1);
    // The negated test also catches NaN, which falls back to 96.
    if (!(info.dpi > 0)) info.dpi = ScreenInfo{}.dpi;
    current = info;
}

}  // namespace engine::render

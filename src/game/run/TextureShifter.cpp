/*
 * Picks one material of the renderer at start and scrolls it on each update.
 */
#include "game/run/TextureShifter.h"

#include "game/run/MasterClock.h"
#include "game/run/TextureScroll.h"
#include "platform/render/Renderer.h"

void TextureShifter::start() {
    auto* renderer = getComponent<engine::render::Renderer>();
    if (!renderer) return;
    const auto& materials = renderer->materials();
    // An index outside the renderer's list leaves the material unset, and update then does
    // nothing.
    if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < materials.size())
        materialToShift_ = materials[static_cast<std::size_t>(materialIndex)];
}

void TextureShifter::update() {
    if (materialToShift_) ApplyTextureScroll(*materialToShift_, MasterClockTime(), dt, shift, smooth);
}

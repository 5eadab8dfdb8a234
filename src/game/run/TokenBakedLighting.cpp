/*
 * Derives the number of cells across the piece from its proportions, so that cells come out
 * roughly square, and allocates zeroed samples to match.
 */
#include "game/run/TokenBakedLighting.h"

#include <algorithm>
#include <cmath>

#include "game/run/Token.h"
#include "platform/engine/GameObject.h"

void TokenBakedLighting::UpdateGridSize() {
    const Token* token = getComponent<Token>();
    if (!token || token->Length() <= 0) return;
    // Width 10, length 50 and 10 cells along give 2 across.
    gridTrasversalSize =
        static_cast<int>(std::lround(token->width * static_cast<float>(gridLongitudinalSize) / token->Length()));
}

void TokenBakedLighting::TakeSamples() {
    UpdateGridSize();
    const auto cells = static_cast<std::size_t>(std::max(0, gridLongitudinalSize) * std::max(0, gridTrasversalSize));
    samples = std::make_shared<TokenBakedLightingSamples>();
    samples->data.assign(cells * 3, 0);
}

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

// Light samples baked over a grid on one track piece: three bytes per cell.
struct TokenBakedLightingSamples {
    std::vector<std::uint8_t> data;
};

// The lighting grid of the track piece on the same object. The samples are filled by an
// authoring step outside the game; the game only sizes the grid.
class TokenBakedLighting : public engine::Component {
public:
    int gridLongitudinalSize = 10;
    int gridTrasversalSize = 0;
    std::shared_ptr<TokenBakedLightingSamples> samples;

    // Sizes the grid again and replaces the samples with a zeroed grid.
    void TakeSamples();

    void awake() override { UpdateGridSize(); }

private:
    void UpdateGridSize();
};

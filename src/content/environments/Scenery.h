#pragma once

#include <memory>

#include "content/environments/EnvironmentStyle.h"
#include "platform/render/Material.h"

class BlockBuilder;

// The roadside of one ordinary block of an ambient; the variant (0 to 3) makes the ambient's
// blocks differ from each other.
void AddScenery(BlockBuilder& block, const AmbientStyle& style, int variant,
                const std::shared_ptr<engine::render::Material>& water);

// Whether the ambient has an opening and a closing block (tunnel portals, bridge towers).
bool HasGateways(const AmbientStyle& style);
// The opening or closing block's roadside.
void AddGateway(BlockBuilder& block, const AmbientStyle& style, bool opening,
                const std::shared_ptr<engine::render::Material>& water);

// Objects on the difficulty layers: bins on the pavement (Easy, Medium), barrels on the hard
// shoulders (Hard), planters (Relax). Bins are obstacles that a tipped copy can stand in for.
void AddLayerProps(BlockBuilder& block, const AmbientStyle& style, int variant);

// Arrows painted in every lane where the traffic of a lane runs both ways: with the road ahead,
// toward the car in the lanes against the traffic (groups "LaneArrowAhead", "LaneArrowOncoming"),
// in the block's present light.
void AddLaneArrows(BlockBuilder& block, Environments environment, engine::render::Color paint);

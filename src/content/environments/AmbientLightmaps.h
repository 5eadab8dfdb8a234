#pragma once

#include <memory>
#include <vector>

#include "content/environments/EnvironmentStyle.h"
#include "platform/render/Texture.h"

// The light maps of an ambient, by their index in its list: full daylight in every ambient; in
// tunnels also the dim inside and the road's fade into and out of the tunnel (along the block,
// the mouth half-way).
enum AmbientLightmap : int { kDaylight = 0, kTunnelInside = 1, kIntoTunnel = 2, kOutOfTunnel = 3 };

std::vector<std::shared_ptr<engine::render::Texture>> AmbientLightmaps(const AmbientStyle& style);

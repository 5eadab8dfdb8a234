#pragma once

#include "game/vehicle/IOcean.h"
#include "platform/engine/Component.h"

// Still water at height 0. An ocean with waves derives from it.
class OceanBase : public engine::Component, public IOcean {
public:
    float GetWaterHeightAtLocation(float, float) const override { return 0; }
};

#pragma once

#include "platform/engine/Component.h"

// Keeps its object, with the ad-tag objects below it, across scene loads.
class AdvRootBehaviour : public engine::Component {
public:
    void awake() override;
};

#pragma once

#include "platform/engine/Component.h"

// On start, gives its object's particle system the sorting order NewSortingOrder, so that an
// effect can be drawn over the UI.
class ChangeParticleSystemSortingOrder : public engine::Component {
public:
    int NewSortingOrder = 0;

    void start() override;
};

#pragma once

#include "platform/engine/Component.h"

// A trigger volume on a scene asset: the player's car driving into it asks the car for debris.
class ExplosionTriggerBehaviour : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

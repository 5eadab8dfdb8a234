#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

// Spins a wheel about its own x axis by the car's speed.
class PlayerWheelsRotation : public engine::Component {
public:
    static void describe(auto& c) { c.reference(&PlayerWheelsRotation::playerRef); }

    engine::Ref<PlayerKinematics> playerRef;
    float wheelRadius = 0.35f;  // metres; a wheel of no radius does not turn

    void fixedUpdate() override;

private:
    bool warned_ = false;
};

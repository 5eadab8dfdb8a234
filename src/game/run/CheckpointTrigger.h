#pragma once

#include "platform/engine/Component.h"

// The checkpoint gate's trigger: the car tagged "Player" passing through it refills the countdown,
// once per passage.
class CheckpointTrigger : public engine::Component {
public:
    bool entered = false;  // from the car's entering until it leaves the gate

    void onEnable() override { entered = false; }
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

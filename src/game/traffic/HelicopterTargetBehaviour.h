#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The news helicopter's target disc: tells the helicopter when the player's car drives in and out.
class HelicopterTargetBehaviour : public engine::Component {
public:
    static void describe(auto& c) { c.reference(&HelicopterTargetBehaviour::helicopterRef); }

    engine::Ref<engine::GameObject> helicopterRef;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int flagEnter_ = -1;  // -1 outside, 0 inside
};

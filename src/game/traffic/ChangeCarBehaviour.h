#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The trigger at the back of a transform truck: a player car lifted or jumping through it is
// swapped into the special vehicle the truck carries. Armed at each placement, disarmed by the swap.
class ChangeCarBehaviour : public engine::Component {
public:
    void SetTriggerActive(bool active) { triggerActive_ = active; }
    bool TriggerActive() const { return triggerActive_; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::GameObject> truck_;  // the trigger's parent
    bool triggerActive_ = true;
};

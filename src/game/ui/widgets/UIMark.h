#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// One mark of a row of page marks, with the children "active" and "inactive".
class UIMark : public engine::Component {
public:
    // Both children take the visibility: a mark set inactive shows neither.
    void SetMarkActive(bool active);

    void awake() override;

private:
    void FindChildren();

    engine::Ref<engine::GameObject> activeObj, inactiveObj;
};

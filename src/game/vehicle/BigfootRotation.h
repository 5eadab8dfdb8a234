#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Rolls a part of the bigfoot to the side as the car yaws in its lane changes.
class BigfootRotation : public engine::Component {
public:
    static void describe(auto& c) { c.reference(&BigfootRotation::playerRef); }

    engine::Ref<engine::GameObject> playerRef;  // whose yaw drives the roll
    int direction = 1;                           // the roll's sign

    void fixedUpdate() override;
};

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Keeps the camera behind and above the car, looking down the road ahead of it.
class ChaseCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset{0, 4.2f, -10};
    engine::Vec3 lookAhead{0, 1.2f, 18};

    void lateUpdate() override;
};

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// On the camera: moves a sky object with the camera, at a fixed height when asked.
class CameraSky : public engine::Component {
public:
    engine::Ref<engine::GameObject> sky;  // scene data
    engine::Vec3 offset;
    bool staticHeight = true;
    float height = 0;  // the sky's height when the component woke

    void awake() override;
    void lateUpdate() override;
};

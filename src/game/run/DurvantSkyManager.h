#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a sky object at a fixed offset from the car, so that the sky never comes closer.
class DurvantSkyManager : public engine::Component {
public:
    // Scene data. An environment scene cannot name the car of the main scene: without a controller
    // the sky follows the object tagged "Player".
    engine::Ref<engine::GameObject> controller;
    engine::Vec3 startOffset;

    void fixedUpdate() override;
};

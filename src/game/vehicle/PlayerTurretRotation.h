#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Turns its object against the yaw of playerRef each physics step, so that a part of a special
// vehicle (the tank's shot area) keeps facing along the road while the body yaws in lane changes.
class PlayerTurretRotation : public engine::Component {
public:
    static void describe(auto& c) { c.reference(&PlayerTurretRotation::playerRef); }

    engine::Ref<engine::GameObject> playerRef;

    void fixedUpdate() override;
};

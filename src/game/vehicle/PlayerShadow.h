#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a car's shadow on the road under the car while the car jumps or flies, turned with the
// car's heading only.
class PlayerShadow : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("ActivateShadow", &PlayerShadow::ActivateShadow);
        c.reference(&PlayerShadow::playerRef);
    }

    engine::Ref<engine::GameObject> playerRef;  // the car it follows
    float shadowVerticalOffset = -0.5f;  // above terrainHeight; the garage pages place the shadow at it
    float terrainHeight = 0;

    // Shows or hides the shadow (its renderers, so that the shadow still hears the next call).
    void ActivateShadow(bool active);

    void start() override;
    void update() override;

private:
    engine::Vec3 baseOffset_;  // the local x and z
};

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// The plane's shadow, a sibling of the model child "PlayerCar": each frame its scale follows the
// model's height above it along a line through two reference points, never below 0.
class PlaneShadowScaling : public engine::Component {
public:
    float shadowScaleWhenPlaneOnGround = 1.5f;
    float shadowScaleWhenPlaneAtReferenceHeight = 1;
    float referenceHeight = 4;  // metres

    float ScaleAt(float height) const;

    void awake() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> plane;  // found when it wakes
    float a = 0, b = 1;
};

/*
 * Scales the shadow along a straight line in the height gap between it and the model. The slope
 * and offset are worked out once on waking, and each frame only applies them.
 */
#include "game/vehicle/PlaneShadowScaling.h"

#include <algorithm>

#include "core/Asserts.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/Engine.h"

void PlaneShadowScaling::awake() {
    engine::Transform* parent = transform().parent();
    engine::Transform* model = parent ? parent->find("PlayerCar") : nullptr;
    if (model) plane = &model->gameObject();
    QRT::Core::Asserts::Assert(model != nullptr, "PlaneShadowScaling: no model \"PlayerCar\" beside the shadow");
    b = shadowScaleWhenPlaneOnGround;
    if (referenceHeight > 0) {
        // With the default values a = (1 - 1.5) / 4 = -0.125 and b = 1.5, so the scale is 1 at 4 m
        // and reaches 0 at 12 m.
        a = (shadowScaleWhenPlaneAtReferenceHeight - shadowScaleWhenPlaneOnGround) / referenceHeight;
        return;
    }
    engine::logWarning("PlaneShadowScaling: a reference height of ", referenceHeight,
                       " m gives no slope; the shadow keeps its ground scale");
    a = 0;
}

// A negative scale would turn the shadow inside out: high above it, it is gone.
float PlaneShadowScaling::ScaleAt(float height) const { return std::max(0.0f, a * height + b); }

void PlaneShadowScaling::update() {
    // Without a model there is no height to follow, and the shadow keeps the scale it has.
    if (!plane) return;
    const float height = plane->transform().position().y - transform().position().y;
    SpecialVehiclePowers::SetUniformScale(gameObject(), ScaleAt(height));
}

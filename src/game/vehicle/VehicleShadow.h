#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class WheelRay;

// Lays its object on the ground under a wheel set: at the wheels' mean ground point, lifted by
// offset along their mean ground normal, facing the wheel set's forward.
class VehicleShadow : public engine::Component {
public:
    engine::Ref<WheelRay> wheelRay;
    float offset = 0.05f;

    void update() override;
};

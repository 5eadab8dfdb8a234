#pragma once

#include "platform/engine/Component.h"

// Sets up a simple vehicle on its object when it starts: registers it with the vehicles manager,
// makes wheels 0-1 of its first WheelRay the front axle and wheels 2-3 the rear, and resets the
// car model and the wheels.
class VehicleSimpleTest : public engine::Component {
public:
    void start() override;
};

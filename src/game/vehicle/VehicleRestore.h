#pragma once

#include "platform/engine/Component.h"

// Rights a car that leans more than maxAngle away from upright: a torque back towards upright
// that grows with the excess, and damping of the spin about that same axis.
class VehicleRestore : public engine::Component {
public:
    float maxAngle = 30;  // degrees of lean left alone
    float restoreStrength = 800;  // torque per degree beyond maxAngle
    float restoreDamping = 0.4f;

    void fixedUpdate() override;
};

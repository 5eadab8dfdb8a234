#pragma once

#include "platform/engine/Component.h"

// The player car controller on the object tagged "Player". Only what the road reads of it so far.
class PlayerKinematics : public engine::Component {
public:
    // Metres run along the road since the run's start position.
    float Distance = 0;
};

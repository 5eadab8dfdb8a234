#pragma once

#include "platform/engine/Component.h"

// A level's speed and energy values, set in the scene.
class LevelSettings : public engine::Component {
public:
    float playerSpeed = 30;
    float playerMaxEnergy = 100;
    float maxPlayerSpeed = 50;

    float MaxPlayerSpeed() const { return maxPlayerSpeed; }
};

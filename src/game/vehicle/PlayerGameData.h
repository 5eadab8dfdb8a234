#pragma once

#include <string>

#include "platform/engine/Component.h"

// On each road-car template: the locale key of the car's name and the bounds of its four upgrade
// levels. The car raises the stored levels to the minimums; the garage shows the name and the maximums.
class PlayerGameData : public engine::Component {
public:
    std::string carName;
    int minAcceleration = 0, maxAcceleration = 0;
    int minMaxSpeed = 0, maxMaxSpeed = 0;
    int minResistance = 0, maxResistance = 0;
    int minTurboSpeed = 0, maxTurboSpeed = 0;
};

#pragma once

#include "platform/engine/Component.h"

// The ufo's sway and bob, each physics step: its object rolls and (slightly) pitches on sine
// waves and rises and falls between its starting height and 2 x factor / speed above it.
class UfoBehaviour : public engine::Component {
public:
    float zMaxAngle = 6;       // roll amplitude, degrees
    float xMaxAngle = 8;       // pitch amplitude factor, times pi / 180 degrees
    float zRotationSpeed = 3;  // radians per second
    float xRotationSpeed = 2;
    float yMaxHeightFactor = 0.8f;
    float yMaxHeightSpeed = 4;

    void awake() override { startFlyingTime = 0; }
    void fixedUpdate() override;

private:
    float startFlyingTime = 0;
};

#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Turns its object about a pivot each physics step: round and round (Loop), or swinging between
// two angles about its first turning axis (ABClassic), as a display model's turret or propellers.
class RotationAround : public engine::Component {
public:
    enum class RotationType : std::int32_t { Loop = 0, ABClassic = 1 };

    RotationType type = RotationType::Loop;
    engine::Vec3 Pivot;  // the centre of the turn, a local offset
    bool RotateX = true, RotateY = false, RotateZ = false;
    float speed = 45;  // degrees per second
    // ABClassic: {a, 360 - a} swings the part between -a and +a degrees; nothing turns while empty.
    std::vector<float> ABAngles;
    int rotationDir = 1;  // +1 or -1

    // One turn of speed x rotationDir x deltaTime degrees about each turning axis, about the pivot.
    void RotationStep(float deltaTime);

    void fixedUpdate() override;

private:
    void ReverseAtTheEnds();
};

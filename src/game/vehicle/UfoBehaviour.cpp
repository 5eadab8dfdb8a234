/*
 * Sways and bobs its object on sine waves that share one clock.
 */
#include "game/vehicle/UfoBehaviour.h"

#include <cmath>

#include "platform/engine/Engine.h"

void UfoBehaviour::fixedUpdate() {
    const float h = engine::time().fixedDeltaTime;
    startFlyingTime += h;
    const float t = startFlyingTime;
    const float pitch = xMaxAngle * engine::kDegToRad * std::sin(t * xRotationSpeed);
    const float roll = zMaxAngle * std::sin(t * zRotationSpeed);
    transform().setRotation(engine::Quat::fromEuler({pitch, 0, roll}));
    // A velocity summed over the steps: with factor 0.8 and speed 4 the height swings between 0
    // and 0.4.
    transform().translate(engine::Vec3::up() * (h * yMaxHeightFactor * std::sin(t * yMaxHeightSpeed)));
}

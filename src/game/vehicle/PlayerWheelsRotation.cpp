#include "game/vehicle/PlayerWheelsRotation.h"

#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kToDegrees = 57.29578f;

}  // namespace

void PlayerWheelsRotation::fixedUpdate() {
    const PlayerKinematics* car = playerRef.get();
    const engine::Rigidbody* body = car ? car->PlayerRigidbody() : nullptr;
    if (!body) return;
    // Written as a negation so that a NaN radius is caught too; the warning is logged once per
    // wheel.
    if (!(wheelRadius > 0)) {  // the turn divides by the radius
        if (!warned_) engine::logWarning("PlayerWheelsRotation: ", gameObject().name(), " has no wheel radius; it stays still");
        warned_ = true;
        return;
    }
    const float h = engine::time().fixedDeltaTime;
    // Distance over radius is the turn in radians: 35 m/s for 0.02 s is 0.7 m, over 0.35 m 2
    // radians, about 115 degrees.
    transform().rotate({h * body->velocity().length() / wheelRadius * kToDegrees, 0, 0});
}

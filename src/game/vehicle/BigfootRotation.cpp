#include "game/vehicle/BigfootRotation.h"

#include "platform/engine/GameObject.h"

namespace {

constexpr float kRollPerYaw = 1.1f;
constexpr float kToDegrees = 57.29578f;

}  // namespace

// The roll is taken from the y component of the car's rotation quaternion: for small yaws about
// 0.55 times the yaw.
void BigfootRotation::fixedUpdate() {
    const engine::GameObject* player = playerRef.get();
    if (!player) return;
    const float roll = kRollPerYaw * static_cast<float>(direction) * kToDegrees * player->transform().rotation().y;
    transform().setLocalRotation(engine::Quat::angleAxis(roll, engine::Vec3::forward()));
}

#pragma once

#include <string_view>

#include "platform/engine/LayerMask.h"
#include "platform/engine/Math.h"
#include "platform/engine/MessageArg.h"

namespace engine {
class GameObject;
}

// What the powers of the special vehicles share.
namespace SpecialVehiclePowers {

// Shots and streams pass through these layers: the built-in one that casts skip, the road's
// blocks, the pick-ups and the player's own car.
engine::LayerMask ShotIgnoredLayers();

// The yaw measure the tilting parts share: the y component of a rotation quaternion in
// "degrees" (57.29578 x sin(yaw / 2), about half the yaw for small angles).
inline float YawMeasure(engine::Quat rotation) { return rotation.y * engine::kRadToDeg; }

// The normalised linear blend of two rotations, taking the shorter way round.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t);

// The shortest turn between two angles in degrees, 0 to 180.
float AngleBetween(float a, float b);

// The same scale on all three axes.
void SetUniformScale(engine::GameObject& object, float scale);

// A broadcast under the level root; nobody answering is no error.
void ToLevel(std::string_view message, const engine::MessageArg& arg = {});

}  // namespace SpecialVehiclePowers

/*
 * Stateless helpers for special vehicles: a layer mask, rotation and angle math, uniform scaling,
 * and a broadcast that does nothing without a level root.
 */
#include "game/vehicle/SpecialVehiclePowers.h"

#include <cmath>

#include "core/LayerNames.h"
#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"

namespace SpecialVehiclePowers {

engine::LayerMask ShotIgnoredLayers() { return LayerNames::GetMask({"Ignore Raycast", "Blocks", "Bonus", "Player"}); }

engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t) {
    // A quaternion and its negation are the same rotation; flipping the sign on a negative dot
    // product blends along the shorter way.
    const float sign = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w < 0 ? -1.0f : 1.0f;
    const float keep = 1 - t, take = t * sign;
    return engine::Quat{from.x * keep + to.x * take, from.y * keep + to.y * take, from.z * keep + to.z * take,
                        from.w * keep + to.w * take}
        .normalized();
}

float AngleBetween(float a, float b) {
    // The result lies within 0 to 180 degrees: 350 and 10 differ by 340, which becomes 20.
    const float turn = std::fmod(std::abs(a - b), 360.0f);
    return turn > 180.0f ? 360.0f - turn : turn;
}

void SetUniformScale(engine::GameObject& object, float scale) {
    object.transform().setLocalScale({scale, scale, scale});
}

void ToLevel(std::string_view message, const engine::MessageArg& arg) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
}

}  // namespace SpecialVehiclePowers

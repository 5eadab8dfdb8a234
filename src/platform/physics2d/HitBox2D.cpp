/*
 * Tests points against a rectangle in local space and keeps the box listed in the registry while
 * it is enabled.
 */
#include "platform/physics2d/HitBox2D.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics2d/HitBoxRegistry.h"

namespace engine {

HitBox2D::~HitBox2D() {
    if (registered_) HitBoxRegistry::instance().remove(*this);
}

bool HitBox2D::contains(Vec3 worldPoint) const {
    // The caller's depth is dropped, so only x and y decide.
    worldPoint.z = transform().position().z;
    Vec3 local = transform().inverseTransformPoint(worldPoint);
    // Edges count as inside: size 1 with offset 0 accepts a local x of 0.5.
    return std::abs(local.x - offset_.x) <= std::abs(size_.x) * 0.5f &&
           std::abs(local.y - offset_.y) <= std::abs(size_.y) * 0.5f;
}

void HitBox2D::onEnable() {
    HitBoxRegistry::instance().add(*this);
    registered_ = true;
}

void HitBox2D::onDisable() {
    HitBoxRegistry::instance().remove(*this);
    registered_ = false;
}

}  // namespace engine

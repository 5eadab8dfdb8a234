/*
 * Registers a collider with the current 2D world while it is enabled and works out where its shape
 * sits on a body. The world makes and destroys the fixture; a change of dimension only asks it for
 * a new one.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/Box2dBridge.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace engine {

using box2d::planar;
using box2d::planarAngle;

Collider2D::~Collider2D() {
    // The world holds a plain pointer to this collider, so it must let go first; removal clears
    // world_, which makes a second call harmless.
    if (world_) world_->removeCollider(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::onEnable() {
    Physics2DWorld* world = Physics2DWorld::current();
    if (!world) {
        logWarning("2D collider on ", gameObject().name(), ": there is no 2D physics world, so it takes no part in physics");
        return;
    }
    world->addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::shapeChanged() {
    if (world_) world_->rebuildShape(*this);
}

// Placements worked out again each step differ by rounding even when nothing moved.
bool Collider2D::Placement::closeTo(const Placement& other) const {
    constexpr float kTolerance = 1e-4f;
    // The remainder compares angles across the wrap: 3.14159 and -3.14159 count as equal.
    return (centre - other.centre).length() < kTolerance &&
           std::abs(std::remainder(angleRadians - other.angleRadians, 2 * kPi)) < kTolerance &&
           (scale - other.scale).length() < kTolerance * std::max(1.f, scale.length());
}

Collider2D::Placement Collider2D::placementOn(const Transform& bodyTransform) const {
    float bodyAngle = planarAngle(bodyTransform.rotation());
    // Undoing the body's turn gives its own frame: 2 units above a body turned by 90 degrees
    // becomes (2, 0).
    Vec2 centre = planar(transform().transformPoint({offset_.x, offset_.y, 0}) - bodyTransform.position());
    Vec3 scale = transform().lossyScale();
    return {box2d::rotate(centre, -bodyAngle), planarAngle(transform().rotation()) - bodyAngle,
            {std::abs(scale.x), std::abs(scale.y)}};
}

}  // namespace engine

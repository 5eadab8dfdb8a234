/*
 * Gives a collider its Bullet sphere and its world bounds, both sized by the same worldRadius so
 * that the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletBridge.h"

namespace engine {
namespace {

constexpr float kMinRadius = 1e-4f;

float worldRadius(float radius, Vec3 scale) {
    Vec3 s = bullet::absolute(scale);
    // The largest axis counts: radius 0.5 at scale (1, 3, 2) gives 1.5. A zero radius or scale
    // still gives 0.0001.
    return std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinRadius);
}

}  // namespace

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(worldRadius(radius_, scale));
}

Aabb SphereCollider::worldBounds() const {
    float r = worldRadius(radius_, transform().lossyScale());
    Vec3 c = worldCenter();
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

}  // namespace engine

/*
 * Derives the Bullet shape and the world bounds from half the scaled size, taken by magnitude so
 * that mirrored scales work.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletBridge.h"

namespace engine {
namespace {

constexpr float kMinHalfExtent = 1e-4f;

}  // namespace

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(Vec3 scale) const {
    Vec3 half = bullet::absolute(engine::scale(size_, scale)) * 0.5f;
    // A box flat on one axis still gets a half extent of 0.0001 there.
    btVector3 extents(std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent),
                      std::max(half.z, kMinHalfExtent));
    return std::make_unique<btBoxShape>(extents);
}

Aabb BoxCollider::worldBounds() const {
    Vec3 half = bullet::absolute(engine::scale(size_, transform().lossyScale())) * 0.5f;
    Quat r = transform().rotation();
    // Sums each rotated half edge's reach along the world axes: a cube of size 2 turned 45 degrees
    // about y reaches about 1.41 in x and z.
    Vec3 extent = bullet::absolute(r * Vec3::right()) * half.x + bullet::absolute(r * Vec3::up()) * half.y +
                  bullet::absolute(r * Vec3::forward()) * half.z;
    Vec3 c = worldCenter();
    return {c - extent, c + extent};
}

}  // namespace engine

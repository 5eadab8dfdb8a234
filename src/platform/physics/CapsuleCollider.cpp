/*
 * Turns a radius, a whole height and a local axis into a Bullet capsule and a world box.
 * createShape and worldBounds both take their sizes from worldExtent, so the two agree on clamping
 * and scale. The setters store what they are given and report the change; limits apply only when
 * the extent is worked out.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletBridge.h"

namespace engine {
namespace {

constexpr float kMinRadius = 1e-4f;

Vec3 axisVector(CapsuleCollider::Axis axis) {
    switch (axis) {
        case CapsuleCollider::Axis::X: return Vec3::right();
        case CapsuleCollider::Axis::Y: return Vec3::up();
        case CapsuleCollider::Axis::Z: return Vec3::forward();
    }
    return Vec3::up();
}

}  // namespace

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

CapsuleCollider::Extent CapsuleCollider::worldExtent(Vec3 scale) const {
    Vec3 s = bullet::absolute(scale);
    float along = axis_ == Axis::X ? s.x : axis_ == Axis::Y ? s.y : s.z;
    // A capsule stays round, so the larger cross scale sets the radius. Radius 0.5, height 2, axis
    // Y and scale (1, 3, 2) give radius 1 and half segment 2 * 3 * 0.5 - 1 = 2.
    float across = axis_ == Axis::X ? std::max(s.y, s.z) : axis_ == Axis::Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float radius = std::max(std::abs(radius_) * across, kMinRadius);
    float halfSegment = std::max(std::abs(height_) * along * 0.5f - radius, 0.f);
    return {radius, halfSegment};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(Vec3 scale) const {
    Extent e = worldExtent(scale);
    switch (axis_) {
        // Bullet's capsule height leaves the caps out.
        case Axis::X: return std::make_unique<btCapsuleShapeX>(e.radius, 2 * e.halfSegment);
        case Axis::Y: return std::make_unique<btCapsuleShape>(e.radius, 2 * e.halfSegment);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(e.radius, 2 * e.halfSegment);
    }
    return nullptr;
}

Aabb CapsuleCollider::worldBounds() const {
    Extent e = worldExtent(transform().lossyScale());
    Vec3 c = worldCenter();
    Vec3 half = transform().rotation() * axisVector(axis_) * e.halfSegment;
    // The box of a ball swept along the segment; absolute makes it cover both ends.
    Vec3 reach = bullet::absolute(half) + Vec3{e.radius, e.radius, e.radius};
    return {c - reach, c + reach};
}

}  // namespace engine

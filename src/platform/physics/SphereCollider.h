#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball around the collider's centre; its radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
public:
    using Base = Collider;

    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

    Aabb worldBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

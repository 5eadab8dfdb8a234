#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of the given size (local units) around the collider's centre.
class BoxCollider : public Collider {
public:
    using Base = Collider;

    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : size_(size) {}

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    Aabb worldBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;

private:
    Vec3 size_ = Vec3::one();
};

}  // namespace engine

#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule around the collider's centre along one local axis. The height is the whole length,
// end caps included; a height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
public:
    using Base = Collider;

    enum class Axis { X, Y, Z };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis axis = Axis::Y) : radius_(radius), height_(height), axis_(axis) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return axis_; }
    void setDirection(Axis axis);

    Aabb worldBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;

private:
    // Radius and half the distance between the cap centres, in world units.
    struct Extent {
        float radius;
        float halfSegment;
    };
    Extent worldExtent(Vec3 scale) const;

    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis axis_ = Axis::Y;
};

}  // namespace engine

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

// Base of the 2D physics colliders, shapes in the object's x/y plane. A collider on or below an
// enabled Rigidbody2D is part of that body; any other is static and follows its transform.
// Sizes are in local units and take the object's world scale.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    Rigidbody2D* attachedRigidbody() const { return body_; }

    void onEnable() override;
    void onDisable() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_) {}

    // Subclasses call this when a dimension changes.
    void shapeChanged();

    // Where the shape sits on the body it belongs to, in the body's frame (world units).
    struct Placement {
        Vec2 centre;
        float angleRadians;
        Vec2 scale;  // the object's world scale, both components positive
        bool closeTo(const Placement& other) const;
    };
    virtual b2Fixture* createFixture(b2Body& body, const Placement& placement) const = 0;

private:
    friend class Physics2DWorld;
    friend class Rigidbody2D;

    Placement placementOn(const Transform& bodyTransform) const;

    Vec2 offset_;

    Physics2DWorld* world_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    Placement placement_{};
    Vec3 ownBodyPosition_;
    Quat ownBodyRotation_;
};

}  // namespace engine

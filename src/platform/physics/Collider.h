#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WorldBounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the 3D colliders: a shape on its object, solid or a trigger. A collider on or below an
// enabled Rigidbody moves with that body; any other collider is static and follows its transform
// at every fixed step. Shapes take the object's world scale (sizes are in local units).
class Collider : public Component, public WorldBounds {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    // A trigger reports what enters and leaves it and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // The body this collider moves with; null for a static collider or one outside the physics world.
    Rigidbody* attachedRigidbody() const { return body_; }

    Source boundsSource() const override { return Source::Collider; }

    void onEnable() override;
    void onDisable() override;

protected:
    Collider();
    Collider(const Collider& other);  // settings only: the copy joins the physics world when it is enabled

    // Subclasses call this when a dimension changes.
    void shapeChanged();
    // The shape for the given world scale (all components positive), centred on the origin.
    virtual std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const = 0;

    Vec3 worldCenter() const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void buildShape();
    bool scaleChanged() const;

    Vec3 center_;
    bool trigger_ = false;

    // Set while the collider takes part in a physics world.
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;  // in its world's colliders
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers have an object of their own
    // While its object is inactive the collider keeps its shape and object, switched off in that
    // world, alone or with the body it belongs to; a change meanwhile has it built afresh.
    struct SwitchedOff {
        PhysicsWorld* world = nullptr;
        Rigidbody* body = nullptr;
        bool trigger = false;
        bool shapeStale = false;
    };
    SwitchedOff off_;
    Vec3 shapeScale_;
    Vec3 syncedPosition_;  // the pose last given to the simulation
    Quat syncedRotation_;
    static constexpr std::uint32_t kUnseen = ~0u;
    std::uint32_t seenPlacement_ = kUnseen;  // the transform's placement count when last taken in
};

}  // namespace engine

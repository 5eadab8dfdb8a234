#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// How addForce and addTorque act: forces and accelerations over the next fixed step,
// impulses and velocity changes at once. Force and Impulse depend on the mass, the other two do not.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Axes (world axes) along or about which a body does not move.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) == static_cast<unsigned>(flags);
}

// A body moved by the physics world: the colliders on its object and below it make its shape.
// Its origin is its centre of mass. Velocities are in world space; angular velocity in radians per
// second. A kinematic body is moved only by movePosition/moveRotation (or its transform) and pushes
// dynamic bodies without being pushed; a body of infinite mass still moves by its velocity, which
// only velocity changes and accelerations alter, and nothing pushes it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // settings and velocities only
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // above 0; std::numeric_limits<float>::infinity() is allowed
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Damping: each step the velocity is divided by (1 + drag x step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    // Placement of the body; the setters move it at once, keeping its velocity.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    // A kinematic body travels there during the next step, pushing what is in its way;
    // any other body is placed there at once.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its centre.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // The world inverse inertia tensor applied to the vector: the spin an angular impulse gives.
    // Zero outside the physics world and for an infinite mass.
    Vec3 inverseInertiaTimes(Vec3 torque) const;
    // A push away from centre (lowered by upwardsModifier for the direction only, which lifts the
    // body), fading linearly to nothing at radius from the centre; radius 0 pushes at full force anywhere.
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;

    bool infiniteMass() const;
    float inverseMass() const;
    Vec3 freeAxes(bool rotation) const;  // 1 on the axes the constraints leave free, 0 on the frozen ones
    Vec3 massIndependentSpin(Vec3 torque) const;
    void applyLinear(Vec3 amount, ForceMode mode);
    void applyAngular(Vec3 torque, ForceMode mode);
    void teleport(Vec3 position, Quat rotation);
    bool alreadyAt(Vec3 position, Quat rotation) const;
    void noteTransform();

    // Simulation side, driven by the physics world.
    void createBody();
    void destroyBody();
    void attach(Collider& collider);
    void detach(Collider& collider);
    void updateShape();
    bool hasSolidCollider() const;
    void updateMassProperties();
    void updateFlags();
    void syncFromTransform();
    void syncPartPoses();
    void prepareStep(float dt);
    void writeBack();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_;  // kept here while the body is outside the physics world
    Vec3 angularVelocity_;
    Vec3 pendingAcceleration_;  // forces and accelerations waiting for the next step
    Vec3 pendingAngularAcceleration_;
    std::optional<Vec3> targetPosition_;  // where a kinematic body goes during the next step
    std::optional<Quat> targetRotation_;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;  // the solid colliders, whether or not it is the body's shape
    std::unique_ptr<btRigidBody> body_;
    // While its object is inactive the body stays in the simulation switched off, with its colliders,
    // so that switching the object on again (as pools do all the time) builds nothing.
    struct SwitchedOff {
        PhysicsWorld* world = nullptr;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
    };
    SwitchedOff off_;
    std::vector<Collider*> colliders_;  // all that move with the body; the solid ones make its shape
    Vec3 writtenPosition_;  // the transform's pose as the body last left it
    Quat writtenRotation_;
    Vec3 velocityBeforeStep_;

public:
    // Render interpolation: the transform's pose as the last step found and left it, and the pose
    // shown in between while the transform shows it.
    struct Pose {
        Vec3 position;
        Quat rotation;
        bool operator==(const Pose&) const = default;
    };

private:
    Pose stepStart_, stepEnd_, shown_;
    bool stepped_ = false;  // the two step poses are known
    bool showing_ = false;  // the transform shows shown_
};

}  // namespace engine

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DWorld;

// A dynamic body moves by forces and joints; a kinematic one follows its transform (pushing
// dynamic bodies as it goes) and a static one stays where its transform puts it.
enum class BodyType2D { Dynamic, Kinematic, Static };

// Forces act over the next fixed step; impulses at once.
enum class ForceMode2D { Force, Impulse };

// A body of the 2D physics world in its object's x/y plane; the 2D colliders on its object and
// below it make its shape. Its rotation is the object's angle about z in degrees, counter-clockwise
// on screen (x towards y), and it runs on across whole turns; angular velocity is in degrees per second.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);  // settings and velocities only
    ~Rigidbody2D() override;

    BodyType2D bodyType() const { return type_; }
    void setBodyType(BodyType2D type);
    bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
    void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

    float mass() const { return mass_; }
    void setMass(float mass);  // above 0; spread evenly over the colliders
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Damping: each step the velocity is divided by (1 + drag x step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vec2 position() const;
    float rotation() const;
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class HingeJoint2D;
    friend class Physics2DWorld;

    void createBody(Physics2DWorld& world);
    void destroyBody();
    void applyMass();
    void syncFromTransform(float dt);
    void writeBack();

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_;  // kept here while the body is outside the physics world
    float angularVelocity_ = 0;

    Physics2DWorld* world_ = nullptr;
    b2Body* body_ = nullptr;  // owned by the Box2D world
    std::vector<Collider2D*> colliders_;
    Vec3 writtenPosition_;  // the transform's pose as the body last left it
    Quat writtenRotation_;
};

}  // namespace engine

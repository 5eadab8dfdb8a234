#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/Rigidbody2D.h"

class b2RevoluteJoint;

namespace engine {

class Physics2DWorld;

// Drives the hinge at a joint speed, with at most the given torque.
struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

// The range the joint angle stays in (degrees).
struct JointAngleLimits2D {
    float min = 0;
    float max = 0;
};

// Pulls the hinge back towards a target angle. Box2D's hinge has no spring, so this is a motor
// whose speed is stiffness x (target - joint angle), bounded by maxTorque: the hinge returns
// without swinging past the target, faster the further it was pushed.
struct JointSpring2D {
    float targetAngle = 0;  // degrees
    float stiffness = 10;   // degrees per second of return speed for each degree away
    float maxTorque = 1000;
};

// Pins the Rigidbody2D on its object to the connected body, or to a point of the world when
// there is none, letting it turn about the anchor. The joint angle (degrees, 0 where the hinge was
// made) and its speed are measured clockwise: a positive motor speed turns this object's body
// clockwise on screen, so its rotation decreases. A spring, when used, takes the place of the motor.
class HingeJoint2D : public Component {
public:
    HingeJoint2D();
    HingeJoint2D(const HingeJoint2D& other);  // settings only
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected body's local space, or a world point without a connected body. Until it is
    // set it is wherever the anchor is when the hinge is made.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);
    bool useSpring() const { return useSpring_; }
    void setUseSpring(bool use);
    JointSpring2D spring() const { return spring_; }
    void setSpring(JointSpring2D spring);

    // 0 while the hinge is not made (no body, or outside the physics world).
    float jointAngle() const;
    float jointSpeed() const;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const ReferenceRemap& remap) override;

private:
    friend class Physics2DWorld;

    void applyDrive();
    void applyLimits();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool connectedAnchorSet_ = false;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useSpring_ = false;
    JointSpring2D spring_;

    Physics2DWorld* world_ = nullptr;
    b2RevoluteJoint* joint_ = nullptr;  // owned by the Box2D world
};

}  // namespace engine

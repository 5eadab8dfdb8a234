/*
 * Keeps a hinge's settings and passes them to the Box2D joint that the physics world makes for it.
 * Motor, spring and limit changes reach a live joint at once, while a change of anchor or
 * connected body discards the joint and leaves the world to make another at its next sync.
 * Settings made before a joint exists are kept and applied when it is made.
 */
#include "platform/physics2d/HingeJoint2D.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/Box2dBridge.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace engine {

HingeJoint2D::HingeJoint2D() = default;

// world_ and joint_ stay null in the copy, which gets a joint of its own once it is enabled.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      connectedAnchorSet_(other.connectedAnchorSet_),
      useMotor_(other.useMotor_),
      motor_(other.motor_),
      useLimits_(other.useLimits_),
      limits_(other.limits_),
      useSpring_(other.useSpring_),
      spring_(other.spring_) {}

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->removeJoint(*this);
}

void HingeJoint2D::onEnable() {
    Physics2DWorld* world = Physics2DWorld::current();
    if (!world) {
        logWarning("hinge on ", gameObject().name(), ": there is no 2D physics world, so it takes no part in physics");
        return;
    }
    world->addJoint(*this);
}

void HingeJoint2D::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void HingeJoint2D::remapReferences(const ReferenceRemap& remap) { remap.remap(connectedBody_); }

// Where the hinge sits is fixed when Box2D makes it, so changing it makes the hinge anew.
void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // The next joint measures its angle from the pose the bodies have then, so jointAngle starts
    // again at 0.
    if (world_) world_->unmakeJoint(*this);
}

void HingeJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    if (world_) world_->unmakeJoint(*this);
}

void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // From now on makeJoint uses this point instead of deriving one from the anchor.
    connectedAnchorSet_ = true;
    if (world_) world_->unmakeJoint(*this);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    applyDrive();
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    applyDrive();
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    applyLimits();
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    applyLimits();
}

void HingeJoint2D::setUseSpring(bool use) {
    useSpring_ = use;
    applyDrive();
}

void HingeJoint2D::setSpring(JointSpring2D spring) {
    spring_ = spring;
    applyDrive();
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0; }

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0; }

// The motor, or the spring's pull towards its target for the coming step.
void HingeJoint2D::applyDrive() {
    if (!joint_) return;
    if (useSpring_) {
        joint_->EnableMotor(true);
        // With stiffness 10 and target 0, an angle of 5 degrees gives -50 degrees per second. The
        // speed holds only for the current angle, so the world calls this again before each step.
        joint_->SetMotorSpeed(spring_.stiffness * (spring_.targetAngle - jointAngle()) * kDegToRad);
        joint_->SetMaxMotorTorque(spring_.maxTorque);
    } else {
        joint_->EnableMotor(useMotor_);
        joint_->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
        joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
    }
}

void HingeJoint2D::applyLimits() {
    if (!joint_) return;
    // Box2D requires the lower limit not to exceed the upper, so limits given as (30, -10) are
    // applied as -10 to 30.
    float low = std::min(limits_.min, limits_.max), high = std::max(limits_.min, limits_.max);
    joint_->SetLimits(low * kDegToRad, high * kDegToRad);
    joint_->EnableLimit(useLimits_);
}

}  // namespace engine

/*
 * Computes the forces of a car on two axles for one physics step. AccumForces reads the body,
 * stores the step's transform, speeds and steering limit, and then takes one of two paths:
 * RestStep writes velocities straight to the body, or lateral grip, drive, braking and drag are
 * added to the caller's force and torque. The signed speed and its absolute value are shared
 * state: the helpers for steering, reversing and grip read them, so they must be set first.
 */
#include "game/vehicle/VehiclePhysicsSimple.h"

#include <algorithm>
#include <cmath>

#include "core/EngineMath.h"
#include "core/math/QRTMath.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

using engine::Quat;
using engine::Vec3;
using QRT::Math::QRTMatrix4x4;
namespace QRTMath = QRT::Math::QRTMath;

namespace {

// Throttle, brake and steering below this count as released, both for detecting rest and for
// turning on the spot.
constexpr float kInputDeadZone = 0.01f;
constexpr float kNegligibleSpeed = 0.001f;  // m/s: below it an axle's slip angle is not measured

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Angle in degrees between the forward and the velocity, about the up; the sign tells the side.
float SlipAngle(Vec3 velocity, Vec3 forward, Vec3 up) {
    // The absolute forward speed keeps the angle within -90 to 90 degrees, so driving backwards
    // does not read as a slip near 180. Moving 10 forwards and 1 to the right gives about -5.7
    // degrees; the negative sign makes the rear grip push left, against the slide.
    return QRTMath::Atan2(engine::dot(engine::cross(velocity, forward), up), std::abs(engine::dot(forward, velocity))) *
           QRTMath::ToDegrees;
}

}  // namespace

// One pedal at a time: -0.4 clears the throttle and sets the brake to 0.4, so Throttle() returns
// the value passed in, limited to -1 to 1.
void VehiclePhysicsSimple::SetThrottle(float value) {
    if (value >= 0) {
        throttle = std::min(1.0f, value);
        brake = 0;
    } else {
        throttle = 0;
        brake = std::min(1.0f, -value);
    }
}

void VehiclePhysicsSimple::SetSteering(float value) { steering = std::clamp(value, -1.0f, 1.0f); }

void VehiclePhysicsSimple::DisableInputs() {
    throttle = 0;
    brake = 0;
    steering = 0;
}

// The only place that sets body_. Until it has found one, AccumForces adds nothing and Mass and
// Velocity return zero.
void VehiclePhysicsSimple::ResetPhysics() { body_ = getComponent<engine::Rigidbody>(); }

VehicleType VehiclePhysicsSimple::Type() const {
    return isWaterVehicle ? VehicleType::WaterRacing : VehicleType::SimpleRacing;
}

float VehiclePhysicsSimple::Mass() const { return body_ ? body_->mass() : 0.0f; }

Vec3 VehiclePhysicsSimple::Velocity() const { return body_ ? body_->velocity() : Vec3{}; }

VehiclePhysicsSimple::Frame VehiclePhysicsSimple::TakeFrame(const engine::Rigidbody& body) {
    Quat rotation = body.rotation();
    if (isWaterVehicle) {
        // A boat steers in the horizontal plane whatever its roll and pitch.
        const Vec3 flat = Horizontal(rotation * Vec3::forward());
        // A boat pointing almost straight up or down has no horizontal heading to look along, so
        // it keeps the body's own rotation.
        if (flat.length() > kNegligibleSpeed) rotation = Quat::lookRotation(flat, Vec3::up());
    }
    transform_ = QRTMatrix4x4::TRS(QRT::Math::FromEngine(body.position()), QRT::Math::FromEngine(rotation),
                                   QRT::Math::QRTVector3::one);
    return {rotation * Vec3::forward(), rotation * Vec3::up(), rotation * Vec3::right()};
}

// Falls linearly between the two speeds: with the defaults, 75 m/s is halfway from 30 to 120 and
// gives 22.5 degrees. The early returns also keep the division away from zero when both speeds are
// equal.
float VehiclePhysicsSimple::SteeringLimit(float speed) const {
    if (speed <= steeringAngleMinSpeed) return steeringAngleHi;
    if (speed >= steeringAngleMaxSpeed) return steeringAngleLo;
    const float t = (speed - steeringAngleMinSpeed) / (steeringAngleMaxSpeed - steeringAngleMinSpeed);
    return steeringAngleHi + (steeringAngleLo - steeringAngleHi) * t;
}

// Steering is left out so that a resting car can still turn on the spot, and vertical speed is
// ignored, which is why RestStep preserves it.
bool VehiclePhysicsSimple::IsResting(Vec3 velocity, Vec3 angularVelocity) const {
    return throttle < kInputDeadZone && brake < kInputDeadZone &&
           Horizontal(velocity).length() < linVelRestThreshold && std::abs(angularVelocity.y) < angVelRestThreshold;
}

void VehiclePhysicsSimple::RestStep(engine::Rigidbody& body, float dt) {
    Vec3 angular = body.angularVelocity();
    if (!(rotateInPlace && std::abs(steering) >= kInputDeadZone)) {
        angular.y = 0;
        body.setVelocity({0, body.velocity().y, 0});
    }
    if (rotateInPlace) {
        const float target = steering * rotateInPlaceMaxVelocity;
        // Eases towards the target by a share of the gap: at rate 4 and a step of 0.02 s, 8
        // percent per step. The Dec rate applies when the target is the slower turn.
        const float rate = std::abs(target) < std::abs(angular.y) ? rotateInPlaceDec : rotateInPlaceAcc;
        angular.y += (target - angular.y) * dt * rate;
    }
    body.setAngularVelocity(angular);
    // Cleared so that the getters do not go on reporting the last moving step.
    latForceFront_ = 0;
    latForceRear_ = 0;
    lastForces_ = {};
    lastTorques_ = {};
}

bool VehiclePhysicsSimple::ReversingForSteering() const {
    // v0 goes by the pedals, v1 by the actual direction of travel. Braking while rolling forwards
    // therefore counts as reversing in v0 and uses backTraction, but uses traction in v1.
    return version == Version::v0 ? Throttle() < 0 : currentSpeed_ < 0;
}

void VehiclePhysicsSimple::UpdateLateralForces(Vec3 frontVelocity, Vec3 rearVelocity, const Frame& frame,
                                               float steerAngle) {
    latForceFront_ = 0;
    latForceRear_ = 0;
    const Vec3 frontPlanar = frontVelocity - frame.up * engine::dot(frontVelocity, frame.up);
    const Vec3 rearPlanar = rearVelocity - frame.up * engine::dot(rearVelocity, frame.up);
    // Speed along the up axis is removed first, so a car moving only up or down has no slip. One
    // axle that is too slow leaves both lateral forces at 0.
    if (frontPlanar.length() <= kNegligibleSpeed || rearPlanar.length() <= kNegligibleSpeed) return;

    float frontSlip = SlipAngle(frontVelocity, frame.forward, frame.up);
    const float rearSlip = SlipAngle(rearVelocity, frame.forward, frame.up);
    // Steering enters the grip through the front slip alone; the rear axle keeps the slip of the
    // body.
    frontSlip += ReversingForSteering() ? steerAngle : -steerAngle;
    // With the default 0.25 the grip is complete from 4 m/s on.
    const float fade = Clamp01(absCurrentSpeed_ * latForceSpeedMult);
    auto grip = [this](float slip, float maxGrip, float weight) {
        // Grip grows linearly up to slipAnglePeak and stays flat beyond it: -5.7 degrees with peak
        // 9 and grip 3 gives -1.9 times the axle load.
        return std::clamp(slip * maxGrip / slipAnglePeak, -maxGrip, maxGrip) * weight;
    };
    latForceFront_ = grip(frontSlip, maxGripFront, frontWeight) * fade;
    latForceRear_ = grip(rearSlip, maxGripRear, rearWeight) * fade;
}

void VehiclePhysicsSimple::AccumForces(float dt, Vec3& force, Vec3& torque) {
    engine::Rigidbody* body = body_.get();
    if (!body) return;
    const Vec3 velocity = body->velocity();
    const Vec3 angular = body->angularVelocity();
    prevSpeed_ = velocity;
    const Frame frame = TakeFrame(*body);

    const Vec3 frontArm = body->rotation() * frontPoint;  // the body's origin is its centre of mass
    const Vec3 rearArm = body->rotation() * rearPoint;
    // Turning adds its own sideways velocity at each axle, so front and rear slip differ in a
    // curve.
    const Vec3 frontVelocity = velocity + engine::cross(angular, frontArm);
    const Vec3 rearVelocity = velocity + engine::cross(angular, rearArm);
    currentSpeed_ = engine::dot(velocity, frame.forward);
    absCurrentSpeed_ = std::abs(currentSpeed_);

    maxSteeringAngle_ = SteeringLimit(absCurrentSpeed_);
    const float steerAngle = steering * maxSteeringAngle_ * (version == Version::v0 ? -1.0f : 1.0f);

    // Tested after the speeds and the transform are stored, so their getters stay current for a
    // resting car too.
    if (IsResting(velocity, angular)) {
        RestStep(*body, dt);
        return;
    }
    UpdateLateralForces(frontVelocity, rearVelocity, frame, steerAngle);

    // Braking and rolling friction work against the motion and together stop at most what there
    // is of it in this step: a braked car comes to rest and never drives itself backwards.
    const float net = Throttle();
    const float coefficient = ReversingForSteering() ? backTraction : traction;
    const float motion = currentSpeed_ < 0 ? -1.0f : 1.0f;
    const float braking = net < 0 ? -net * coefficient : 0.0f;
    float rolling = friction * (frontWeight + rearWeight);
    const float opposing = braking * (frontTraction + rearTraction) + rolling;
    // The force that would use up the present speed in exactly this step. For 1000 kg at 0.1 m/s
    // and dt 0.02 it is 5000 N; against 1500 N of braking plus 4800 N of rolling friction the
    // share is about 0.79, which scales both down to 5000 N together.
    const float stopping = body->mass() * absCurrentSpeed_ / dt;
    const float share = opposing > stopping ? stopping / opposing : 1.0f;
    const float drive = net > 0 ? net * coefficient : -motion * braking * share;
    rolling *= share;

    const Vec3 wheelDirection = Quat::angleAxis(steerAngle, frame.up) * frame.forward;
    Vec3 frontForce;
    Vec3 rearForce;
    // Each axle takes its share of the drive: 3000 N splits into 600 at the front, along the
    // steered wheels, and 2400 at the rear, along the body.
    if (frontWheelsOnGround || airTraction) frontForce += wheelDirection * (drive * frontTraction);
    if (frontWheelsOnGround || airGrip) frontForce += engine::cross(frame.up, wheelDirection) * latForceFront_;
    if (rearWheelsOnGround || airTraction) rearForce += frame.forward * (drive * rearTraction);
    if (rearWheelsOnGround || airGrip) rearForce += frame.right * latForceRear_;
    lastForces_ = {frontForce, rearForce};
    lastTorques_ = {engine::cross(frontArm, frontForce), engine::cross(rearArm, rearForce)};
    force += frontForce + rearForce;
    torque += lastTorques_[0] + lastTorques_[1];

    // Drag and rolling friction act on the whole body: they add no torque and do not appear in
    // LastForces.
    force -= Horizontal(velocity) * (currentSpeed_ < 0 ? backDrag : drag);
    force -= Horizontal(frame.forward).normalized() * (rolling * motion);
}

#pragma once

#include <array>

#include "core/math/QRTMatrix4x4.h"
#include "game/vehicle/IVehiclePhysics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

// A two-axle car model: drive force split between the axles, lateral grip from each axle's slip
// angle and load, horizontal drag and rolling friction. The vehicles manager calls AccumForces
// each physics step after the wheels have set the axle loads, then applies the sum to the body.
class VehiclePhysicsSimple : public engine::Component, public IVehiclePhysics {
public:
    static void describe(auto& c) {
        c.message("ResetPhysics", &VehiclePhysicsSimple::ResetPhysics);
        c.message("DisableInputs", &VehiclePhysicsSimple::DisableInputs);
    }

    // Sign convention of the steering: v0 turns the front wheels against the steering value.
    enum class Version { v0 = 0, v1 = 1 };

    Version version = Version::v0;
    float frontTraction = 0.2f;  // share of the drive force at each axle
    float rearTraction = 0.8f;
    float gravity = 12;  // used by the coefficients only
    float traction = 3000;  // drive force at full throttle, forwards and backwards
    float backTraction = 1500;
    float drag = 4;  // horizontal velocity drag, forwards and backwards
    float backDrag = 4;
    float friction = 0.4f;  // rolling friction per newton of axle load
    engine::Vec3 frontPoint;  // axle centres in the body's frame, set by the vehicles manager
    engine::Vec3 rearPoint;
    float frontWeight = 0;  // axle loads, set by the vehicles manager
    float rearWeight = 0;
    bool frontWheelsOnGround = true;
    bool rearWheelsOnGround = true;
    float slipAnglePeak = 9;  // degrees of slip at full grip
    float maxGripFront = 3;
    float maxGripRear = 3;
    bool airTraction = false;  // drive force with the axle in the air
    bool airGrip = false;      // lateral grip with the axle in the air
    float linVelRestThreshold = 3.5f;  // m/s and rad/s below which an idle car rests
    float angVelRestThreshold = 0.4f;
    float steeringAngleHi = 30;  // degrees, up to steeringAngleMinSpeed (m/s)
    float steeringAngleMinSpeed = 30;
    float steeringAngleLo = 15;  // degrees, from steeringAngleMaxSpeed (m/s) on
    float steeringAngleMaxSpeed = 120;
    bool rotateInPlace = true;  // a resting car turns on the spot by steering
    float rotateInPlaceMaxVelocity = 1;
    float rotateInPlaceAcc = 4;
    float rotateInPlaceDec = 4;
    float latForceSpeedMult = 0.25f;  // grip fades in with speed times this
    bool isWaterVehicle = false;

    // Inputs: throttle and brake 0 to 1, steering -1 to 1.
    float throttle = 0;
    float brake = 0;
    float steering = 0;

    // Throttle minus brake. A value of 0 or more throttles, a negative one brakes.
    float Throttle() const { return throttle - brake; }
    void SetThrottle(float value);
    float Steering() const { return steering; }
    void SetSteering(float value);  // clamped to -1..1
    void DisableInputs();
    // Takes the object's rigid body.
    void ResetPhysics();

    // Adds the car's forces and torques about the centre of mass for a step of dt seconds.
    // A resting car is held or turned on the spot instead, and adds nothing.
    void AccumForces(float dt, engine::Vec3& force, engine::Vec3& torque);

    engine::Rigidbody* Body() const { return body_.get(); }
    engine::Vec3 PrevSpeed() const { return prevSpeed_; }  // velocity at the start of the last step
    float AbsCurrentSpeed() const { return absCurrentSpeed_; }
    float LateralForceFront() const { return latForceFront_; }
    float LateralForceRear() const { return latForceRear_; }
    // Front and rear axle force and torque of the last step.
    const std::array<engine::Vec3, 2>& LastForces() const { return lastForces_; }
    const std::array<engine::Vec3, 2>& LastTorques() const { return lastTorques_; }

    VehicleType Type() const override;
    float Mass() const override;
    engine::Vec3 Velocity() const override;
    float CurrentSpeed() const override { return currentSpeed_; }
    float Gravity() const override { return gravity; }
    const QRT::Math::QRTMatrix4x4& Transform() const override { return transform_; }
    bool IsOnGround() const override { return frontWheelsOnGround || rearWheelsOnGround; }
    float AerodynamicDragCoeff() const override { return friction * gravity * Mass(); }
    float AerodynamicDownforceCoeff() const override { return 0; }
    float LongitudinalFrictionCoeff() const override { return traction / (gravity * Mass()); }
    float LateralFrictionCoeff() const override { return 0.5f * (maxGripFront + maxGripRear); }
    float BestSteeringAngle() const override { return slipAnglePeak; }
    float MaxSteeringAngle() const override { return maxSteeringAngle_; }

private:
    struct Frame {
        engine::Vec3 forward;
        engine::Vec3 up;
        engine::Vec3 right;
    };

    Frame TakeFrame(const engine::Rigidbody& body);
    float SteeringLimit(float speed) const;
    bool IsResting(engine::Vec3 velocity, engine::Vec3 angularVelocity) const;
    void RestStep(engine::Rigidbody& body, float dt);
    bool ReversingForSteering() const;
    void UpdateLateralForces(engine::Vec3 frontVelocity, engine::Vec3 rearVelocity, const Frame& frame,
                             float steerAngle);

    engine::Ref<engine::Rigidbody> body_;
    QRT::Math::QRTMatrix4x4 transform_;
    engine::Vec3 prevSpeed_;
    float currentSpeed_ = 0;
    float absCurrentSpeed_ = 0;
    float latForceFront_ = 0;
    float latForceRear_ = 0;
    float maxSteeringAngle_ = 0;
    std::array<engine::Vec3, 2> lastForces_{};
    std::array<engine::Vec3, 2> lastTorques_{};
};

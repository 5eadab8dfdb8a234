#pragma once

#include "core/math/QRTMatrix4x4.h"
#include "platform/engine/Math.h"

enum class VehicleType { RealRacing = 0, SimpleRacing = 1, WaterRacing = 2 };

// What a vehicle model tells of itself: its kind, body state and the coefficients a driver
// (a player or an AI) needs to judge it.
class IVehiclePhysics {
public:
    virtual ~IVehiclePhysics() = default;

    virtual VehicleType Type() const = 0;
    virtual float Mass() const = 0;
    virtual engine::Vec3 Velocity() const = 0;
    virtual float CurrentSpeed() const = 0;  // m/s along the vehicle's forward, negative reversing
    virtual float Gravity() const = 0;
    virtual const QRT::Math::QRTMatrix4x4& Transform() const = 0;  // placement at the last step
    virtual bool IsOnGround() const = 0;
    virtual float AerodynamicDragCoeff() const = 0;
    virtual float AerodynamicDownforceCoeff() const = 0;
    virtual float LongitudinalFrictionCoeff() const = 0;
    virtual float LateralFrictionCoeff() const = 0;
    virtual float BestSteeringAngle() const = 0;  // degrees
    virtual float MaxSteeringAngle() const = 0;   // degrees, at the last step's speed

protected:
    IVehiclePhysics() = default;
    IVehiclePhysics(const IVehiclePhysics&) = default;
    IVehiclePhysics& operator=(const IVehiclePhysics&) = default;
};

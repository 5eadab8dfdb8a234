/*
 * Measures the lean from the body's rotated up vector and, past the limit, acts on the body once
 * per physics step.
 */
#include "game/vehicle/VehicleRestore.h"

#include <algorithm>
#include <cmath>

#include "core/math/QRTMath.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;

void VehicleRestore::fixedUpdate() {
    engine::Rigidbody* body = getComponent<engine::Rigidbody>();
    if (!body) return;
    const Vec3 up = body->rotation() * Vec3::up();
    // Rounding can carry the dot product just past 1, where acos would return NaN.
    const float angle = std::acos(std::clamp(engine::dot(up, Vec3::up()), -1.0f, 1.0f)) * QRT::Math::QRTMath::ToDegrees;
    const Vec3 axis = engine::cross(up, Vec3::up()).normalized();
    // The cross product vanishes when the car is exactly upright or exactly upside down, so there
    // is no axis to turn about.
    if (angle <= maxAngle || axis == Vec3{}) return;
    body->addTorque(axis * ((angle - maxAngle) * restoreStrength));
    const Vec3 spin = body->angularVelocity();
    const float h = engine::time().fixedDeltaTime;
    const Vec3 change = axis * (-engine::dot(spin, axis) * std::pow(1.0f - restoreDamping, h));
    body->setAngularVelocity(spin + change);
}

/*
 * Models each wheel as a spring along the car's up. AccumForces casts a ray per wheel through
 * FindGround, turns the hit into a displacement and passes it to Spring, which clamps it to the
 * travel, works out the push and adds it to the caller's force and torque totals;
 * AccumForcesNoRays enters at Spring. Wheel state stays in wheels_ between steps, since damping
 * needs the previous displacement. Until ResetWheels has run there are no wheels to step.
 */
#include "game/vehicle/WheelRay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/math/QRTMath.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;
namespace QRTMath = QRT::Math::QRTMath;

namespace {

const float kMinGroundUpDot = std::cos(WheelRay::MaxNormalAngle * QRTMath::ToRadians);

}  // namespace

void WheelRay::ResetWheels() {
    body_ = getComponent<engine::Rigidbody>();
    if (travelMin > travelMax) std::swap(travelMin, travelMax);
    restingPos = std::clamp(restingPos, travelMin, travelMax);
    // A wheel added to positions later is not simulated until the next reset.
    wheels_.assign(positions.size(), Wheel{});
}

WheelRay::Pose WheelRay::CurrentPose() const {
    if (const engine::Rigidbody* body = body_.get()) return {body->position(), body->rotation()};
    return {transform().position(), transform().rotation()};
}

Vec3 WheelRay::Up() const { return CurrentPose().rotation * Vec3::up(); }

Vec3 WheelRay::GetWorldPosition(std::size_t index) const {
    const Pose pose = CurrentPose();
    const Vec3 up = pose.rotation * Vec3::up();
    return pose.position + pose.rotation * positions.at(index) - up * wheels_.at(index).displacement;
}

void WheelRay::AccumForces(float dt, Vec3& force, Vec3& torque) {
    const Pose pose = CurrentPose();
    const Vec3 up = pose.rotation * Vec3::up();
    const std::size_t count = std::min(wheels_.size(), positions.size());
    for (std::size_t i = count; i-- > 0;) {
        Wheel& wheel = wheels_[i];
        const Vec3 arm = pose.rotation * positions[i];  // the body's origin is its centre of mass
        FindGround(pose.position + arm, up, wheel);
        // Ground 0.45 below the point with radius 0.3 gives 0.15; without ground the wheel hangs
        // at full travel.
        const float displacement = wheel.rayHit ? wheel.groundDistance - radius : travelMax;
        Spring(wheel, displacement, wheel.rayHit, arm, up, dt, force, torque);
    }
}

// Leaves rayHit and the ground fields from the last cast untouched. Wheels beyond the end of
// displacements are not stepped, and a displacement over travelMax still counts as off the ground.
void WheelRay::AccumForcesNoRays(float dt, std::span<const float> displacements, Vec3& force, Vec3& torque) {
    const Pose pose = CurrentPose();
    const Vec3 up = pose.rotation * Vec3::up();
    const std::size_t count = std::min({wheels_.size(), positions.size(), displacements.size()});
    for (std::size_t i = count; i-- > 0;) {
        Spring(wheels_[i], displacements[i], true, pose.rotation * positions[i], up, dt, force, torque);
    }
}

void WheelRay::FindGround(Vec3 point, Vec3 up, Wheel& wheel) {
    wheel.rayHit = false;
    wheel.groundDistance = RayLenght - RayOffset;
    wheel.groundNormal = Vec3::up();
    wheel.groundPosition = point - up * (travelMax + radius);
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) return;
    // Starting above the wheel point finds ground that has already risen past it.
    world->raycastAll(point + up * RayOffset, -up, hits_, RayLenght, layerMask);
    const engine::Rigidbody* own = body_.get();
    for (const engine::RaycastHit& hit : hits_) {  // nearest first
        if (own && hit.rigidbody() == own) continue;
        // Too steep a hit is passed over, not taken as a miss, so ground beyond it can still hold
        // the wheel.
        if (engine::dot(hit.normal.normalized(), Vec3::up()) < kMinGroundUpDot) continue;
        wheel.rayHit = true;
        wheel.groundDistance = std::max(0.0f, hit.distance - RayOffset);
        wheel.groundNormal = hit.normal;
        wheel.groundPosition = hit.point;
        return;
    }
}

void WheelRay::Spring(Wheel& wheel, float displacement, bool grounded, Vec3 arm, Vec3 up, float dt, Vec3& force,
                      Vec3& torque) {
    // Tested before the clamp below hides how far away the ground was.
    wheel.onGround = grounded && displacement <= travelMax;
    wheel.overtravel = 0;
    if (displacement > travelMax) {
        displacement = travelMax;
    } else if (displacement < travelMin) {
        wheel.overtravel = travelMin - displacement;
        displacement = travelMin;
    }
    // Right after a reset there is no earlier displacement to take a speed from.
    wheel.prevDisplacement = wheel.measured ? wheel.displacement : displacement;
    wheel.displacement = displacement;
    wheel.measured = true;

    float push = 0;
    if (displacement < restingPos) {
        const float speed = (displacement - wheel.prevDisplacement) / dt;
        // With the defaults, going from 0.12 to 0.10 in 0.02 s pushes 500 + 1500 = 2000; going
        // from 0.10 to 0.12 gives 400 - 1000 = -600, a pull downwards.
        push = (restingPos - displacement) * springCoeff - speed * (speed > 0 ? rebound : bounce);
        if (wheel.overtravel > QRTMath::Epsilon) push += OvertravelForce(wheel, arm, up, dt);
    }
    wheel.lastForce = up * push;
    wheel.lastTorque = engine::cross(arm, wheel.lastForce);
    force += wheel.lastForce;
    torque += wheel.lastTorque;
}

// The force that stops the wheel point closing on the ground within the step (scaled by
// restitution + 1, so none at -1), plus the penalty spring on the overtravel.
float WheelRay::OvertravelForce(const Wheel& wheel, Vec3 arm, Vec3 up, float dt) const {
    const engine::Rigidbody* body = body_.get();
    if (!body || !std::isfinite(body->mass())) return 0;
    const Vec3 pointVelocity = body->velocity() + engine::cross(body->angularVelocity(), arm);
    const float closing = -engine::dot(pointVelocity, up);
    // Inverse mass felt at the wheel point: a push off the centre of mass also turns the car,
    // which makes it yield more easily.
    const float inverseMass =
        1.0f / body->mass() + engine::dot(engine::cross(body->inverseInertiaTimes(engine::cross(arm, up)), arm), up);
    const float impulse = inverseMass > 0 ? (restitution + 1) * closing / inverseMass : 0.0f;
    // The first term is never negative, so a separating point is not pulled back. With penalty
    // 100, mass 1000, maxOvertravel 0.01 and 0.03 of overtravel the second is 0.01 * 100 * 1000 =
    // 1000.
    return std::max(0.0f, impulse / dt) + std::min(maxOvertravel, wheel.overtravel) * penalty * body->mass();
}

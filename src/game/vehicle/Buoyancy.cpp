/*
 * Pushes a rigid body up at its sample points according to how deep the hull sits in the water.
 * start measures the hull once, by casting rays at the body's own collider, and stores a thickness
 * and a bottom point for each sample. Each fixed step moves those points into the world, finds the
 * submerged fraction and applies lift less damping there, so uneven immersion also turns the body.
 * The arrays share the index of samplePoints.
 */
#include "game/vehicle/Buoyancy.h"

#include <algorithm>
#include <cmath>

#include "game/vehicle/OceanBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;

namespace {

constexpr float kHullProbe = 10;    // metres above and below a sample point searched for the hull
constexpr float kWaterProbe = 100;  // metres below the surface searched for the hull

}  // namespace

void Buoyancy::awake() {
    engine::GameObject* ocean = engine::findObject("Ocean");
    ocean_ = ocean ? ocean->getComponent<OceanBase>() : nullptr;
    if (!ocean_) engine::logWarning("Buoyancy: no ocean on an object \"Ocean\"; the water lies flat at height 0");
    body_ = getComponent<engine::Rigidbody>();
    collider_ = getComponent<engine::Collider>();
}

void Buoyancy::start() {
    const std::size_t count = samplePoints.size();
    precomputedHeights_.assign(count, 0.0f);
    // Each bottom starts as the sample point itself and each thickness as 0, so leaving early
    // below means no lift.
    bottomPoints_ = samplePoints;
    prevVelocities_.assign(count, 0.0f);
    const engine::Rigidbody* body = body_.get();
    if (!body || !collider_) {
        engine::logError("Buoyancy: \"", gameObject().name(), "\" needs a rigid body and a collider");
        return;
    }
    const Vec3 up = Vec3::up();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 point = body->position() + body->rotation() * samplePoints[i];
        float distance = 0;
        float depth = 0;  // of the hull's bottom below the point
        float height = 0;  // of the hull's top above it
        // The ray starts 10 below the point and runs up: a hit after 9.2 puts the bottom 0.8 below
        // it. If the ray from above hits after 9.7, the top is 0.3 above and the thickness is 1.1.
        if (CastOwn(point - up * kHullProbe, up, kHullProbe, distance)) depth = kHullProbe - distance;
        if (CastOwn(point + up * kHullProbe, -up, kHullProbe, distance)) height = kHullProbe - distance;
        precomputedHeights_[i] = depth + height;
        // Stored in the body's frame, so that each step can apply the current position and
        // rotation to it.
        bottomPoints_[i] = body->rotation().inverse() * (point - up * depth - body->position());
        if (precomputedHeights_[i] <= 0) {
            engine::logWarning("Buoyancy: sample point ", i, " of \"", gameObject().name(),
                               "\" lies outside its hull and gets no lift");
        }
    }
}

void Buoyancy::fixedUpdate() {
    engine::Rigidbody* body = body_.get();
    const std::size_t count = precomputedHeights_.size();
    // Samples added or removed after start no longer match the measured arrays, so the step is
    // skipped.
    if (!body || count == 0 || count != samplePoints.size() || !std::isfinite(body->mass())) return;
    const float h = engine::time().fixedDeltaTime;
    const Vec3 position = body->position();
    const engine::Quat rotation = body->rotation();
    const Vec3 velocity = body->velocity();
    const Vec3 spin = body->angularVelocity();
    const float pointMass = body->mass() / static_cast<float>(count);
    isInWater = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 point = position + rotation * samplePoints[i];
        // The point's own velocity is the body's plus the part from its spin, so the points of a
        // rolling hull differ.
        const float rise = (velocity + engine::cross(spin, point - position)).y;
        const float acceleration = (rise - prevVelocities_[i]) / h;
        // Stored before the dry-point exit, so a point entering the water is compared with the
        // previous step and not with an old value.
        prevVelocities_[i] = rise;
        const float fraction = SubmergedFraction(i, position + rotation * bottomPoints_[i]);
        if (fraction <= 0) continue;
        isInWater = true;
        // With mass 1000, four points, half immersion, ratio 4 and no acceleration, each point
        // gets 9.8 * 250 * 0.5 * 4 = 4900. A point accelerating downward faster than gravity gets
        // a stronger lift.
        const float lift = std::max(-acceleration, gravity) * pointMass * fraction * waterMassRatio;
        // The damping takes the sign of the motion: subtracted from the lift, it holds back a
        // rising point and adds upward force under a sinking one.
        const float damping = rise * (rise >= 0 ? rebound : bounce) * fraction;
        body->addForceAtPosition(Vec3::up() * (lift - damping), point);
    }
}

float Buoyancy::SubmergedFraction(std::size_t index, Vec3 bottom) {
    const float thickness = precomputedHeights_[index];
    if (thickness <= 0) return 0;  // no hull was found through this point
    const float water = WaterHeight(bottom);
    float distance = 0;
    // The ray ends at the surface, so a miss means no hull was found under the water here; the
    // distance itself is not used.
    if (!CastOwn({bottom.x, water - kWaterProbe, bottom.z}, Vec3::up(), kWaterProbe, distance)) return 0;
    // A bottom 0.3 under the surface with thickness 1.2 gives 0.25; a bottom above the water
    // clamps to 0 and full immersion to 1.
    return std::clamp((water - bottom.y) / thickness, 0.0f, 1.0f);
}

float Buoyancy::WaterHeight(Vec3 point) const {
    const OceanBase* ocean = ocean_.get();
    return ocean ? ocean->GetWaterHeightAtLocation(point.x, point.z) : 0.0f;
}

bool Buoyancy::CastOwn(Vec3 origin, Vec3 direction, float length, float& distance) {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    const engine::Collider* own = collider_.get();
    if (!world || !own) return false;
    world->raycastAll(origin, direction, hits_, length, engine::kAllLayers, engine::QueryTriggers::Collide);
    for (const engine::RaycastHit& hit : hits_) {
        // Other colliders along the ray, such as a sea floor, must not count as hull.
        if (hit.collider != own) continue;
        distance = hit.distance;
        return true;
    }
    return false;
}

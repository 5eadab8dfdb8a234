#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RaycastLayers.h"

namespace engine {
class Rigidbody;
}

// A set of wheels (an axle, say) hung on ray-cast springs. Each wheel point, in the car's frame,
// casts a ray down the car's up; the spring and damper between the point and the ground push the
// car up along its up at that point. Call ResetWheels before the first step.
class WheelRay : public engine::Component {
public:
    static void describe(auto& c) { c.message("ResetWheels", &WheelRay::ResetWheels); }

    static constexpr float RayLenght = 10;       // metres the ray reaches below its start
    static constexpr float RayOffset = 1;        // the ray starts this far above the wheel point
    static constexpr float MaxNormalAngle = 75;  // degrees from up: steeper ground is no ground

    struct Wheel {
        float displacement = 0;  // how far the wheel hangs below its point, within the travel
        float prevDisplacement = 0;
        bool measured = false;  // the displacement comes from a step, not from the reset
        float overtravel = 0;  // how far the ground pressed past travelMin
        bool onGround = false;
        bool rayHit = false;  // some ground under the wheel within the ray's reach
        engine::Vec3 groundNormal = engine::Vec3::up();
        engine::Vec3 groundPosition;
        float groundDistance = 0;  // from the wheel point down to the ground
        engine::Vec3 lastForce;
        engine::Vec3 lastTorque;  // about the centre of mass
    };

    float radius = 0.3f;
    std::vector<engine::Vec3> positions;  // wheel points in the car's frame
    std::vector<engine::Ref<engine::GameObject>> nodes;  // optional wheel models, by wheel
    float bounce = 1500;  // damping while the spring compresses
    float rebound = 1000;  // damping while it extends
    float restitution = -1;  // of the hit when the ground presses past travelMin; -1 stops the wheel dead
    float penalty = 0;  // extra push per metre of overtravel and kilogram of car
    float maxOvertravel = 0.01f;
    float springCoeff = 5000;
    float travelMin = 0;
    float travelMax = 0.2f;
    float restingPos = 0.2f;  // the spring pushes while the displacement is below this
    engine::LayerMask layerMask = engine::kDefaultRaycastLayers;

    // Takes the object's rigid body, puts the travel limits in order and clears every wheel.
    void ResetWheels();
    // Adds the spring forces and their torques about the centre of mass for a step of dt seconds.
    void AccumForces(float dt, engine::Vec3& force, engine::Vec3& torque);
    // The same, with each wheel's displacement given instead of cast: every wheel counts as on the ground.
    void AccumForcesNoRays(float dt, std::span<const float> displacements, engine::Vec3& force,
                           engine::Vec3& torque);

    std::size_t WheelCount() const { return wheels_.size(); }
    const Wheel& GetWheel(std::size_t index) const { return wheels_.at(index); }
    // The wheel's centre: its point moved down the car's up by its displacement.
    engine::Vec3 GetWorldPosition(std::size_t index) const;
    engine::Vec3 Up() const;  // the car's up

private:
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };

    Pose CurrentPose() const;
    void FindGround(engine::Vec3 point, engine::Vec3 up, Wheel& wheel);
    void Spring(Wheel& wheel, float displacement, bool grounded, engine::Vec3 arm, engine::Vec3 up, float dt,
                engine::Vec3& force, engine::Vec3& torque);
    float OvertravelForce(const Wheel& wheel, engine::Vec3 arm, engine::Vec3 up, float dt) const;

    engine::Ref<engine::Rigidbody> body_;
    std::vector<Wheel> wheels_;
    std::vector<engine::RaycastHit> hits_;  // reused by every cast
};

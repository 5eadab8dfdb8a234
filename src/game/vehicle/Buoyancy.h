#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

class OceanBase;
namespace engine {
class Collider;
class Rigidbody;
}

// Floats its rigid body on the ocean: each sample point of the hull is lifted in proportion to how
// much of the hull's thickness under it lies below the water, with damping of its vertical motion.
class Buoyancy : public engine::Component {
public:
    std::vector<engine::Vec3> samplePoints;  // in the body's frame, inside the hull's vertical extent
    float waterMassRatio = 4;  // strength of the lift
    float bounce = 240;  // damping while a point moves down
    float rebound = 360;  // damping while it moves up
    float gravity = 9.8f;  // lower bound of the lift's acceleration term
    bool isInWater = true;  // some sample point was below the surface at the last step

    const std::vector<float>& PrecomputedHeights() const { return precomputedHeights_; }
    const std::vector<engine::Vec3>& BottomPoints() const { return bottomPoints_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    // Where a vertical ray along direction from origin meets the body's own collider, if within length.
    bool CastOwn(engine::Vec3 origin, engine::Vec3 direction, float length, float& distance);
    float WaterHeight(engine::Vec3 point) const;
    float SubmergedFraction(std::size_t index, engine::Vec3 bottom);

    engine::Ref<OceanBase> ocean_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Collider> collider_;
    std::vector<float> precomputedHeights_;  // hull thickness through each sample point
    std::vector<engine::Vec3> bottomPoints_;  // the hull's bottom under each sample point, body frame
    std::vector<float> prevVelocities_;  // vertical velocity of each point at the last step
    std::vector<engine::RaycastHit> hits_;  // reused by every cast
};

/*
 * Turns the radius and the placement on a body into a Box2D circle fixture.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>

#include "platform/physics2d/Box2dBridge.h"

namespace engine {
namespace {

constexpr float kMinRadius = 1e-3f;

}  // namespace

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

b2Fixture* CircleCollider2D::createFixture(b2Body& body, const Placement& placement) const {
    b2CircleShape shape;
    shape.m_p = box2d::toB2(placement.centre);
    // A circle cannot stretch, so the larger axis counts: radius 0.5 at scale (2, 4) gives 2; zero
    // becomes 0.001.
    shape.m_radius = std::max(std::abs(radius_) * std::max(placement.scale.x, placement.scale.y), kMinRadius);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    return body.CreateFixture(&def);
}

}  // namespace engine

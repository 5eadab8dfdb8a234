/*
 * Turns the box's size and its placement on a body into a Box2D polygon fixture.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include <algorithm>

#include "platform/physics2d/Box2dBridge.h"

namespace engine {
namespace {

constexpr float kMinHalfExtent = 1e-3f;

}  // namespace

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

b2Fixture* BoxCollider2D::createFixture(b2Body& body, const Placement& placement) const {
    b2PolygonShape shape;
    // SetAsBox takes half extents: size (2, 1) at scale (3, 1) gives 3 and 0.5. The floor keeps a
    // zero size from making a degenerate polygon.
    shape.SetAsBox(std::max(std::abs(size_.x) * placement.scale.x * 0.5f, kMinHalfExtent),
                   std::max(std::abs(size_.y) * placement.scale.y * 0.5f, kMinHalfExtent),
                   box2d::toB2(placement.centre), placement.angleRadians);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    return body.CreateFixture(&def);
}

}  // namespace engine

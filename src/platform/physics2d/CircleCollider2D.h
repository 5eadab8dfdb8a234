#pragma once

#include "platform/physics2d/Collider2D.h"

namespace engine {

// A disc around the collider's offset; its radius grows with the larger axis of the world scale.
class CircleCollider2D : public Collider2D {
public:
    using Base = Collider2D;

    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    b2Fixture* createFixture(b2Body& body, const Placement& placement) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

#pragma once

#include "platform/physics2d/Collider2D.h"

namespace engine {

// A rectangle of the given size around the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    using Base = Collider2D;

    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    b2Fixture* createFixture(b2Body& body, const Placement& placement) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A rectangle in its object's local x/y plane that touches can hit (a button's hit area). While
// enabled on an active object it is in the HitBoxRegistry. Higher orders lie on top.
class HitBox2D : public Component {
public:
    HitBox2D() = default;
    explicit HitBox2D(Vec2 size, Vec2 offset = {}) : offset_(offset), size_(size) {}
    HitBox2D(const HitBox2D& other) : Component(other), offset_(other.offset_), size_(other.size_), order_(other.order_) {}
    ~HitBox2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    int order() const { return order_; }
    void setOrder(int order) { order_ = order; }

    // Whether the point's x and y fall inside the rectangle as its object places it.
    bool contains(Vec3 worldPoint) const;

    void onEnable() override;
    void onDisable() override;

private:
    Vec2 offset_;
    Vec2 size_{1, 1};
    int order_ = 0;
    bool registered_ = false;
};

}  // namespace engine

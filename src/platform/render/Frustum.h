#pragma once

#include <array>

#include "platform/engine/WorldBounds.h"
#include "platform/render/Matrix4.h"

namespace engine::render {

// The six planes of what a camera sees, for throwing away boxes outside it.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool intersects(const Aabb& box) const;

private:
    struct Plane {
        Vec3 normal;  // points inside
        float distance = 0;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine::render

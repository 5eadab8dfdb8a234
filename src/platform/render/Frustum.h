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
    // Whether a box lies wholly outside, wholly inside or across the planes. Every box within a
    // box found wholly inside intersects, and none within one found wholly outside does.
    enum class Side { Outside, Inside, Across };
    Side classify(const Aabb& box) const;

private:
    struct Plane {
        Vec3 normal;  // points inside
        float distance = 0;
        // Per axis, 1 where the box's max lies furthest along the normal, 0 where its min does.
        std::array<unsigned char, 3> far{};
    };
    using Corners = std::array<Vec3, 2>;  // a box's min and max
    static float along(const Plane& plane, const Corners& box, bool nearest);
    std::array<Plane, 6> planes_;
};

}  // namespace engine::render

#pragma once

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
    // Four planes side by side, one per lane, so that a box is tested against them at once.
    using Lanes = float __attribute__((vector_size(16)));
    using Masks = int __attribute__((vector_size(16)));
    struct PlaneGroup {
        Lanes x, y, z, distance;  // normals pointing inside, and offsets
        Masks farX, farY, farZ;   // all ones where the box's max lies furthest along the normal
    };
    struct Reach {
        Masks behind;  // the corner furthest inside lies behind the plane
        Masks inside;  // the corner nearest lies in front of it (or on it)
    };
    static Lanes all(float value);
    static Lanes pick(Masks mask, Lanes set, Lanes clear);
    static Reach reach(const PlaneGroup& planes, const Aabb& box);
    // Planes 0-3, then 4-5 with two lanes of padding that never reject a box.
    PlaneGroup groups_[2];
};

}  // namespace engine::render

#include "platform/render/Frustum.h"

namespace engine::render {

Frustum::Frustum(const Mat4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane: row 3 plus or minus row 0, 1 or 2.
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        Vec4 a = row(axis);
        planes_[axis * 2] = {{w.x + a.x, w.y + a.y, w.z + a.z}, w.w + a.w};
        planes_[axis * 2 + 1] = {{w.x - a.x, w.y - a.y, w.z - a.z}, w.w - a.w};
    }
    for (Plane& p : planes_) p.far = {p.normal.x >= 0, p.normal.y >= 0, p.normal.z >= 0};
}

// How far inside the plane the box's corner furthest along its normal (or the nearest) lies.
float Frustum::along(const Plane& plane, const Corners& box, bool nearest) {
    const Vec3 corner{box[plane.far[0] ^ nearest].x, box[plane.far[1] ^ nearest].y, box[plane.far[2] ^ nearest].z};
    return dot(plane.normal, corner) + plane.distance;
}

bool Frustum::intersects(const Aabb& box) const {
    const Corners corners{box.min, box.max};
    for (const Plane& p : planes_)
        if (along(p, corners, false) < 0) return false;
    return true;
}

Frustum::Side Frustum::classify(const Aabb& box) const {
    const Corners corners{box.min, box.max};
    bool inside = true;
    for (const Plane& p : planes_) {
        if (along(p, corners, false) < 0) return Side::Outside;
        inside = inside && along(p, corners, true) >= 0;
    }
    return inside ? Side::Inside : Side::Across;
}

}  // namespace engine::render

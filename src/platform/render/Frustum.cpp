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
}

bool Frustum::intersects(const Aabb& box) const {
    for (const Plane& p : planes_) {
        // The box corner furthest along the plane's normal.
        Vec3 far{p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                 p.normal.z >= 0 ? box.max.z : box.min.z};
        if (dot(p.normal, far) + p.distance < 0) return false;
    }
    return true;
}

Frustum::Side Frustum::classify(const Aabb& box) const {
    bool inside = true;
    for (const Plane& p : planes_) {
        Vec3 far{p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                 p.normal.z >= 0 ? box.max.z : box.min.z};
        if (dot(p.normal, far) + p.distance < 0) return Side::Outside;
        Vec3 near{p.normal.x >= 0 ? box.min.x : box.max.x, p.normal.y >= 0 ? box.min.y : box.max.y,
                  p.normal.z >= 0 ? box.min.z : box.max.z};
        inside = inside && dot(p.normal, near) + p.distance >= 0;
    }
    return inside ? Side::Inside : Side::Across;
}

}  // namespace engine::render

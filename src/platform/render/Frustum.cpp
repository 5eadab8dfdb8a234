#include "platform/render/Frustum.h"

namespace engine::render {

namespace {

constexpr int kPlanes = 6;

}  // namespace

Frustum::Lanes Frustum::all(float value) { return Lanes{value, value, value, value}; }

// Per lane, the first value where the mask is set and the second where it is clear.
Frustum::Lanes Frustum::pick(Masks mask, Lanes set, Lanes clear) {
    return reinterpret_cast<Lanes>((reinterpret_cast<Masks>(set) & mask) | (reinterpret_cast<Masks>(clear) & ~mask));
}

Frustum::Frustum(const Mat4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane: row 3 plus or minus row 0, 1 or 2.
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 planes[kPlanes];
    Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        Vec4 a = row(axis);
        planes[axis * 2] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
        planes[axis * 2 + 1] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
    }
    for (PlaneGroup& group : groups_) group = PlaneGroup{};  // padding: a zero normal and offset
    for (int i = 0; i < kPlanes; ++i) {
        PlaneGroup& group = groups_[i / 4];
        const int lane = i % 4;
        const Vec4& p = planes[i];
        group.x[lane] = p.x;
        group.y[lane] = p.y;
        group.z[lane] = p.z;
        group.distance[lane] = p.w;
        group.farX[lane] = p.x >= 0 ? -1 : 0;
        group.farY[lane] = p.y >= 0 ? -1 : 0;
        group.farZ[lane] = p.z >= 0 ? -1 : 0;
    }
}

// How far inside each plane the box's corner furthest along its normal and the nearest lie,
// worked out as the plane's dot product with that corner plus its offset.
Frustum::Reach Frustum::reach(const PlaneGroup& planes, const Aabb& box) {
    const Lanes minX = all(box.min.x), minY = all(box.min.y), minZ = all(box.min.z);
    const Lanes maxX = all(box.max.x), maxY = all(box.max.y), maxZ = all(box.max.z);
    const Lanes furthest = planes.x * pick(planes.farX, maxX, minX) + planes.y * pick(planes.farY, maxY, minY) +
                           planes.z * pick(planes.farZ, maxZ, minZ) + planes.distance;
    const Lanes nearest = planes.x * pick(planes.farX, minX, maxX) + planes.y * pick(planes.farY, minY, maxY) +
                          planes.z * pick(planes.farZ, minZ, maxZ) + planes.distance;
    return {furthest < 0, nearest >= 0};
}

bool Frustum::intersects(const Aabb& box) const {
    const Masks behind = reach(groups_[0], box).behind | reach(groups_[1], box).behind;
    return !(behind[0] | behind[1] | behind[2] | behind[3]);
}

Frustum::Side Frustum::classify(const Aabb& box) const {
    const Reach first = reach(groups_[0], box), second = reach(groups_[1], box);
    const Masks behind = first.behind | second.behind;
    if (behind[0] | behind[1] | behind[2] | behind[3]) return Side::Outside;
    const Masks padding{0, 0, -1, -1};
    const Masks inside = first.inside & (second.inside | padding);
    return inside[0] & inside[1] & inside[2] & inside[3] ? Side::Inside : Side::Across;
}

}  // namespace engine::render

#include "platform/render/Matrix4.h"

#include <cmath>

namespace engine::render {

Aabb transformBox(const Mat4& matrix, const Aabb& box) {
    // Centre and half extents: the new extents are the absolute matrix applied to the old ones.
    Vec3 center = matrix.transformPoint((box.min + box.max) * 0.5f);
    Vec3 half = (box.max - box.min) * 0.5f;
    Vec3 extent;
    float* out[3] = {&extent.x, &extent.y, &extent.z};
    for (int row = 0; row < 3; ++row)
        *out[row] = std::abs(matrix.at(row, 0)) * half.x + std::abs(matrix.at(row, 1)) * half.y +
                    std::abs(matrix.at(row, 2)) * half.z;
    return {center - extent, center + extent};
}

}  // namespace engine::render

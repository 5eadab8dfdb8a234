#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace engine {

// A 4x4 matrix of floats in column-major order (the layout OpenGL reads), acting on column vectors.
struct Mat4 {
    std::array<float, 16> m{};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Mat4 identity();
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // Left-handed projections looking down +z into OpenGL clip space (depth -1 at near, 1 at far).
    static Mat4 perspective(float verticalFovDegrees, float aspect, float near, float far);
    static Mat4 orthographic(float halfHeight, float aspect, float near, float far);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;  // affine part only, no divide
};

}  // namespace engine

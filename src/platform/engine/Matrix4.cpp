/*
 * Builds transform and projection matrices and multiplies them. Factories start from an all-zero
 * Mat4 and fill in the entries they need through at(row, column), which hides the column-major
 * storage. Matrices act on column vectors, so in a product the right-hand one is applied first.
 */
#include "platform/engine/Matrix4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Columns are the rotated, scaled basis vectors: a unit quaternion's rotation matrix.
    const Quat& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // The array is column-major, so each line of four values here is one column, and the
    // translation comes last.
    r.m = {(1 - 2 * (yy + zz)) * scale.x, 2 * (xy + wz) * scale.x, 2 * (xz - wy) * scale.x, 0,
           2 * (xy - wz) * scale.y, (1 - 2 * (xx + zz)) * scale.y, 2 * (yz + wx) * scale.y, 0,
           2 * (xz + wy) * scale.z, 2 * (yz - wx) * scale.z, (1 - 2 * (xx + yy)) * scale.z, 0,
           position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float near, float far) {
    float f = 1.f / std::tan(verticalFovDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2.f * far * near / (far - near);
    // Copies view depth into w for the later perspective divide. With near 1 and far 3, row 2 is
    // 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r.at(3, 2) = 1;
    return r;
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float near, float far) {
    Mat4 r;
    // The half width is halfHeight * aspect, so x at that distance maps to 1.
    r.at(0, 0) = 1.f / (halfHeight * aspect);
    r.at(1, 1) = 1.f / halfHeight;
    r.at(2, 2) = 2.f / (far - near);
    r.at(2, 3) = -(far + near) / (far - near);
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    auto row = [&](int i) { return at(i, 0) * v.x + at(i, 1) * v.y + at(i, 2) * v.z + at(i, 3) * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

}  // namespace engine

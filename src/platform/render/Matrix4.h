#pragma once

#include "platform/engine/Matrix4.h"
#include "platform/engine/WorldBounds.h"

namespace engine::render {

using Mat4 = engine::Mat4;

// The world box around a local box carried by a matrix.
Aabb transformBox(const Mat4& matrix, const Aabb& box);

}  // namespace engine::render

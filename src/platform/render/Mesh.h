#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/Color.h"
#include "platform/render/GpuResource.h"

namespace engine::render {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color = Color::white();  // multiplied into the material's colour
};

// Triangles over a vertex list, in the object's local space.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    // Built-in shapes, shared: a unit box around the origin, a unit quad in the xy plane facing -z
    // (towards a camera that looks down +z) and a unit plane in the xz plane facing up.
    static std::shared_ptr<const Mesh> box();
    static std::shared_ptr<const Mesh> quad();
    static std::shared_ptr<const Mesh> plane();

    // Replaces the data; indices must come in threes and name existing vertices, else the mesh is
    // logged and left empty.
    void setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const Aabb& bounds() const { return bounds_; }
    std::uint64_t revision() const { return revision_; }

    mutable GpuSlot gpu;

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Aabb bounds_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine::render

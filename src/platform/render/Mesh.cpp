/*
 * Checks, stores and measures triangle meshes, and builds three ready-made shapes one unit wide.
 * The constructor goes through setData(), so both ways of filling a mesh share its check, its
 * revision count and its bounds. box(), quad() and plane() put their faces together with addFace()
 * on the first call and hand out that same constant mesh from then on.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine::render {
namespace {

// Empty lists pass, and so do vertices without indices.
bool valid(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

Aabb boundsOf(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return {};
    // Starts from a real vertex, so that the origin is not drawn into the box of a mesh lying away
    // from it.
    Aabb box{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) {
        box.min = {std::min(box.min.x, v.position.x), std::min(box.min.y, v.position.y), std::min(box.min.z, v.position.z)};
        box.max = {std::max(box.max.x, v.position.x), std::max(box.max.y, v.position.y), std::max(box.max.z, v.position.z)};
    }
    return box;
}

// Adds a square face with its normal and half-size axes, right and up as seen from in front of it.
void addFace(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, Vec3 center, Vec3 normal,
             Vec3 right, Vec3 up) {
    // Indices count from the vertices already there, so faces can share the lists: a box's second
    // face starts at 4 and adds 4, 6, 5, 4, 7, 6.
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({center - right - up, normal, {0, 0}});
    vertices.push_back({center + right - up, normal, {1, 0}});
    vertices.push_back({center + right + up, normal, {1, 1}});
    vertices.push_back({center - right + up, normal, {0, 1}});
    // Clockwise seen from the front, as a left-handed engine winds its triangles.
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(first + i);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    setData(std::move(vertices), std::move(indices));
}

void Mesh::setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    // Goes up for refused data too, since the mesh then becomes empty and a copy held under the
    // old revision no longer matches.
    ++revision_;
    if (!valid(vertices, indices)) {
        logError("mesh: ", indices.size(), " indices over ", vertices.size(),
                 " vertices do not make whole triangles of existing vertices; the mesh is left empty");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    bounds_ = boundsOf(vertices_);
}

std::shared_ptr<const Mesh> Mesh::box() {
    static const auto mesh = [] {
        std::vector<Vertex> v;
        std::vector<std::uint32_t> i;
        const float h = 0.5f;
        addFace(v, i, {0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});  // front (towards -z)
        // Right is as seen from outside, so it points to -x here; with +x the winding would turn
        // and the face would show inwards.
        addFace(v, i, {0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});   // back
        addFace(v, i, {h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});    // right
        addFace(v, i, {-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
        addFace(v, i, {0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});    // top
        addFace(v, i, {0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
        return std::make_shared<const Mesh>(std::move(v), std::move(i));
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::quad() {
    static const auto mesh = [] {
        std::vector<Vertex> v;
        std::vector<std::uint32_t> i;
        addFace(v, i, {0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
        return std::make_shared<const Mesh>(std::move(v), std::move(i));
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::plane() {
    static const auto mesh = [] {
        std::vector<Vertex> v;
        std::vector<std::uint32_t> i;
        // The texture's up runs along +z: the corner at (-0.5, 0, -0.5) gets coordinates (0, 0)
        // and the one at (0.5, 0, 0.5) gets (1, 1).
        addFace(v, i, {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
        return std::make_shared<const Mesh>(std::move(v), std::move(i));
    }();
    return mesh;
}

}  // namespace engine::render

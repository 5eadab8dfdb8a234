#include "platform/render/StaticMeshMerge.h"

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace engine::render {
namespace {

// What a joined mesh must share to draw as its parts did. Colours go into the vertices; a
// textured material is shared as it is (its texture may scroll), plain ones only by lighting.
struct Look {
    const Material* textured;
    bool lit;
    int layer;
    int lightmapIndex;
    std::array<float, 4> lightmapScaleOffset;
    int sortingLayer;
    int sortingOrder;
    bool operator<(const Look& o) const {
        return std::tie(textured, lit, layer, lightmapIndex, lightmapScaleOffset, sortingLayer, sortingOrder) <
               std::tie(o.textured, o.lit, o.layer, o.lightmapIndex, o.lightmapScaleOffset, o.sortingLayer,
                        o.sortingOrder);
    }
};

// The colour a part's vertices take: its tint, times its material's colour unless the joined
// mesh keeps that material.
Color partColor(const MeshRenderer& r) {
    const Material& material = *r.sharedMaterial();
    return material.texture ? r.color() : material.color * r.color();
}

struct Part {
    MeshRenderer* renderer;
    Mat4 toGroup;  // the part's points into its group's space
};

bool carriesComponents(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentSlots(); ++i)
        if (Component* c = object.componentAt(i); c && !c->destroyed()) return true;
    return false;
}

// The renderer of an object that holds nothing else, when it may be joined.
MeshRenderer* joinable(const GameObject& object) {
    // A tagged object is looked up by its tag: it stays itself.
    if (!object.activeSelf() || object.transform().childCount() > 0 || !object.compareTag("Untagged")) return nullptr;
    MeshRenderer* only = nullptr;
    for (std::size_t i = 0; i < object.componentSlots(); ++i) {
        Component* c = object.componentAt(i);
        if (!c || c->destroyed()) continue;
        auto* renderer = dynamic_cast<MeshRenderer*>(c);
        if (!renderer || only) return nullptr;
        only = renderer;
    }
    if (!only || !only->enabled() || !only->mesh() || only->mesh()->indices().empty()) return nullptr;
    if (only->sharedMaterials().size() != 1 || only->isTransparent()) return nullptr;
    return only;
}

Mat4 localMatrix(const Transform& t) { return Mat4::trs(t.localPosition(), t.localRotation(), t.localScale()); }

// Walks below one object of a group, collecting the parts and the groups further down.
void collect(Transform& node, const Mat4& toGroup, std::vector<Part>& parts, std::vector<GameObject*>& groups) {
    for (Transform* child : node.children()) {
        GameObject& object = child->gameObject();
        if (!object.alive()) continue;
        const Mat4 childToGroup = toGroup * localMatrix(*child);
        if (MeshRenderer* renderer = joinable(object)) {
            parts.push_back({renderer, childToGroup});
        } else if (carriesComponents(object) || !object.activeSelf()) {
            groups.push_back(&object);
        } else {
            collect(*child, childToGroup, parts, groups);
        }
    }
}

std::shared_ptr<const Mesh> joinMeshes(const std::vector<const Part*>& parts) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Part* part : parts) {
        const Mesh& mesh = *part->renderer->mesh();
        const Mat4& m = part->toGroup;
        const Color color = partColor(*part->renderer);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (Vertex v : mesh.vertices()) {
            v.position = m.transformPoint(v.position);
            v.color = v.color * color;
            // The shader turns normals by the model matrix without its translation: the same here.
            const Vec4 n = m * Vec4{v.normal.x, v.normal.y, v.normal.z, 0};
            v.normal = {n.x, n.y, n.z};
            vertices.push_back(v);
        }
        for (std::uint32_t i : mesh.indices()) indices.push_back(base + i);
    }
    return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

int mergeGroup(GameObject& group) {
    std::vector<Part> parts;
    std::vector<GameObject*> groups;
    collect(group.transform(), Mat4::identity(), parts, groups);
    int joined = 0;
    for (GameObject* below : groups) joined += mergeGroup(*below);

    std::map<Look, std::vector<const Part*>> looks;
    for (const Part& part : parts) {
        const MeshRenderer& r = *part.renderer;
        const Material& material = *r.sharedMaterial();
        const Vec4 lightmap = r.lightmapScaleOffset;
        looks[{material.texture ? &material : nullptr, material.lit, r.gameObject().layer(), r.lightmapIndex,
               {lightmap.x, lightmap.y, lightmap.z, lightmap.w}, r.sortingLayer, r.sortingOrder}]
            .push_back(&part);
    }
    for (const auto& [look, same] : looks) {
        if (same.size() < 2) continue;
        const MeshRenderer& first = *same.front()->renderer;
        GameObject& merged = createObject("Merged", &group.transform());
        merged.setLayer(look.layer);
        std::shared_ptr<Material> material = first.sharedMaterial();
        if (!look.textured) {
            material = std::make_shared<Material>();
            material->lit = look.lit;
        }
        auto& renderer = merged.addComponent<MeshRenderer>(joinMeshes(same), std::move(material));
        renderer.lightmapIndex = first.lightmapIndex;
        renderer.lightmapScaleOffset = first.lightmapScaleOffset;
        renderer.sortingLayer = first.sortingLayer;
        renderer.sortingOrder = first.sortingOrder;
        for (const Part* part : same) Engine::current().destroyImmediate(part->renderer->gameObject());
        joined += static_cast<int>(same.size());
    }
    return joined;
}

}  // namespace

int mergeStaticMeshes(GameObject& root) { return mergeGroup(root); }

}  // namespace engine::render

/*
 * Submits the whole mesh to the backend once per shared material, each time with the same frame
 * matrix, tint and light map.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderBackend.h"

namespace engine::render {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

Aabb MeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Aabb{}; }

void MeshRenderer::draw(DrawContext& context) {
    if (!mesh_ || mesh_->indices().empty()) return;
    const MeshLightmap lightmap{Lightmaps::at(lightmapIndex), lightmapScaleOffset};
    // With no shared materials the loop below would draw nothing, so drawMaterial() supplies one
    // for a single draw.
    if (sharedMaterials().empty()) {
        context.backend.drawMesh(*mesh_, drawMaterial(), frameMatrix_, color(), lightmap);
        return;
    }
    for (const auto& material : sharedMaterials())
        context.backend.drawMesh(*mesh_, *material, frameMatrix_, color(), lightmap);
}

}  // namespace engine::render

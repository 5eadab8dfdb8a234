#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine::render {

// Draws a mesh once with each of its materials, tinted by its colour.
class MeshRenderer : public Renderer {
public:
    using Base = Renderer;

    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        boundsChanged();
    }

    void draw(DrawContext& context) override;

protected:
    Aabb localBounds() const override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine::render

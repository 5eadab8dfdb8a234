#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/ColorTarget.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Registry.h"
#include "platform/render/RendererGrid.h"

namespace engine::render {

class RenderBackend;

// What a renderer needs to draw itself for one camera.
struct DrawContext {
    RenderBackend& backend;
    Vec3 cameraRight;  // world directions of the camera's screen axes, for camera-facing quads
    Vec3 cameraUp;
};

// Base of everything drawn: a component with materials, a tint colour and a drawing order.
// While enabled on an active object it is drawn by every camera whose culling mask holds the
// object's layer and that sees its bounds.
class Renderer : public Component, public WorldBounds, public ColorTarget, public TransformWatcher {
public:
    // Order of the blended renderers: by sorting layer, then sorting order, then far to near.
    int sortingLayer = 0;
    int sortingOrder = 0;
    // The scene's light map this renderer's lit surfaces take (Lightmaps), kNone for none, and the
    // scale (x, y) and offset (z, w) of the mesh's coordinates in it.
    int lightmapIndex = Lightmaps::kNone;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};

    // The tint the renderer multiplies into its materials (a sprite's or a text's colour).
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }

    // Materials shared with other renderers; changing them changes every renderer that uses them.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copies: the first call copies the shared materials (a default one when
    // there is none), so later changes touch this renderer alone.
    Material& material();
    const std::vector<std::shared_ptr<Material>>& materials();

    Source boundsSource() const override { return Source::Renderer; }
    Aabb worldBounds() const override;

    // Works out the world matrix and bounds drawn with: before the frame's cameras draw, once the
    // renderer has moved (every frame for one that follows its content).
    virtual void prepareFrame();
    // Drawn after the opaque surfaces, blended: always for quads, else when the tint or a material
    // is see-through (materials are changed in place, so that part is looked at each time).
    bool isTransparent() const { return alwaysBlended_ || color_.a < 1.f || materialsTransparent(); }
    virtual void draw(DrawContext& context) = 0;
    const Aabb& frameBounds() const { return frameBounds_; }
    const RegistrySlot& registrySlot() const { return slot_; }

    static const std::vector<Renderer*>& all();  // every live renderer
    static RendererGrid& grid();                 // the same, by place along the z axis

    void onEnable() final;
    void onDisable() final;
    void transformChanged() final;

protected:
    // Renderers of quads (sprites, texts, particles) are always blended.
    explicit Renderer(bool alwaysBlended = false) : alwaysBlended_(alwaysBlended) {}
    Renderer(const Renderer& other);

    // The box the renderer covers in its object's local space.
    virtual Aabb localBounds() const = 0;
    // True when the local bounds change with what is drawn without telling (a sprite, a text,
    // particles): such a renderer is prepared every frame.
    virtual bool followsContent() const { return false; }
    // The local bounds changed: prepared again before the next frame.
    void boundsChanged();
    // The first material, or a plain white one when there is none.
    const Material& drawMaterial() const;

    Mat4 frameMatrix_ = Mat4::identity();
    Aabb frameBounds_;

private:
    friend class RendererGrid;
    friend class RenderSystem;

    bool materialsTransparent() const;

    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsMaterials_ = false;
    Color color_ = Color::white();
    const bool alwaysBlended_;
    // Where the renderer stood in the sorted draw list of the last camera that drew it.
    std::uint32_t drawSlot_ = static_cast<std::uint32_t>(-1);
    RegistrySlot slot_;
    RendererGrid::Place gridPlace_;
    // What the frame's matrix and bounds were worked out from.
    bool prepared_ = false;
    std::uint32_t preparedPlacement_ = 0;
    Aabb preparedLocal_;
};

}  // namespace engine::render

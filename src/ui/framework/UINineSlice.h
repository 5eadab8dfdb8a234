#pragma once

#include <array>
#include <memory>

#include "core/IntrusiveListNode.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"

namespace engine {
class Transform;
namespace render {
class Animation;
class SpriteRenderer;
}  // namespace render
}  // namespace engine

// A resizable panel from one sprite: the border around coreRect keeps its pixel size while the
// middle stretches to width x height. Nine sprite renderers on a hidden holder object draw it;
// the UIManager lays them out in its update and keeps them on the object in its late update.
class UINineSlice : public IntrusiveListNode<UINineSlice> {
public:
    using Base = IntrusiveListNode<UINineSlice>;

    static constexpr int kSlices = 9;  // row by row from the bottom-left

    UINineSlice() = default;
    UINineSlice(const UINineSlice& other);

    // Scene data.
    std::shared_ptr<engine::render::Material> material;
    engine::render::Sprite sprite;  // without a texture nothing is built
    engine::render::Color color = engine::render::Color::white();
    engine::render::Rect coreRect;  // the stretchable middle, texture pixels from the sprite's lower-left corner
    float width = 1, height = 1;
    engine::Vec2 pivot;  // the panel spans from -pivot to -pivot + (width, height)
    int sortingLayerID = 0, sortingOrder = 0;

    void UpdateSlices();
    void LateUpdateSlices();
    // Colour, material and sorting onto the nine renderers.
    void ApplyParameters();
    engine::render::Rect GetSliceRect(int index) const;
    engine::Aabb GetBounds() const;
    bool SizeHasNotChanged() const;

    bool Built() const { return slicesParent_ != nullptr; }
    engine::Transform* SliceTransform(int index) const;
    engine::render::SpriteRenderer* SliceRenderer(int index) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void build();
    void showSlices(bool shown);
    bool placementChanged();

    float prevWidth_ = 0, prevHeight_ = 0;
    engine::Vec2 prevPivot_;
    engine::Ref<engine::GameObject> slicesParent_;
    float pixelsToUnit_ = 0, unitsToPixel_ = 0;
    std::array<engine::Ref<engine::render::SpriteRenderer>, kSlices> sliceRenderers_;
    engine::render::Rect spriteTexRect_;
    engine::Ref<engine::render::Animation> anim_;
    // The object's world placement at the last check.
    engine::Vec3 lastPosition_, lastScale_;
    engine::Quat lastRotation_;
    bool placed_ = false;
};

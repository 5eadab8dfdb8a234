/*
 * Cuts one sprite into nine renderers and sizes them so that the corners stay unscaled while the
 * edges and the centre stretch. build makes the slices once, under a separate holder object. After
 * that UpdateSlices sets their offsets and scales when width, height or pivot change, and
 * LateUpdateSlices copies the object's world placement onto the holder. The layout arithmetic
 * rests on the clamped coreRect and the two unit factors that build stores, so nothing is laid out
 * before it has run.
 */
#include "ui/framework/UINineSlice.h"

#include <algorithm>
#include <string>

#include "core/Asserts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"

using engine::Vec2;
using engine::Vec3;
using engine::render::Rect;

namespace {

// Pivot moves shorter than this count as no change; width and height are compared exactly.
constexpr float kPivotTolerance = 1e-5f;

// Clamps the edges, not the size: x -4 with width 20 in a texture 16 wide becomes 0 to 16. A rect
// wholly outside collapses to zero size.
Rect clampedInto(Rect r, float width, float height) {
    const float xMin = std::clamp(r.x, 0.f, width), xMax = std::clamp(r.xMax(), 0.f, width);
    const float yMin = std::clamp(r.y, 0.f, height), yMax = std::clamp(r.yMax(), 0.f, height);
    return {xMin, yMin, std::max(0.f, xMax - xMin), std::max(0.f, yMax - yMin)};
}

}  // namespace

// Takes the scene data only. Holder, renderers and last-seen sizes keep their defaults, so the
// copy builds slices of its own; sharing the holder would let one panel's onDestroy remove the
// other's slices.
UINineSlice::UINineSlice(const UINineSlice& other)
    : IntrusiveListNode<UINineSlice>(other),
      material(other.material),
      sprite(other.sprite),
      color(other.color),
      coreRect(other.coreRect),
      width(other.width),
      height(other.height),
      pivot(other.pivot),
      sortingLayerID(other.sortingLayerID),
      sortingOrder(other.sortingOrder) {}

void UINineSlice::awake() {
    if (sprite.texture) build();
    anim_ = gameObject().getComponentInParent<engine::render::Animation>();
}

void UINineSlice::build() {
    spriteTexRect_ = sprite.rect;
    // Must come before the slices are cut: GetSliceRect takes the border widths from coreRect, and
    // a core beyond the texture would make them negative.
    coreRect = clampedInto(coreRect, spriteTexRect_.width, spriteTexRect_.height);
    // One factor, taken from the height, serves both axes. A sprite 50 pixels high and 0.5 units
    // tall gives 0.01 units per pixel, and 100 pixels per unit for the slices.
    pixelsToUnit_ = sprite.size().y / spriteTexRect_.height;
    unitsToPixel_ = 1 / pixelsToUnit_;

    engine::GameObject& holder = engine::createObject(gameObject().name() + "_slices");
    slicesParent_ = &holder;
    for (int i = 0; i < kSlices; ++i) {
        engine::render::Sprite slice;
        slice.texture = sprite.texture;
        slice.rect = GetSliceRect(i);
        // With the pivot in the lower-left corner a slice grows right and up when scaled, which is
        // what the offsets in UpdateSlices assume.
        slice.pivot = {0, 0};
        slice.pixelsPerUnit = unitsToPixel_;
        engine::GameObject& object = engine::createObject("slice" + std::to_string(i), &holder.transform());
        object.setLayer(gameObject().layer());
        object.transform().setLocalRotation(engine::Quat::identity());
        auto& renderer = object.addComponent<engine::render::SpriteRenderer>(slice);
        sliceRenderers_[static_cast<std::size_t>(i)] = &renderer;
    }
    ApplyParameters();
    // The slices are not below this object, so a component that is built while disabled has to
    // hide them itself.
    if (!enabled()) showSlices(false);
}

// The slice's rect in the texture, offset by the sprite's own corner there. Column is index % 3
// and row is index / 3, so index 5 is the right column of the middle row. The clamp keeps the
// array lookups in range whatever the index.
Rect UINineSlice::GetSliceRect(int index) const {
    QRT::Core::Asserts::Assert(index >= 0 && index < kSlices, "UINineSlice.GetSliceRect: index out of range");
    const Rect& c = coreRect;
    const float left = c.x, right = spriteTexRect_.width - c.xMax();
    const float bottom = c.y, top = spriteTexRect_.height - c.yMax();
    const float xs[3] = {0, c.x, c.xMax()}, widths[3] = {left, c.width, right};
    const float ys[3] = {0, c.y, c.yMax()}, heights[3] = {bottom, c.height, top};
    const auto column = static_cast<std::size_t>(std::clamp(index, 0, kSlices - 1) % 3);
    const auto row = static_cast<std::size_t>(std::clamp(index, 0, kSlices - 1) / 3);
    return {xs[column] + spriteTexRect_.x, ys[row] + spriteTexRect_.y, widths[column], heights[row]};
}

// Compares with the values of the last layout, not with the last frame.
bool UINineSlice::SizeHasNotChanged() const {
    const Vec2 d = pivot - prevPivot_;
    return width == prevWidth_ && height == prevHeight_ && d.x * d.x + d.y * d.y < kPivotTolerance * kPivotTolerance;
}

void UINineSlice::UpdateSlices() {
    if (!Built() || SizeHasNotChanged()) return;
    prevWidth_ = width;
    prevHeight_ = height;
    prevPivot_ = pivot;
    const Rect& c = coreRect;
    const float left = c.x, right = spriteTexRect_.width - c.xMax();
    const float bottom = c.y, top = spriteTexRect_.height - c.yMax();
    // A core without width or height has nothing to stretch.
    const float sx = c.width > 0 ? (unitsToPixel_ * width - (left + right)) / c.width : 1;
    // The scale that lets the core fill what the borders leave. At 100 pixels per unit, width 2 is
    // 200 pixels; with borders of 10 and a core 12 wide, sx is 180 / 12 = 15. The right column
    // then starts at 10 + 15 * 12 = 190 and ends at 200.
    const float sy = c.height > 0 ? (unitsToPixel_ * height - (bottom + top)) / c.height : 1;
    const float xR = c.x + sx * c.width, yT = c.y + sy * c.height;
    const float xs[3] = {0, c.x, xR}, kxs[3] = {1, sx, 1};
    const float ys[3] = {0, c.y, yT}, kys[3] = {1, sy, 1};
    for (int i = 0; i < kSlices; ++i) {
        const auto column = static_cast<std::size_t>(i % 3), row = static_cast<std::size_t>(i / 3);
        engine::Transform& slice = *SliceTransform(i);
        // Offsets are worked out in pixels and turned into units here. The holder carries the
        // object's position, rotation and scale, so these stay local to the panel.
        slice.setLocalPosition({-pivot.x + xs[column] * pixelsToUnit_, -pivot.y + ys[row] * pixelsToUnit_, 0});
        slice.setLocalScale({kxs[column], kys[row], 1});
    }
}

// Records the new placement as it reports it, so a second call in the same frame returns false.
// The first call returns true because placed_ is still unset.
bool UINineSlice::placementChanged() {
    const engine::Transform& t = transform();
    const Vec3 position = t.position(), scale = t.lossyScale();
    const engine::Quat rotation = t.rotation();
    if (placed_ && position == lastPosition_ && scale == lastScale_ && rotation == lastRotation_) return false;
    placed_ = true;
    lastPosition_ = position;
    lastScale_ = scale;
    lastRotation_ = rotation;
    return true;
}

void UINineSlice::LateUpdateSlices() {
    if (placementChanged())
        if (engine::GameObject* holder = slicesParent_.get()) {
            holder->transform().setPosition(lastPosition_);
            holder->transform().setRotation(lastRotation_);
            holder->transform().setLocalScale(lastScale_);
        }
    // A playing animation may be changing colour or sorting, so they are pushed every frame while
    // it runs. At other times a change to these fields shows only after a call to ApplyParameters.
    if (const engine::render::Animation* animation = anim_.get(); animation && animation->isPlaying()) ApplyParameters();
}

void UINineSlice::ApplyParameters() {
    for (const auto& ref : sliceRenderers_) {
        engine::render::SpriteRenderer* renderer = ref.get();
        if (!renderer) continue;
        renderer->setColor(color);
        renderer->setSharedMaterial(material);
        renderer->sortingLayer = sortingLayerID;
        renderer->sortingOrder = sortingOrder;
    }
}

// Computed from width, height and pivot, so it needs no built slices. All four corners are
// transformed because the object may be rotated: a 2 x 1 panel turned by 90 degrees yields a box 1
// wide and 2 high.
engine::Aabb UINineSlice::GetBounds() const {
    const engine::Transform& t = transform();
    const Vec3 corners[4] = {t.transformPoint({-pivot.x, -pivot.y, 0}),
                             t.transformPoint({-pivot.x + width, -pivot.y, 0}),
                             t.transformPoint({-pivot.x + width, -pivot.y + height, 0}),
                             t.transformPoint({-pivot.x, -pivot.y + height, 0})};
    engine::Aabb box{corners[0], corners[0]};
    for (const Vec3& p : corners) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

engine::Transform* UINineSlice::SliceTransform(int index) const {
    engine::render::SpriteRenderer* renderer = SliceRenderer(index);
    return renderer ? &renderer->transform() : nullptr;
}

// The index must be 0 to 8. The result is null where no slice was built or after onDestroy.
engine::render::SpriteRenderer* UINineSlice::SliceRenderer(int index) const {
    return sliceRenderers_[static_cast<std::size_t>(index)].get();
}

void UINineSlice::showSlices(bool shown) {
    for (const auto& renderer : sliceRenderers_)
        if (renderer) renderer->gameObject().setActive(shown);
}

void UINineSlice::onEnable() {
    if (UIManager* manager = UIManager::Get()) manager->AddNineSlice(*this);
    if (!Built()) return;
    showSlices(true);
    // Catches up on size changes made while the component was off; it returns at once if there
    // were none.
    UpdateSlices();
}

void UINineSlice::onDisable() {
    if (UIManager* manager = UIManager::Get()) manager->RemoveNineSlice(*this);
    showSlices(false);
}

// The holder is not a child of this object, so it is destroyed explicitly. Clearing slicesParent_
// makes Built() false again.
void UINineSlice::onDestroy() {
    if (engine::GameObject* holder = slicesParent_.get()) engine::Engine::current().destroyImmediate(*holder);
    for (auto& renderer : sliceRenderers_) renderer = nullptr;
    slicesParent_ = nullptr;
}

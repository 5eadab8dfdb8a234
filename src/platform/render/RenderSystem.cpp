#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine::render {
namespace {

RenderSystem* currentSystem = nullptr;

// The z range of what a camera may see: the box around the corners of its view.
std::pair<float, float> viewDepthRange(const Camera& camera) {
    const float far = std::max(camera.farClipPlane, camera.nearClipPlane + 1.f);
    const float near = camera.projection == Projection::Perspective ? 0.f : camera.nearClipPlane;
    float zMin = camera.transform().position().z, zMax = zMin;
    for (float depth : {near, far})
        for (float x : {0.f, 1.f})
            for (float y : {0.f, 1.f}) {
                const float z = camera.viewportToWorldPoint({x, y, depth}).z;
                zMin = std::min(zMin, z);
                zMax = std::max(zMax, z);
            }
    return {zMin, zMax};
}

// The null backend itself (not a backend made from it) shows nothing: its frames only count what
// the cameras see, without building, sorting or drawing a list.
bool showsNothing(const RenderBackend& backend) { return typeid(backend) == typeid(NullBackend); }

// A draw key, from its highest bits: sorting layer (8 bits), blended (1), then for the blended
// the sorting order (16) and the distance far to near (32), for the opaque a mark of their look
// (16: texture, lighting, light map) and the distance near to far, so that the opaque surfaces of
// one look follow each other and the backend can draw them together. Layers and orders beyond
// the bits are clamped and reported, so that the caller can sort them by the renderers' values.
constexpr int kDistanceBits = 32;
constexpr int kOrderShift = kDistanceBits;
constexpr int kBlendedShift = kOrderShift + 16;
constexpr int kLayerShift = kBlendedShift + 1;

std::uint64_t biased(int value, int bits, bool& exact) {
    const int half = 1 << (bits - 1);
    const int clamped = std::clamp(value, -half, half - 1);
    exact = exact && clamped == value;
    return static_cast<std::uint64_t>(clamped + half);
}

// Floats in the order of their values as unsigned integers (-0 as +0).
std::uint32_t orderedBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value + 0.f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

std::uint64_t lookMark(const Material& material, int lightmapIndex) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(material.texture.get()) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(lightmapIndex)) * 0xC2B2AE3D27D4EB4Full;
    h ^= material.lit ? 0x165667B19E3779F9ull : 0;
    return (h >> 48) & 0xFFFF;
}

}  // namespace

std::uint64_t RenderSystem::drawKey(const Renderer& r, float distance, bool& exact) {
    const bool blended = r.isTransparent();
    std::uint64_t key = biased(r.sortingLayer, 8, exact) << kLayerShift;
    if (!blended) return key | lookMark(r.drawMaterial(), r.lightmapIndex) << kOrderShift | orderedBits(distance);
    return key | std::uint64_t{1} << kBlendedShift | biased(r.sortingOrder, 16, exact) << kOrderShift |
           static_cast<std::uint32_t>(~orderedBits(distance));
}

namespace {

// The full order, for frames whose keys had to clamp a layer or an order.
bool drawsBeforeExact(const Renderer& a, std::uint64_t aKey, const Renderer& b, std::uint64_t bKey) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    const std::uint64_t blended = std::uint64_t{1} << kBlendedShift;
    if ((aKey & blended) != (bKey & blended)) return !(aKey & blended);
    if ((aKey & blended) && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    const std::uint64_t rest = (std::uint64_t{1} << kBlendedShift) - 1;  // look or order, and distance
    return (aKey & rest) < (bKey & rest);
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)) {
    currentSystem = this;
}

RenderSystem::~RenderSystem() {
    if (currentSystem == this) currentSystem = nullptr;
}

RenderSystem* RenderSystem::current() { return currentSystem; }

void RenderSystem::render() { drawFrame(); }

codec::Image RenderSystem::screenshot() {
    drawFrame();
    return backend_->readPixels(screenWidth(), screenHeight());
}

void RenderSystem::drawFrame() {
    stats_ = {};
    backend_->beginFrame(screenWidth(), screenHeight());
    cameras_.assign(Camera::all().begin(), Camera::all().end());
    if (!cameras_.empty()) {
        Renderer::grid().update();
        std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
            if (a->depth != b->depth) return a->depth < b->depth;
            return a->registrySlot().sequence() < b->registrySlot().sequence();
        });
        for (const Camera* camera : cameras_) drawCamera(*camera);
    }
    backend_->endFrame();
}

void RenderSystem::drawCamera(const Camera& camera) {
    Rect area = camera.pixelRect();
    if (area.width < 1 || area.height < 1) return;
    ++stats_.cameras;
    CameraPass pass;
    pass.x = static_cast<int>(std::lround(area.x));
    pass.y = static_cast<int>(std::lround(area.y));
    pass.width = static_cast<int>(std::lround(area.width));
    pass.height = static_cast<int>(std::lround(area.height));
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.viewProjection = camera.viewProjection();
    backend_->beginCamera(pass);

    const Frustum frustum(pass.viewProjection);
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    items_.clear();
    keysExact_ = true;
    const bool countOnly = showsNothing(*backend_);
    const auto [zMin, zMax] = viewDepthRange(camera);
    // A cell wholly inside or outside the view needs no test of its renderers' boxes.
    Renderer::grid().forEachNear(zMin, zMax, [&](const std::vector<Renderer*>& renderers, const Aabb* bounds) {
        if (renderers.empty()) return;
        const Frustum::Side side = bounds ? frustum.classify(*bounds) : Frustum::Side::Across;
        for (Renderer* r : renderers) {
            if (!camera.seesLayer(r->gameObject().layer())) continue;
            const Aabb& box = r->frameBounds();
            if (side == Frustum::Side::Outside || (side == Frustum::Side::Across && !frustum.intersects(box))) {
                ++stats_.culled;
                continue;
            }
            if (countOnly) {
                ++stats_.drawn;
                continue;
            }
            const float distance = dot((box.min + box.max) * 0.5f - eye, forward);
            items_.push_back({drawKey(*r, distance, keysExact_), r->registrySlot().sequence(), r});
        }
    });
    // Sorting layers one over the other, each drawn over a cleared depth buffer; in a layer opaque
    // surfaces by look, each look front to back, so that hidden pixels fail the depth test before
    // they are shaded, then blended ones by their sorting order, then back to front.
    sortItems();

    Quat rotation = camera.transform().rotation();
    DrawContext context{*backend_, rotation * Vec3::right(), rotation * Vec3::up()};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0 && items_[i].renderer->sortingLayer != items_[i - 1].renderer->sortingLayer) backend_->clearDepth();
        items_[i].renderer->draw(context);
    }
    stats_.drawn += static_cast<int>(items_.size());
}

void RenderSystem::sortItems() {
    const auto before = [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    };
    if (!keysExact_) {
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.renderer->sortingLayer != b.renderer->sortingLayer || a.key != b.key)
                return drawsBeforeExact(*a.renderer, a.key, *b.renderer, b.key);
            return a.sequence < b.sequence;
        });
    } else {
        // Each item goes where its renderer stood last frame, the new ones after them: from
        // there an insertion sort moves only what changed place. Should much have changed (a new
        // page, a camera cut), a full sort takes over.
        seeded_.assign(std::max(seeded_.size(), items_.size()), DrawItem{});
        unseeded_.clear();
        for (const DrawItem& item : items_) {
            const std::uint32_t slot = item.renderer->drawSlot_;
            if (slot < seeded_.size() && !seeded_[slot].renderer)
                seeded_[slot] = item;
            else
                unseeded_.push_back(item);
        }
        items_.clear();
        for (const DrawItem& item : seeded_)
            if (item.renderer) items_.push_back(item);
        items_.insert(items_.end(), unseeded_.begin(), unseeded_.end());
        std::size_t budget = 8 * items_.size() + 64;
        for (std::size_t i = 1; i < items_.size() && budget > 0; ++i) {
            const DrawItem item = items_[i];
            std::size_t j = i;
            for (; j > 0 && before(item, items_[j - 1]) && budget > 0; --j, --budget) items_[j] = items_[j - 1];
            items_[j] = item;
        }
        if (budget == 0) std::sort(items_.begin(), items_.end(), before);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].renderer->drawSlot_ = static_cast<std::uint32_t>(i);
}

}  // namespace engine::render

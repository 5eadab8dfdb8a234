#include "platform/render/RenderSystem.h"

#include <algorithm>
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
            items_.push_back({r, dot((box.min + box.max) * 0.5f - eye, forward), r->sortingLayer, r->sortingOrder,
                              r->registrySlot().sequence(), r->isTransparent()});
        }
    });
    // Sorting layers one over the other, each drawn over a cleared depth buffer; in a layer opaque
    // surfaces front to back, so that hidden pixels fail the depth test before they are shaded,
    // then blended ones by their sorting order, then back to front.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
        } else if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.sequence < b.sequence;
    });

    Quat rotation = camera.transform().rotation();
    DrawContext context{*backend_, rotation * Vec3::right(), rotation * Vec3::up()};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0 && items_[i].sortingLayer != items_[i - 1].sortingLayer) backend_->clearDepth();
        items_[i].renderer->draw(context);
    }
    stats_.drawn += static_cast<int>(items_.size());
}

}  // namespace engine::render

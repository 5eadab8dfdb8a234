/*
 * Ties a renderer to its transform, its materials and the shared grid. onEnable() registers it,
 * watches the transform and adds it to the grid; from then on transform or bounds changes only
 * mark it as moved, and the grid's next update calls prepareFrame() to refresh the cached matrix
 * and bounds. Materials are copied on demand: shared pointers are held until materials() or
 * material() is called, and ownsMaterials_ records which state the list is in.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine::render {
namespace {

Registry<Renderer>& registry() {
    static Registry<Renderer> renderers;
    return renderers;
}

}  // namespace

// Registration, grid place and prepared state stay at their defaults, so a copy starts
// unregistered and works out its matrix at its first prepareFrame().
Renderer::Renderer(const Renderer& other)
    : Component(other),
      WorldBounds(other),
      ColorTarget(other),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      lightmapIndex(other.lightmapIndex),
      lightmapScaleOffset(other.lightmapScaleOffset),
      materials_(other.materials_),
      ownsMaterials_(other.ownsMaterials_),
      color_(other.color_),
      alwaysBlended_(other.alwaysBlended_) {
    // A copy of a renderer with materials of its own gets its own copies of them.
    if (ownsMaterials_)
        for (auto& m : materials_) m = std::make_shared<Material>(*m);
}

const std::vector<Renderer*>& Renderer::all() { return registry().items(); }

RendererGrid& Renderer::grid() {
    static RendererGrid renderers;
    return renderers;
}

void Renderer::onEnable() {
    // The slot tells whether the renderer is enabled, so a repeated call cannot list it twice;
    // onDisable() tests it the same way.
    if (slot_.registered()) return;
    registry().add(*this, slot_);
    transform().addWatcher(*this);
    grid().add(*this);
}

void Renderer::onDisable() {
    if (!slot_.registered()) return;
    registry().remove(slot_);
    transform().removeWatcher(*this);
    grid().remove(*this);
}

void Renderer::transformChanged() { grid().moved(*this); }

void Renderer::boundsChanged() {
    // An unregistered renderer must not be queued: the grid would hold a pointer that onDisable(),
    // returning early, would not take out.
    if (slot_.registered()) grid().moved(*this);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
    // With the flag cleared, the next call of materials() copies the new list before handing it
    // out.
    ownsMaterials_ = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    std::erase(materials, nullptr);
    materials_ = std::move(materials);
    ownsMaterials_ = false;
}

Material& Renderer::material() { return *materials().front(); }

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        // The new material is already this renderer's own, so setting the flag skips the copying
        // below.
        ownsMaterials_ = true;
    }
    if (!ownsMaterials_) {
        // A material listed twice becomes two separate copies.
        for (auto& m : materials_) m = std::make_shared<Material>(*m);
        ownsMaterials_ = true;
    }
    return materials_;
}

const Material& Renderer::drawMaterial() const {
    static const Material plain;
    return materials_.empty() ? plain : *materials_.front();
}

Aabb Renderer::worldBounds() const { return transformBox(transform().localToWorldMatrix(), localBounds()); }

void Renderer::prepareFrame() {
    const Aabb local = localBounds();
    const std::uint32_t placement = transform().placementChanges();
    // Neither moved nor changed since it was last prepared: the matrix and bounds stand.
    if (prepared_ && placement == preparedPlacement_ && local == preparedLocal_) return;
    frameMatrix_ = transform().localToWorldMatrix();
    frameBounds_ = transformBox(frameMatrix_, local);
    prepared_ = true;
    preparedPlacement_ = placement;
    preparedLocal_ = local;
}

bool Renderer::materialsTransparent() const {
    for (const auto& m : materials_)
        if (m->isTransparent()) return true;
    return false;
}

}  // namespace engine::render

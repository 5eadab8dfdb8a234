/*
 * Keeps a list of scrolling materials and, on every update, sets each one's texture offset from
 * the master clock. The list holds the settings, while a map from material address to list
 * position serves lookups. Waking builds the map from the scene's entries, and adding or removing
 * a material must keep the two in step. Removal and destruction put offsets back to zero, because
 * the materials are shared and may live on.
 */
#include "game/run/TexShiftManager.h"

#include "core/Asserts.h"
#include "game/run/MasterClock.h"
#include "game/run/TextureScroll.h"

// The index is not copied: a copy finds no material until it wakes and rebuilds it.
TexShiftManager::TexShiftManager(const TexShiftManager& other) : engine::Component(other), texShiftDescs(other.texShiftDescs) {}

TexShiftManager::~TexShiftManager() {
    if (instance_ == this) instance_ = nullptr;
}

// Entries without a material get no index. If a material is listed twice the later entry wins,
// which matches update, where the later entry writes the offset last.
void TexShiftManager::RebuildIndex() {
    texShiftDict_.clear();
    for (std::size_t i = 0; i < texShiftDescs.size(); ++i)
        if (texShiftDescs[i].material) texShiftDict_[texShiftDescs[i].material.get()] = i;
}

void TexShiftManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "TexShiftManager: a second instance woke");
    instance_ = this;
    RebuildIndex();
}

// The result points into the list, so adding or removing a material can invalidate it.
const TexShiftManager::TexShiftDesc* TexShiftManager::Find(const engine::render::Material& mat) const {
    auto found = texShiftDict_.find(&mat);
    return found == texShiftDict_.end() ? nullptr : &texShiftDescs[found->second];
}

void TexShiftManager::AddMaterial(const std::shared_ptr<engine::render::Material>& mat, float dt, engine::Vec2 shift,
                                  bool smooth) {
    if (!mat) return;
    auto found = texShiftDict_.find(mat.get());
    if (found != texShiftDict_.end()) {
        TexShiftDesc& desc = texShiftDescs[found->second];
        desc.dt = dt;
        desc.shift = shift;
        desc.smooth = smooth;
        return;
    }
    texShiftDescs.push_back({mat, dt, shift, smooth});
    texShiftDict_[mat.get()] = texShiftDescs.size() - 1;
}

void TexShiftManager::RemoveMaterial(const std::shared_ptr<engine::render::Material>& mat) {
    if (!mat) return;
    auto found = texShiftDict_.find(mat.get());
    if (found == texShiftDict_.end()) return;
    texShiftDescs.erase(texShiftDescs.begin() + static_cast<std::ptrdiff_t>(found->second));
    mat->textureOffset = {0, 0};
    // Erasing moves later entries down by one, so their stored positions are stale: after removing
    // entry 1 of 4, entries 2 and 3 become 1 and 2.
    RebuildIndex();
}

void TexShiftManager::update() {
    const float now = MasterClockTime();
    for (TexShiftDesc& desc : texShiftDescs)
        if (desc.material) ApplyTextureScroll(*desc.material, now, desc.dt, desc.shift, desc.smooth);
}

void TexShiftManager::onDestroy() {
    for (TexShiftDesc& desc : texShiftDescs)
        if (desc.material) desc.material->textureOffset = {0, 0};
    QRT::Core::Asserts::Assert(instance_ == this, "TexShiftManager: destroying another instance");
    if (instance_ == this) instance_ = nullptr;
}

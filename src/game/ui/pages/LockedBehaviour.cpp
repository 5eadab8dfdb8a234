/*
 * Repaints a vehicle model's renderers, choosing the treatment by searching the object names. An
 * empty set changes nothing, and null renderers are skipped.
 */
#include "game/ui/pages/LockedBehaviour.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

void LockedBehaviour::Paint(const Materials& materials, const Renderers& renderers) const {
    if (materials.empty()) return;
    for (engine::render::Renderer* renderer : renderers) {
        if (!renderer) continue;
        const std::string& name = renderer->gameObject().name();
        if (std::ranges::find(unaffectObjects, name) != unaffectObjects.end()) continue;
        if (name.find("pl_ufo") != std::string::npos) renderer->setSharedMaterials(materials);
        else renderer->setSharedMaterial(materials.front());
        // The second material needs a set of at least two; with one material the biplane's first
        // child keeps what it had, as does a child without a renderer.
        if (name.find("pl_biplane") == std::string::npos || materials.size() < 2) continue;
        engine::Transform& part = renderer->transform();
        if (part.childCount() == 0) continue;
        if (auto* child = part.child(0)->gameObject().getComponent<engine::render::Renderer>())
            child->setSharedMaterial(materials[1]);
    }
}

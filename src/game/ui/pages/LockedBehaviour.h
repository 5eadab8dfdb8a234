#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine::render {
struct Material;
class Renderer;
}  // namespace engine::render

// Paints a special vehicle's display model with a set of materials: the grey locked look or its
// own. A part named in `unaffectObjects` keeps its materials; a part whose name holds "pl_ufo"
// takes the whole set; one whose name holds "pl_biplane" also paints its first child with the
// second material.
class LockedBehaviour : public engine::Component {
public:
    using Materials = std::vector<std::shared_ptr<engine::render::Material>>;
    using Renderers = std::vector<engine::render::Renderer*>;

    std::vector<std::string> unaffectObjects{"baron_propellers"};  // the biplane's spinning blades

    void OnObjectLocked(const Materials& materials, const Renderers& renderers) const { Paint(materials, renderers); }
    void OnObjectUnlocked(const Materials& materials, const Renderers& renderers) const { Paint(materials, renderers); }

private:
    void Paint(const Materials& materials, const Renderers& renderers) const;
};

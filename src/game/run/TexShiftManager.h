#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

// Scrolls the textures of shared materials with the master clock.
class TexShiftManager : public engine::Component {
public:
    struct TexShiftDesc {
        std::shared_ptr<engine::render::Material> material;
        float dt = 1;
        engine::Vec2 shift{1, 0};
        bool smooth = true;
    };

    std::vector<TexShiftDesc> texShiftDescs;  // scene data

    static TexShiftManager* Instance() { return instance_; }

    // Updates the entry of the material, or adds one.
    void AddMaterial(const std::shared_ptr<engine::render::Material>& mat, float dt, engine::Vec2 shift, bool smooth);
    // Forgets the material and puts its texture back at offset (0, 0).
    void RemoveMaterial(const std::shared_ptr<engine::render::Material>& mat);
    const TexShiftDesc* Find(const engine::render::Material& mat) const;

    TexShiftManager() = default;
    TexShiftManager(const TexShiftManager& other);
    ~TexShiftManager() override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void RebuildIndex();

    static inline TexShiftManager* instance_ = nullptr;
    std::map<const engine::render::Material*, std::size_t> texShiftDict_;  // material to entry index
};

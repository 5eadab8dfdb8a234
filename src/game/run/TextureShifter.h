#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

// Scrolls the texture of one material of its object's renderer with the master clock, so that
// the scrolling stops while the game is paused.
class TextureShifter : public engine::Component {
public:
    bool smooth = true;
    float dt = 1;
    engine::Vec2 shift{1, 0};
    int materialIndex = 0;

    void start() override;
    void update() override;

private:
    std::shared_ptr<engine::render::Material> materialToShift_;  // the renderer's own copy
};

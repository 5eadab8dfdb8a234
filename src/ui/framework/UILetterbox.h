#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a UI root authored for the 3:2 reference screen wholly inside a narrower window: the root
// shrinks about the screen's centre by the window's aspect over 3:2 (never grows), so its pages and
// popups keep their layout in a band across the window's middle. The children that lay themselves
// out against the screen's edges (`fullScreen`) keep their full size. Applied whenever the UI
// camera's aspect changes.
class UILetterbox : public engine::Component {
public:
    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> fullScreen;

    // The scale the root has now: 1 on the reference screen and on wider ones.
    float Scale() const { return scale_; }

    void update() override;

private:
    void Apply(float scale);

    float scale_ = 1;
};

#pragma once

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

// A line of text drawn over the scene by its own orthographic camera on the given layer: the
// demos' read-outs. The caller adds the component that writes the text.
struct TextHud {
    engine::render::Camera& camera;
    engine::GameObject& object;
};

TextHud CreateTextHud(int layer);

#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

class UIButton;
class UITextField;
namespace engine {
class GameObject;
}

// The colour of each button state, and recolouring a set of text fields with one of them.
struct ButtonTextColors {
    engine::render::Color normal = engine::render::Color::white();
    engine::render::Color onHover = engine::render::Color::white();
    engine::render::Color onPressed = engine::render::Color::white();
    engine::render::Color disabled = engine::render::Color::white();
};

// Sets the colour and re-applies each field that is still there.
void recolor(const std::vector<engine::Ref<UITextField>>& fields, engine::render::Color color);

// Registers the seven "UIButtonTextColor_On..." handlers of `object` as targets of the button's signals.
void listenToButtonSignals(UIButton& button, engine::GameObject& object);

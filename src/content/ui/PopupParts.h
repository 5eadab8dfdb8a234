#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"

namespace engine {
class Component;
}
class UITextField;

// Builders shared by the popups' objects. A popup stands at z -0.1 under the UI root; these
// local depths keep its panel behind its cells, button faces and texts.
namespace popup_parts {

constexpr float kPanelZ = 0.42f, kCellZ = 0.41f, kOverlayZ = 0.405f, kFaceZ = 0.4f, kTextZ = 0.35f;
constexpr int kTextOrder = 30;

// The panel is opaque: it hides all of the page behind it, its pictures too.
inline const engine::render::Color kPanel{0.08f, 0.1f, 0.22f, 1}, kCell{0.14f, 0.2f, 0.4f, 1};
inline const engine::render::Color kOk{0.1f, 0.5f, 0.15f, 1}, kCancel{0.45f, 0.12f, 0.12f, 1};

// The popup's "content" object.
engine::GameObject& Content(engine::Component& popup);
// A centred text at the path's last name below `parent` (an existing one is reused and re-laid).
UITextField& TextAt(engine::GameObject& parent, std::string_view name, engine::Vec3 at, int size, float width,
                    engine::render::Color tint = engine::render::Color::white());
void Panel(engine::GameObject& content, engine::Vec2 size);
// A faced button whose caption is named `caption`.
engine::GameObject& PopupButton(engine::GameObject& parent, std::string_view name, engine::Vec3 at,
                                engine::render::Color color, std::string_view caption = "TextField");
// The button's release reaches `handler` on the popup's object.
void Bind(engine::GameObject& button, engine::Component& popup, std::string_view handler);
// A placeholder object with `count` burst positions spread over a box of `size`.
engine::GameObject& Fireworks(engine::GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                              int count);

}  // namespace popup_parts

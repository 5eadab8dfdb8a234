#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

// Small builders of the UI root's objects, all on the UI root's layer.
namespace ui_nodes {

// The design screen is 3 x 2 units around the origin (960 x 640 pixels at 320 per unit).
constexpr float kHalfWidth = 1.5f, kHalfHeight = 1.0f;

engine::GameObject& Node(std::string_view name, engine::GameObject& parent, engine::Vec3 at = {});
// Makes the nodes of a slash path below `parent` that do not exist yet.
engine::GameObject& Path(engine::GameObject& parent, std::string_view path);
// A centred text in a 1 x 0.2 box.
UITextField& Text(engine::GameObject& object, int size = 24);
// A button with a hit box of `size` and an empty "normal" picture.
UIButton& Button(engine::GameObject& object, engine::Vec2 size = {0.3f, 0.15f});
// A flat box of `size` in the colour on the object.
void Box(engine::GameObject& object, engine::Vec3 size, engine::render::Color color);
// A button that keeps a face in every state: its coloured "normal" face (also shown under the
// pointer), a darker "pressed" face and the caption "TextField" (drawn at `captionOrder`) in front.
// The faces stand at the local depth `faceZ` of `parent`.
engine::GameObject& FacedButton(engine::GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                                engine::render::Color color, float faceZ, int captionSize, int captionOrder);

}  // namespace ui_nodes

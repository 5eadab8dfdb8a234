#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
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

}  // namespace ui_nodes

#pragma once

#include <string_view>

#include "content/ui/IngameArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

// Small builders of the UI root's objects, all on the UI root's layer.
namespace ui_nodes {

// The design screen is 3 x 2 units around the origin (960 x 640 pixels at 320 per unit).
constexpr float kHalfWidth = 1.5f, kHalfHeight = 1.0f;
// What a box must span to cover every window the UI is shown in, from 2.4:1 to a letterboxed 3:4.
constexpr float kCoverWidth = 4 * kHalfWidth, kCoverHeight = 5 * kHalfHeight;

// Drawing order inside a group: panels, bar tracks, fills, icons, texts, flyers.
enum Order : int { kPanel = 1, kTrack, kFill, kIcon, kLabel, kFlyer = 8 };

namespace palette {
using engine::render::Color;
inline const Color kPanelTint{0.07f, 0.09f, 0.15f, 0.72f};
inline const Color kTrackTint{0.02f, 0.02f, 0.04f, 0.75f};
inline const Color kGold{1, 0.82f, 0.2f, 1};
inline const Color kOrange{1, 0.58f, 0.08f, 1};
inline const Color kRed{0.93f, 0.13f, 0.1f, 1};
inline const Color kGreen{0.25f, 0.9f, 0.45f, 1};
}  // namespace palette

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

engine::render::SpriteRenderer& Picture(engine::GameObject& object, engine::render::Sprite sprite, int order,
                                        engine::render::Color tint = engine::render::Color::white());
// A nine-slice whose lower-left corner is at -pivot; `scale` shrinks its borders to match a
// parent drawn at that scale.
UINineSlice& Slice(engine::GameObject& object, const ingame_art::PanelArt& art, engine::Vec2 size, engine::Vec2 pivot,
                   engine::render::Color tint, int order, float scale = 1);
// A dark rounded panel centred on the object.
UINineSlice& Backdrop(engine::GameObject& object, engine::Vec2 size, engine::render::Color tint = palette::kPanelTint,
                      float scale = 1);
// A one-line text in a box of `width` whose anchor (left, centre or right) sits at the origin.
UITextField& Label(engine::GameObject& object, std::string_view text, int size, float width,
                   engine::render::TextAnchor anchor, engine::render::Color tint = engine::render::Color::white());

}  // namespace ui_nodes

#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"

class UIButton;
class UIPopup;
class UITextField;

// The pieces the popups' panels are made of. A popup stands at z -0.1 under the UI root: its panel
// lies at local depth 0.4 and its texts and buttons in front of it, all between the UI camera's
// planes (0 and 1).
namespace popup_panels {

constexpr float kPanelZ = 0.4f, kFaceZ = 0.38f, kTextZ = 0.35f;
constexpr int kTextOrder = 30;

inline const engine::render::Color kPanelBlue{0.1f, 0.2f, 0.42f, 1}, kOkGreen{0.1f, 0.5f, 0.15f, 1},
    kCancelRed{0.45f, 0.12f, 0.12f, 1}, kSocialBlue{0.23f, 0.35f, 0.6f, 1};

engine::GameObject& Content(UIPopup& popup);
// The popup's background dims the whole screen at `alpha`.
void DimScreen(UIPopup& popup, float alpha = 0.6f);
// The dimmed screen and a panel of `size` under "content"; returns "content".
engine::GameObject& Panel(UIPopup& popup, engine::Vec2 size);
// A one-line centred text on the object, `width` wide.
UITextField& Caption(engine::GameObject& object, int size, float width,
                     engine::render::Color tint = engine::render::Color::white());
// A faced button with its caption "TextField" below `parent`.
UIButton& FacedButton(engine::GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                      engine::render::Color color);
UITextField& CaptionOf(UIButton& button);
// The social-network icon (and, greyed, its twin) on a share or login button.
engine::GameObject& SocialIcon(UIButton& button, std::string_view name = "FBIcon", bool greyed = false);
// The fireworks' placeholders below the popup: a child for each burst.
void Fireworks(engine::GameObject& popup);

}  // namespace popup_panels

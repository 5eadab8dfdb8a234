/*
 * Supplies the shared parts of popups: the dimmed background, the panel, captions, buttons and
 * small decorations. The functions look up nodes by name in the popup's tree and use the results
 * unchecked, so "content" and "background/bg_black_gradient" must exist beforehand. Depth and
 * sorting order are set together, keeping texts above the panel and the panel above the dimming.
 */
#include "content/ui/PopupPanels.h"

#include "content/ui/IngameArt.h"
#include "content/ui/UINodes.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace popup_panels {

using engine::GameObject;
using ui_nodes::Node;

GameObject& Content(UIPopup& popup) { return popup.transform().find("content")->gameObject(); }

void DimScreen(UIPopup& popup, float alpha) {
    GameObject& dim = popup.transform().find("background/bg_black_gradient")->gameObject();
    // Behind the panel at 0.4, yet still before the camera's far plane at 1.
    dim.transform().setLocalPosition({0, 0, 0.45f});
    ui_nodes::Box(dim, {ui_nodes::kCoverWidth, ui_nodes::kCoverHeight, 0.01f}, {0, 0, 0, alpha});
    // Runs after Box, whose mesh renderer it fetches; order 20 keeps the dimming below the texts'
    // 30.
    dim.getComponent<engine::render::MeshRenderer>()->sortingOrder = kTextOrder - 10;
}

GameObject& Panel(UIPopup& popup, engine::Vec2 size) {
    DimScreen(popup);
    GameObject& content = Content(popup);
    ui_nodes::Box(Node("Panel", content, {0, 0, kPanelZ}), {size.x, size.y, 0.01f}, kPanelBlue);
    return content;
}

UITextField& Caption(GameObject& object, int size, float width, engine::render::Color tint) {
    UITextField& field = ui_nodes::Label(object, "", size, width, engine::render::TextAnchor::MiddleCenter, tint);
    field.sortingOrder = kTextOrder;
    field.dynamic = true;  // openers write their texts while it slides in
    return field;
}

UIButton& FacedButton(GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                      engine::render::Color color) {
    GameObject& button = ui_nodes::FacedButton(parent, name, at, size, color, kFaceZ, 40, kTextOrder);
    // CaptionOf finds the caption by this same child name, so the two must change together.
    button.transform().find("TextField")->gameObject().getComponent<UITextField>()->dynamic = true;  // as captions
    return *button.getComponent<UIButton>();
}

UITextField& CaptionOf(UIButton& button) {
    return *button.transform().find("TextField")->gameObject().getComponent<UITextField>();
}

// At the button's left end, clear of its caption.
GameObject& SocialIcon(UIButton& button, std::string_view name, bool greyed) {
    // The offset follows the caption's width: a width of 0.5 puts the icon at x -0.2.
    GameObject& icon = Node(name, button.gameObject(), {-0.4f * CaptionOf(button).width, 0, -0.04f});
    const engine::render::Color tint = greyed ? engine::render::Color{0.5f, 0.5f, 0.5f, 1} : engine::render::Color::white();
    ui_nodes::Picture(icon, ingame_art::SocialMark(0.08f), kTextOrder, tint);
    return icon;
}

void Fireworks(GameObject& popup) {
    // Stands at depth 0.3, in front of the texts at 0.35. The seven children are bare positions
    // sharing one name.
    GameObject& fireworks = Node("fireworks", popup, {0, 0, kTextZ - 0.05f});
    for (const engine::Vec3 at : {engine::Vec3{-1.0f, 0.5f, 0}, engine::Vec3{1.0f, 0.5f, 0}, engine::Vec3{-0.7f, -0.3f, 0},
                                  engine::Vec3{0.7f, -0.3f, 0}, engine::Vec3{0, 0.7f, 0}, engine::Vec3{-1.2f, 0, 0},
                                  engine::Vec3{1.2f, 0, 0}})
        Node("spot", fireworks, at);
}

}  // namespace popup_panels

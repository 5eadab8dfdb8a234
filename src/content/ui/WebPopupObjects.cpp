/*
 * Fills two popups with a panel, texts and buttons, all through one local button helper that binds
 * each release to a handler name on the popup's object. The highscores popup also receives its
 * list of veils in location order, while the platforms popup gets no pointers at all.
 */
#include "content/ui/WebPopupObjects.h"

#include <string>

#include "content/ui/PopupPanels.h"
#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIHighscoresPopup.h"
#include "game/ui/popups/UIPlatformsPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using ui_nodes::Node;
using namespace popup_panels;

namespace {

// A faced button whose caption is named "tfTextField", released to the popup's handler.
UIButton& Button(UIPopup& popup, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                 engine::render::Color color, std::string_view handler) {
    UIButton& button = FacedButton(Content(popup), name, at, size, color);
    // The rename comes after CaptionOf has found the caption; later lookups by name must use the
    // new one.
    CaptionOf(button).gameObject().setName("tfTextField");
    button.onReleaseEvent.AddTarget(&popup.gameObject(), handler);
    return button;
}

}  // namespace

void BuildHighscoresPopup(UIHighscoresPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.4f});
    Caption(Node("title", content, {0, 0.55f, kTextZ}), 52, 1.6f, ui_nodes::palette::kGold);
    Caption(Node("description", content, {0, 0.4f, kTextZ}), 30, 1.6f);
    // Locations fill a grid of two columns, row by row. For i = 2 the button is "location3" at
    // (-0.42, -0.18) and calls "OnTier3Click".
    for (int i = 0; i < 4; ++i) {
        std::string name = "location";
        name += std::to_string(i + 1);
        std::string handler = "OnTier";
        handler += std::to_string(i + 1);
        handler += "Click";
        const engine::Vec3 at{i % 2 == 0 ? -0.42f : 0.42f, i < 2 ? 0.12f : -0.18f, kTextZ};
        UIButton& button = Button(popup, name, at, {0.76f, 0.22f}, kSocialBlue, handler);
        // A dark veil over a location still coming soon.
        GameObject& coming = Node("ComingSoon", button.gameObject(), {0, 0, -0.03f});
        ui_nodes::Box(coming, {0.76f, 0.22f, 0.01f}, {0, 0, 0, 0.6f});
        coming.setActive(false);
        // The list's order is the tier order: entry i veils the button "location" i + 1. Entries
        // are appended, so the list must be empty when the building starts.
        popup.comingSoonObjects.push_back(&coming);
    }
    Button(popup, "OkButton", {0, -0.52f, kTextZ}, {0.55f, 0.16f}, kCancelRed, "Signal_OnOkButtonRelease");
}

void BuildPlatformsPopup(UIPlatformsPopup& popup) {
    GameObject& content = Panel(popup, {1.6f, 0.9f});
    popup_parts::TextAt(content, "popupTextField", {0, 0.1f, kTextZ}, 40, 1.4f);
    Button(popup, "OkButton", {0, -0.28f, kTextZ}, {0.55f, 0.16f}, kOkGreen, "Signal_OnOkButtonRelease");
}

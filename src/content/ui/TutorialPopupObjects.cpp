/*
 * Fills two tutorial popups whose shells are made elsewhere: a see-through band that lets touches
 * pass, and a centred panel with an OK button.
 */
#include "content/ui/TutorialPopupObjects.h"

#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UISingleButtonPopup.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using namespace popup_parts;
using namespace ui_nodes::palette;

constexpr float kBandY = 0.2f;  // above the car, below the in-run page's title and countdown

// Turns on word wrap, so that a long text breaks within `width` instead of running on in one line.
UITextField& WrappedText(GameObject& content, const char* name, engine::Vec3 at, int size, float width) {
    UITextField& field = TextAt(content, name, at, size, width);
    field.wordWrap = true;
    return field;
}

}  // namespace

void BuildTutorialPopup(UIPopup& popup) {
    popup.passesTouches = true;  // the run's touch areas below it take the player's taps
    GameObject& content = Content(popup);
    // The band is 0.5 high around y = 0.2, so it covers -0.05 to 0.45, with the title at 0.35 and
    // the advice at 0.14 inside it.
    ui_nodes::Box(ui_nodes::Node("Panel", content, {0, kBandY, kPanelZ}), {2.3f, 0.5f, 0.01f},
                  engine::render::Color{kPanel.r, kPanel.g, kPanel.b, 0.8f});
    TextAt(content, "popupTitle", {0, kBandY + 0.15f, kTextZ}, 52, 2.1f, kGold);
    WrappedText(content, "popupTextField", {0, kBandY - 0.06f, kTextZ}, 40, 2.1f);
}

void BuildInitialTutorialPopup(UISingleButtonPopup& popup) {
    GameObject& content = Content(popup);
    Panel(content, {1.8f, 1.0f});
    TextAt(content, "popupTitle", {0, 0.32f, kTextZ}, 52, 1.6f, kGold);
    WrappedText(content, "popupTextField", {0, 0.06f, kTextZ}, 40, 1.6f);
    Bind(PopupButton(content, "OkButton", {0, -0.3f, 0}, kOk), popup, "Signal_OnOkTutorialButtonRelease");
}

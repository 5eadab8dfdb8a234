/*
 * Lays out two text popups on a shared panel helper: a question with two answers, and a help sheet
 * with one button. The texts get their place, size and colour here but no wording, and the button
 * captions are marked dynamic because they are written later. Objects are known by name, so a
 * renamed text or caption is lost to code that looks it up.
 */
#include "content/ui/QuestionAndHelpPopupObjects.h"

#include <string>
#include <string_view>

#include "content/ui/EconomyPopupObjects.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UISingleButtonPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using popup_panels::kTextZ;

namespace {

// A faced button whose caption, named `caption`, takes the texts the UI root writes while it shows.
void Button(GameObject& content, std::string_view name, engine::Vec3 at, engine::render::Color color,
            std::string_view caption = "TextField") {
    UITextField& label = popup_panels::CaptionOf(popup_panels::FacedButton(content, name, at, {0.5f, 0.16f}, color));
    label.dynamic = true;
    label.gameObject().setName(std::string(caption));
}

}  // namespace

void BuildAreYouSurePopup(UIPopup& popup) {
    GameObject& content = popup_panels::Panel(popup, {1.6f, 0.8f});
    popup_parts::TextAt(content, "popupTextField", {0, 0.14f, kTextZ}, 44, 1.4f);
    Button(content, "OkButton", {0.3f, -0.2f, 0}, popup_panels::kOkGreen);
    Button(content, "CancelButton", {-0.3f, -0.2f, 0}, popup_panels::kCancelRed);
}

// Two columns centred at -0.6 and 0.6, each 1.1 wide, reach from 0.05 to 1.15 off the middle,
// inside the panel's half width of 1.2. The move and trucks texts take the full 2.2.
void BuildHelpPopup(UISingleButtonPopup& popup) {
    GameObject& content = popup_panels::Panel(popup, {2.4f, 1.6f});
    const auto gold = ui_nodes::palette::kGold;
    popup_parts::TextAt(content, "moveTitle", {0, 0.6f, kTextZ}, 44, 2.2f, gold);
    popup_parts::TextAt(content, "collectTitle", {-0.6f, 0.34f, kTextZ}, 36, 1.1f, gold);
    popup_parts::TextAt(content, "collectText", {-0.6f, 0.2f, kTextZ}, 26, 1.1f);
    popup_parts::TextAt(content, "slipstreamTitle", {0.6f, 0.34f, kTextZ}, 36, 1.1f, gold);
    popup_parts::TextAt(content, "slipstreamDesc", {0.6f, 0.2f, kTextZ}, 26, 1.1f);
    popup_parts::TextAt(content, "trucksTitle", {0, -0.08f, kTextZ}, 36, 2.2f, gold);
    popup_parts::TextAt(content, "trucksDesc", {0, -0.22f, kTextZ}, 26, 2.2f);
    Button(content, "OkButton", {0, -0.6f, 0}, popup_panels::kOkGreen, "tfTextField");
    // Runs last, once the content and its OkButton exist.
    BindHelpPopup(popup);
}

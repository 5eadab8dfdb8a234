/*
 * Fills a single-button popup with a panel, a title and a description, both without text as built,
 * and an OK button whose release is sent back to the popup.
 */
#include "content/ui/BoostDescriptionPopupObjects.h"

#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UISingleButtonPopup.h"
#include "platform/engine/Transform.h"
#include "ui/framework/UITextField.h"

using namespace popup_parts;

void BuildBoostDescriptionPopup(UISingleButtonPopup& popup) {
    engine::GameObject& content = Content(popup);
    Panel(content, {1.8f, 1.1f});
    TextAt(content, "popupTitle", {0, 0.38f, kTextZ}, 56, 1.6f, ui_nodes::palette::kGold);
    TextAt(content, "popupTextField", {0, 0.08f, kTextZ}, 40, 1.5f);
    engine::GameObject& ok = PopupButton(content, "OkButton", {0, -0.35f, 0}, kOk);
    // Found by name and used unchecked, so PopupButton has to provide a child called "TextField".
    popup.tfOk = ok.transform().find("TextField")->gameObject().getComponent<UITextField>();
    Bind(ok, popup, "Signal_OnOkSingleButtonRelease");
}

/*
 * Fills two purchase popups with their texts, icons and buttons under the panel's content node.
 * The popup objects must exist already: the builders store pointers to the new nodes in their
 * fields and route button releases back to them by handler name, so a renamed handler also needs
 * its string changed here.
 */
#include "content/ui/BuyPopupObjects.h"

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIBuyConfirmPopup.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using ui_nodes::Node;
using namespace popup_panels;

namespace {

// With buttons centred at x 0.35 and -0.35, a width of 0.5 puts them at 0.1 to 0.6 and -0.6 to
// -0.1, which leaves a gap of 0.2.
constexpr engine::Vec2 kButton{0.5f, 0.16f};
constexpr float kButtonsY = -0.35f;

}  // namespace

void BuildBuyConfirmContent(UIBuyConfirmPopup& popup) {
    GameObject& content = Panel(popup, {1.6f, 1.0f});
    popup.tfText = &Caption(Node("tfText", content, {0, 0.25f, kTextZ}), 44, 1.4f);
    GameObject& cost = Node("Cost", content, {0, 0, kTextZ});
    popup.tfCost = &Caption(Node("tfCost", cost), 64, 0.8f, ui_nodes::palette::kGold);
    GameObject& coin = Node("coinIcon", cost);
    ui_nodes::Picture(coin, ingame_art::Coin(0.12f), kTextOrder);
    GameObject& diamond = Node("diamondIcon", cost);
    ui_nodes::Picture(diamond, ingame_art::Diamond(0.12f), kTextOrder);
    // Both currency icons lie on the same spot and are left active; these pointers let the popup
    // tell them apart.
    popup.coinIcon = &coin;
    popup.diamondIcon = &diamond;
    UIButton& ok = FacedButton(content, "OkButton", {0.35f, kButtonsY, kTextZ}, kButton, kOkGreen);
    ok.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnOkRelease");
    popup.tfOk = &CaptionOf(ok);
    UIButton& cancel = FacedButton(content, "CancelButton", {-0.35f, kButtonsY, kTextZ}, kButton, kCancelRed);
    cancel.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnCancelRelease");
    popup.tfNo = &CaptionOf(cancel);
}

// The transition manager's OpenBuyPopup binds OK's close itself.
void BuildBuyFeedbackContent(UIBuyFeedbackPopup& popup) {
    GameObject& content = Panel(popup, {1.6f, 1.0f});
    popup.titleText = &Caption(Node("titletText", content, {0, 0.3f, kTextZ}), 56, 1.4f, ui_nodes::palette::kGold);
    popup.descriptionText = &Caption(Node("descriptionTextField", content, {0, 0.08f, kTextZ}), 40, 1.4f);
    popup.okButtonText = &CaptionOf(FacedButton(content, "ResumeButton", {0.35f, kButtonsY, kTextZ}, kButton, kOkGreen));
    UIButton& share = FacedButton(content, "ShareButton", {-0.35f, kButtonsY, kTextZ}, kButton, kSocialBlue);
    share.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnShareRelease");
    popup.shareButtonText = &CaptionOf(share);
    // The icon and its ghost share the button, so the popup needs a pointer to each.
    popup.FBIcon = &SocialIcon(share);
    popup.FBIconGhost = &SocialIcon(share, "FBIconGhost", true);
}

/*
 * Confirms a purchase and offers to share it as a feed story. awake finds the buttons and
 * remembers where OK stands, and each enabling restores the share button and its icons. A share
 * press runs through ShareOrLogIn to SendFBMessage, whose answer disables the button and swaps the
 * normal icon for the ghost one. The asynchronous steps hold a Ref to the popup and check it
 * before use.
 */
#include "game/ui/popups/UIBuyFeedbackPopup.h"

#include "game/ui/popups/PopupSteps.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIBuyFeedbackPopup::awake() {
    UIPopup::awake();
    okButton = SharedUI::ChildComponent<UIButton>(gameObject(), "content/ResumeButton");
    shareButton = SharedUI::ChildComponent<UIButton>(gameObject(), "content/ShareButton");
    // The share label's width depends on the translation, so the icons are placed again whenever
    // it reports a resize.
    if (shareButtonText) shareButtonText->onResize.AddTarget(&gameObject(), "OnResizeDone");
    // Must be read before SetShareButtonVisibility first moves the button, as this is the only
    // record of its original place.
    if (okButton) defaultOkButtonXPos = okButton->transform().localPosition().x;
}

void UIBuyFeedbackPopup::onEnable() {
    UIPopup::onEnable();
    SharedUI::SetText(okButtonText.get(), SharedUI::Translate("ok"));
    SharedUI::SetText(shareButtonText.get(), SharedUI::Translate("share"));
    // Undoes the Disabled state that SendFBMessage leaves behind from an earlier showing.
    if (shareButton) shareButton->SetState(UIButton::StateType::Normal);
    SharedUI::SetActive(FBIcon.get(), true);
    SharedUI::SetActive(FBIconGhost.get(), false);
    SetShareButtonVisibility(true);
}

void UIBuyFeedbackPopup::SetPopupText(const std::string& title, const std::string& text) {
    SharedUI::SetText(titleText.get(), title);
    SharedUI::SetText(descriptionText.get(), text);
}

void UIBuyFeedbackPopup::SetShareButtonVisibility(bool visible) {
    if (shareButton) shareButton->gameObject().setActive(visible);
    SharedUI::SetActive(FBIcon.get(), visible);
    if (!okButton) return;
    const engine::Vec3 at = okButton->transform().localPosition();
    // With the share button hidden, OK moves to local x 0; once it is visible again, OK returns to
    // the position stored in awake.
    okButton->transform().setLocalPosition({visible ? defaultOkButtonXPos : 0, at.y, at.z});
}

// The social icons sit at the share button's left.
void UIBuyFeedbackPopup::OnResizeDone(UITextField*) {
    const auto* box = shareButton ? shareButton->getComponent<engine::HitBox2D>() : nullptr;
    if (!box) return;
    // A share button at x 3 with a hit box 2 wide puts both icons at 3 - 0.8 = 2.2. The hidden one
    // moves too, so the later swap does not shift the picture.
    const float x = shareButton->transform().position().x - 0.4f * box->size().x;
    for (engine::GameObject* icon : {FBIcon.get(), FBIconGhost.get()}) {
        if (!icon) continue;
        const engine::Vec3 at = icon->transform().position();
        icon->transform().setPosition({x, at.y, at.z});
    }
}

void UIBuyFeedbackPopup::Signal_OnResumeButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

// Presses the button even when it is disabled, unlike the helper that looks for a usable one.
void UIBuyFeedbackPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/ResumeButton"); }

void UIBuyFeedbackPopup::Signal_OnShareRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    // The login may finish after the popup is gone, so the callback keeps a Ref and not a bare
    // this.
    engine::Ref<UIBuyFeedbackPopup> self = this;
    PopupSteps::ShareOrLogIn([self] {
        if (UIBuyFeedbackPopup* popup = self.get()) popup->SendFBMessage();
    });
}

std::string UIBuyFeedbackPopup::FeedMessage() const {
    std::string message;
    switch (itemBougth) {
        case ItemBought::SpecialUnlock: message = SharedUI::Translate("facebook_feed_unlock_special"); break;
        case ItemBought::ParkingLot: message = SharedUI::Translate("facebook_feed_buy_tier"); break;
        // The car text is used as it stands, without the item name or exclamation mark that the
        // first two cases get below.
        case ItemBought::Car: return SharedUI::Translate("facebook_feed_buy_car");
        case ItemBought::Other: return {};
    }
    // No space is inserted, so the translation has to end with its own: "Unlocked " and "Garage"
    // would give "Unlocked Garage!".
    message += feedItemName;
    message += "!";
    return message;
}

// Whatever the answer, the purchase is shared at most once per showing.
void UIBuyFeedbackPopup::SendFBMessage() {
    engine::Ref<UIBuyFeedbackPopup> self = this;
    PopupSteps::PostFeed(FeedMessage(), [self] {
        UIBuyFeedbackPopup* popup = self.get();
        if (!popup) return;
        // Stays disabled until onEnable sets it back to Normal at the next showing.
        if (popup->shareButton) popup->shareButton->SetState(UIButton::StateType::Disabled);
        SharedUI::SetActive(popup->FBIcon.get(), false);
        SharedUI::SetActive(popup->FBIconGhost.get(), true);
    });
}

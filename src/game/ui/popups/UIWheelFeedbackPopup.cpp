/*
 * Runs the result popup of a wheel spin: it resets its texts and share state on show, copies the
 * won slice's icon and handles the share button. A share goes straight to SendFBMessage when the
 * player is logged in, otherwise through a login sequence that answers to SuccessCallback. Both
 * ways end in SharePosted, whose flag blocks a second share until the next show.
 */
#include "game/ui/popups/UIWheelFeedbackPopup.h"

#include "game/online/DurvantFacebookManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIWheelFeedbackPopup::awake() {
    Base::awake();
    shareButton = SharedUI::ChildComponent<UIButton>(gameObject(), "content/ShareButton");
}

void UIWheelFeedbackPopup::SetText(const std::string& titleText, const std::string& descrText) {
    SharedUI::SetText(greatText.get(), titleText);
    SharedUI::SetText(youWinText.get(), descrText);
}

void UIWheelFeedbackPopup::ShowPrize(const engine::GameObject* slice) {
    auto* target = icon ? icon->getComponent<engine::render::SpriteRenderer>() : nullptr;
    const engine::Transform* icons = slice ? slice->transform().find("icons") : nullptr;
    if (!target || !icons) return;
    // The loop has no break, so with several active icons the last one that has a sprite renderer
    // wins.
    for (const engine::Transform* child : icons->children())
        if (child->gameObject().activeSelf())
            if (const auto* shown = child->gameObject().getComponent<engine::render::SpriteRenderer>()) {
                target->sprite = shown->sprite;
                target->setColor(shown->color());
            }
    // The icon's place is worked out from the number's local position, so the two line up only
    // under the same parent.
    if (const UITextField* number = numText.get())
        icon->transform().setLocalPosition(number->transform().localPosition() + engine::Vec3{0.3f, 0.02f, 0});
}

void UIWheelFeedbackPopup::Signal_OnShow(UIPopup*) {
    SetText(SharedUI::Translate("great_spin"), SharedUI::Translate("you_win"));
    SharedUI::SetText(collectButtonText.get(), SharedUI::Translate("collect"));
    SharedUI::SetText(shareButtonText.get(), SharedUI::Translate("share"));
    if (UIButton* share = shareButton.get()) share->SetState(UIButton::StateType::Normal);
    shared = false;
    SharedUI::SetActive(FBIcon.get(), true);
    SharedUI::SetActive(FBIconGhost.get(), false);
}

void UIWheelFeedbackPopup::Signal_OnOkRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

void UIWheelFeedbackPopup::Signal_OnShareRelease(UIButton*) {
    if (shared) return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) {
        SendFBMessage();
        return;
    }
    if (UIRoot* root = UIRoot::Instance()) {
        // The login can answer after this popup is gone, so the callback holds a Ref and checks it
        // instead of capturing this.
        engine::Ref<UIWheelFeedbackPopup> self = this;
        root->ShowFBLoginSequence([self](bool success) {
            if (UIWheelFeedbackPopup* popup = self.get()) popup->SuccessCallback(success);
        });
    }
}

void UIWheelFeedbackPopup::SuccessCallback(bool success) {
    // Runs on failure too; shared then stays false, so the player can press share again.
    if (UIRoot* root = UIRoot::Instance()) root->HideLoadingPopup();
    if (success) SendFBMessage();
}

void UIWheelFeedbackPopup::SendFBMessage() {
    const std::string message = SharedUI::Translate("facebook_feed_share_wheel");
    engine::logInfo("SHARE ON FACEBOOK PRESSED - ", message);
    SharePosted();  // the social network's feed posts are not in the game yet: the share ends here
}

void UIWheelFeedbackPopup::SharePosted() {
    shared = true;
    if (UIButton* share = shareButton.get()) share->SetState(UIButton::StateType::Disabled);
    SharedUI::SetActive(FBIcon.get(), false);
    SharedUI::SetActive(FBIconGhost.get(), true);
}

void UIWheelFeedbackPopup::OnBackButtonAction() {
    // Raising the button's own release event runs the handlers hooked onto it, the wheel's payout
    // among them; calling Signal_OnOkRelease directly would close the popup without paying.
    if (UIButton* collect = SharedUI::ChildComponent<UIButton>(gameObject(), "content/CollectButton"))
        collect->onReleaseEvent.Invoke(collect);
}

/*
 * Shows a notice whose texts and icons the caller sets, and runs the share button through a login
 * when one is needed. A press posts at once for a logged-in player; otherwise the post is made
 * from the login sequence's callback. Both callbacks may run after the popup has closed, so they
 * hold Refs and test them before use.
 */
#include "game/ui/popups/UIFeedbackPopup.h"

#include "game/online/DurvantFacebookManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIFeedbackPopup::awake() {
    UIPopup::awake();
    shareButton = SharedUI::ChildComponent<UIButton>(gameObject(), "content/ShareButton");
}

void UIFeedbackPopup::onEnable() {
    UIPopup::onEnable();
    SharedUI::SetText(okButtonText.get(), SharedUI::Translate("ok"));
    // Undoes the disabled state that an earlier post left on the button, so each showing can share
    // again.
    if (shareButton) shareButton->SetState(UIButton::StateType::Normal);
}

void UIFeedbackPopup::SetPopupText(std::string_view title, std::string_view description) {
    SharedUI::SetText(titleText.get(), title);
    SharedUI::SetText(descriptionText.get(), description);
}

void UIFeedbackPopup::SetButtonIcons(bool shareShown, bool socialIconShown) {
    SharedUI::SetActive(shareIcon.get(), shareShown);
    SharedUI::SetActive(facebookIcon.get(), socialIconShown);
}

void UIFeedbackPopup::Signal_OnResumeButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

void UIFeedbackPopup::Signal_OnShareButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) {
        PostShare();
        return;
    }
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    // A Ref instead of a bare this: the login can outlast the popup, and the callback then finds
    // it empty and posts nothing.
    engine::Ref<UIFeedbackPopup> self = this;
    root->ShowFBLoginSequence([self](bool success) {
        // The loading popup is hidden whether the login succeeded or not; only the post depends on
        // success.
        if (UIRoot* shown = UIRoot::Instance()) shown->HideLoadingPopup();
        if (success && self) self->PostShare();
    });
}

void UIFeedbackPopup::PostShare() {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!facebook) return;
    engine::logInfo("SHARE ON FACEBOOK PRESSED");
    engine::Ref<UIButton> share = shareButton;
    // The result is ignored, and the callback needs just the button, so it captures that and not
    // the popup.
    facebook->Feed("", [share](bool) {
        if (UIButton* button = share.get()) button->SetState(UIButton::StateType::Disabled);
    });
}

void UIFeedbackPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/ResumeButton"); }

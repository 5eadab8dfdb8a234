/*
 * Fills the thank-you texts whenever the popup is enabled and lets one collect press through per
 * showing. The flag set by that press is cleared by the show event, so a popup shown again can be
 * collected again.
 */
#include "game/ui/popups/UIFBFeedbackPopup.h"

#include "game/online/DurvantNotificationManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

void UIFBFeedbackPopup::awake() {
    UIPopup::awake();
    // Lets the show event reach Signal_OnShow, which clears the pressed flag.
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
}

void UIFBFeedbackPopup::onEnable() {
    UIPopup::onEnable();
    SharedUI::SetText(friendNameText.get(), SharedUI::Translate("invite_5_thanks"));
    SharedUI::SetText(rewardText.get(), SharedUI::Translate("invite_5_comeback"));
    SharedUI::SetText(okButtonText.get(), SharedUI::Translate("ok"));
}

void UIFBFeedbackPopup::Signal_OnShow(UIPopup*) { pressed = false; }

// The notifications manager closes it (and chains what comes next).
void UIFBFeedbackPopup::Signal_OnCollectRelease(UIButton*) {
    if (pressed) return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    // Set before PopupClosed, so a press arriving during that call is already refused.
    pressed = true;
    if (DurvantNotificationManager* notifications = DurvantNotificationManager::Instance())
        notifications->PopupClosed();
    if (UIRoot* root = UIRoot::Instance()) root->PauseExperienceBarAnimation(false);
}

void UIFBFeedbackPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/CollectButton"); }

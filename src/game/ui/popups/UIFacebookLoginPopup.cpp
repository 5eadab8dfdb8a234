/*
 * Each enabling writes the texts afresh, and each button press closes the popup and hands the rest
 * of the work on. Both login buttons end in the same step, a message to the active page, and the
 * rewarded one first leaves its offer with the login popup manager. The back key goes through the
 * skip button.
 */
#include "game/ui/popups/UIFacebookLoginPopup.h"

#include <cctype>
#include <string>
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

namespace {

// Works byte by byte in the current C locale. The cast to unsigned char is needed because
// std::toupper is undefined for negative values, which bytes above 127 become where char is
// signed.
std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void UIFacebookLoginPopup::onEnable() {
    UIPopup::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/SkipButton/TextField"),
                      UpperCase(SharedUI::Translate("later")));
    PopupSteps::ShowKey(gameObject(), "content/LoginButton/TextField", "login");
    // The descriptions are blanked here and filled only further down, when RewardTextfield is set,
    // so a popup without that field keeps them empty.
    if (DescriptionTextfield1) {
        SharedUI::SetText(DescriptionTextfield1.get(), "");
        SharedUI::SetText(DescriptionTextfield2.get(), "");
        PopupSteps::SetKey(TitleTextfield, "facebook_login_popup_title");
        PopupSteps::SetKey(GetTextfield, "facebook_login_popup_get");
    }
    // A login that earns nothing has no line saying what it gets.
    if (GetTextfield) SharedUI::SetActive(&GetTextfield->gameObject(), rewardValue > 0);
    PopupSteps::PlaceBesideButton(FBIcon.get(), loginButton ? &loginButton->gameObject() : nullptr);
    if (RewardTextfield) {
        PopupSteps::SetKey(DescriptionTextfield1, "facebook_login_popup_description_1");
        PopupSteps::SetKey(DescriptionTextfield2, "facebook_login_popup_description_2");
        PopupSteps::SetKey(TitleTextfield, "facebook_login_popup_title");
    }
}

void UIFacebookLoginPopup::Signal_OnSkipRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

// The active page's handler logs in.
void UIFacebookLoginPopup::Signal_OnLoginRelease(UIButton* button) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The popup is taken off the stack before the page is told, so whatever the page opens for the
    // login does not land on top of this popup.
    ui->PopPopup();
    if (UIPage* page = ui->ActivePage()) engine::send(page->gameObject(), "Signal_OnFBLoginRelease", button);
}

// The reward waits for the login to complete: a declined or failed login earns nothing.
void UIFacebookLoginPopup::Signal_OnLoginWithRewardRelease(UIButton* button) {
    // The offer is placed before the login starts, so it is already waiting when the login
    // completes. Without a manager the login still goes ahead, with no reward.
    if (DurvantFBLoginPopupManager* logins = DurvantFBLoginPopupManager::Instance())
        logins->OfferLoginReward(rewardValue, rewardCurrency);
    Signal_OnLoginRelease(button);
}

void UIFacebookLoginPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/SkipButton"); }

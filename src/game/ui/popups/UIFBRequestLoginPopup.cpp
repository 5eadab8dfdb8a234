/*
 * Fills in the login request and turns its buttons into actions. Enabling it sets up the
 * background, the translated texts and the icon beside the login button. The login button
 * registers the reward offer, removes the popup and passes the login to the active page, which
 * does the actual work; skipping only closes the popup.
 */
#include "game/ui/popups/UIFBRequestLoginPopup.h"

#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

void UIFBRequestLoginPopup::onEnable() {
    UIPopup::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    if (loginButton) PopupSteps::ShowKey(loginButton->gameObject(), "TextField", "login");
    PopupSteps::SetKey(TitleTextfield, "login_facebook_notlogged_title");
    PopupSteps::SetKey(DescriptionTextfield1, "login_facebook_notlogged_compete");
    PopupSteps::SetKey(DescriptionTextfield2, "login_facebook_notlogged_fuel");
    PopupSteps::SetKey(DescriptionTextfield3, "login_facebook_notlogged_diamonds");
    PopupSteps::PlaceBesideButton(FBIcon.get(), loginButton ? &loginButton->gameObject() : nullptr);
}

void UIFBRequestLoginPopup::Signal_OnSkipRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

// The reward waits for the login to complete, and comes once: pressing again, or a declined or
// failed login, earns nothing.
void UIFBRequestLoginPopup::Signal_OnLoginWithRewardRelease(UIButton* button) {
    // Offered before the login message goes out, so the offer is already in place however quickly
    // the login completes. By default it is 5 of SecondCurrency.
    if (DurvantFBLoginPopupManager* logins = DurvantFBLoginPopupManager::Instance())
        logins->OfferLoginReward(rewardValue, rewardCurrency);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->PopPopup();
    // The original button is passed on, and the page is reached by message name, so this popup
    // needs no knowledge of the page's type.
    if (UIPage* page = ui->ActivePage()) engine::send(page->gameObject(), "Signal_OnFBLoginRelease", button);
}

void UIFBRequestLoginPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/SkipButton"); }

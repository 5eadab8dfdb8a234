/*
 * Handles the buttons, back key and fireworks that the advice popups have in common. Enabling
 * prepares the background, reopens the cancel button and lets the derived class fill its texts
 * through ShowTexts. The handlers then leave in one of two ways: through the transition manager,
 * or by popping the popup directly from the UI manager.
 */
#include "game/ui/popups/UIAdvicePopup.h"

#include "core/TimeManager.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIManager.h"

namespace {

void Close() {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

void Click() { SharedUI::PlayClick(SharedUI::InterfaceSounds()); }

}  // namespace

void UIAdvicePopup::onEnable() {
    UIPopup::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    // Each enabling counts as a new showing; without this reset, cancel would stay dead after its
    // first use.
    closed = false;
    ShowTexts();
}

void UIAdvicePopup::StartFireworks() {
    DurvantFireworks* fireworks = DurvantFireworks::Instance();
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "fireworks");
    if (fireworks && placeholders) fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
}

void UIAdvicePopup::Signal_OnCancelRelease(UIButton*) {
    // Stops a repeated cancel press from asking the transition manager to close a second time.
    if (closed) return;
    Click();
    Close();
    closed = true;
}

void UIAdvicePopup::Signal_OnOkSingleButtonRelease(UIButton*) {
    // The bursts belong to the fireworks manager's schedule, so they are stopped explicitly here.
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->ClearFireworks();
    if (UIRoot* root = UIRoot::Instance()) root->PauseExperienceBarAnimation(false);
    Click();
    Close();
}

void UIAdvicePopup::Signal_OnOkTutorialButtonRelease(UIButton*) {
    Click();
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->ActivateIngameArrows(true);
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

// Under a paused run the popup came without animation and goes the same way.
void UIAdvicePopup::Signal_OnHelpButtonRelease(UIButton*) {
    Click();
    const TimeManager* time = TimeManager::Instance();
    // With no time manager the run counts as not paused, and the popup closes through the
    // transition manager.
    if (time && time->MasterSource()->IsPaused()) {
        if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    } else {
        Close();
    }
}

void UIAdvicePopup::OnBackButtonAction() {
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->disableInputs) return;
    // The order is the priority: a usable BlockButton takes the key first, then cancel, then OK. A
    // missing or disabled button passes the key on to the next.
    PopupSteps::PressFirstUsable(gameObject(), {"BlockButton", "content/CancelButton", "content/OkButton"});
}

#include "game/ui/popups/UISingleButtonPopup.h"

#include "core/TimeManager.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UISingleButtonPopup::onEnable() {
    Base::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    SharedUI::SetText(tfOk.get(), SharedUI::Translate("ok"));
    engine::broadcast(gameObject(), "ResetEnterExitAnimation", UIEnterExitAnimations::AnimationType::FadeInPopup);
}

void UISingleButtonPopup::StartFireworks() {
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "fireworks");
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance(); fireworks && placeholders)
        fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
}

void UISingleButtonPopup::Signal_OnOkSingleButtonRelease(UIButton*) {
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->ClearFireworks();
    UIRoot* root = UIRoot::Instance();
    if (root) root->PauseExperienceBarAnimation(false);
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PopupButtons::Close();
    if (!goToRewardPageFlag) return;
    goToRewardPageFlag = false;
    if (root) root->startRoutine("SkipMissionsPage");
}

void UISingleButtonPopup::Signal_OnCancelRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PopupButtons::Close();
}

void UISingleButtonPopup::Signal_OnOkTutorialButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->ActivateIngameArrows(true);
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

// Over the pause popup the help popup leaves as it came, without animation.
void UISingleButtonPopup::Signal_OnHelpButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    const TimeManager* time = TimeManager::Instance();
    if (time && time->MasterSource()->IsPaused()) {
        if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    } else {
        PopupButtons::Close();
    }
}

void UISingleButtonPopup::OnBackButtonAction() {
    if (PopupButtons::PressIfUsable(*this, "content/CancelButton")) return;
    if (PopupButtons::PressIfUsable(*this, "content/OkButton")) return;
    Signal_OnCancelRelease(nullptr);
}

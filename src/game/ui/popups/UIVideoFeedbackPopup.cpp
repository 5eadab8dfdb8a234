#include "game/ui/popups/UIVideoFeedbackPopup.h"

#include "game/ads/DurvantCoinsService.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

bool IsShown(const engine::Ref<UIButton>& button) { return button && button->gameObject().activeSelf(); }

void ShowKeyIfShown(const engine::Ref<UITextField>& field, const engine::Ref<UIButton>& button, std::string_view key) {
    if (field && IsShown(button)) SharedUI::SetText(field.get(), SharedUI::Translate(key));
}

}  // namespace

void UIVideoFeedbackPopup::awake() {
    Base::awake();
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
}

void UIVideoFeedbackPopup::onEnable() {
    Base::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    if (const DurvantCoinsService* coins = DurvantCoinsService::Instance())
        SharedUI::SetText(tfCoinsAmount.get(), std::to_string(coins->FreeCoinsReward()));
    engine::broadcast(gameObject(), "ResetEnterExitAnimation", UIEnterExitAnimations::AnimationType::FadeInPopup);
}

void UIVideoFeedbackPopup::Signal_OnShow(UIPopup*) {
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "content/fireworks");
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance(); fireworks && placeholders)
        fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
    ShowKeyIfShown(tfOk, okButton, "ok");
    ShowKeyIfShown(tfWatch, watchButton, "popup_free_coins_watch_now");
    ShowKeyIfShown(tfCancel, cancelButton, "popup_free_coins_later");
}

void UIVideoFeedbackPopup::SetupPopup(int buttons, std::string_view title, std::string_view description) {
    const bool single = buttons == 1;
    if (okButton) okButton->gameObject().setActive(single);
    if (cancelButton) cancelButton->gameObject().setActive(!single);
    if (watchButton) watchButton->gameObject().setActive(!single);
    SharedUI::SetText(tfTitle.get(), title);
    SharedUI::SetText(tfDescr.get(), description);
}

void UIVideoFeedbackPopup::Signal_OnCancelRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

void UIVideoFeedbackPopup::Signal_OnWatchNowRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    if (const DurvantCoinsService* coins = DurvantCoinsService::Instance()) coins->OnFreeCoinsSelected();
}

void UIVideoFeedbackPopup::OnBackButtonAction() {
    for (UIButton* button : {cancelButton.get(), okButton.get()}) {
        if (button && button->gameObject().activeSelf()) {
            button->onReleaseEvent.Invoke(button);
            return;
        }
    }
    Signal_OnCancelRelease(nullptr);
}

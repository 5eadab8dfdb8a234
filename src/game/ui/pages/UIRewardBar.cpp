/*
 * Answers the presses of the reward page's bottom bar and keeps its labels and spin badge up to
 * date. The wheel, rankings and garage buttons share ChangePage, a routine that announces the
 * change, waits for the exit animations and then switches; Play bypasses it and messages the UI
 * root instead. Leaving for the garage clears UIRewardPage::alreadyEntered, while leaving for the
 * rankings keeps it, which is how the page tells a new visit from a return.
 */
#include "game/ui/pages/UIRewardBar.h"

#include <string>

#include "data/PlayerPersistentData.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "platform/engine/Engine.h"
#include "ui/framework/BounceBehaviour.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr std::string_view kSpinButton = "BottomLeftAnchor/SpinWheelButton";

void SetLabel(const engine::Ref<engine::GameObject>& button, std::string_view key) {
    if (button) SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*button, "TextField"), SharedUI::Translate(key));
}

void StopRewardFlyers() {
    if (UIExpAnimation* rewards = UIExpAnimation::OnUIRoot()) rewards->DisableFloatingStuff();
}

}  // namespace

void UIRewardBar::awake() {
    SetLabel(continueButton, "btContinue");
    SetLabel(playButton, "btPlay");
    SharedUI::SetActive(continueButtonWeb.get(), false);
}

void UIRewardBar::ActivateContinueButton(bool activate) {
    SharedUI::SetActive(playButton.get(), !activate);
    SharedUI::SetActive(continueButton.get(), activate);
}

void UIRewardBar::RefreshSpinWheelButton() {
    UpdateSpinWheelButton();
    if (engine::GameObject* spin = SharedUI::Child(gameObject(), kSpinButton))
        if (UIRoot* root = UIRoot::Instance()) root->SetupWheelButtonBounce(*spin);
}

void UIRewardBar::UpdateSpinWheelButton() {
    const int spins = PlayerPersistentData::Instance().ExtraSpin();
    SharedUI::SetActive(SharedUI::Child(gameObject(), std::string(kSpinButton) + "/Remaining"), spins > 0);
    // The count is written only while the badge shows; at 0 the old text stays in the hidden
    // badge, and the next call with spins left rewrites it.
    if (spins > 0)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), std::string(kSpinButton) + "/Remaining/tfRemaining"),
                          std::to_string(spins));
}

void UIRewardBar::ResetWheelItem() {
    if (!RewardWheelItem) return;
    // The bounce component goes first, so it no longer exists when the height is written; x and z
    // keep their present values.
    if (auto* bounce = RewardWheelItem->getComponent<BounceBehaviour>()) engine::Engine::current().destroyImmediate(*bounce);
    const engine::Vec3 at = RewardWheelItem->transform().localPosition();
    RewardWheelItem->transform().setLocalPosition({at.x, kWheelItemRestY, at.z});
}

void UIRewardBar::Click() const { SharedUI::PlayClick(SharedUI::InterfaceSounds()); }

// The wheel opens over the page, which stays the active page.
void UIRewardBar::Singal_SpinButton(UIButton*) {
    Click();
    startRoutine(ChangePage("WheelPopup", true));
}

void UIRewardBar::Signal_OnRankingsRelease(UIButton*) {
    StopRewardFlyers();
    Click();
    if (UIRoot* root = UIRoot::Instance()) {
        const UIManager* ui = UIManager::Instance();
        // Read before ChangePage starts, while the page being left is still the active one.
        root->lastPageVisited = root->lastPageShown = ui ? ui->ActivePageName() : std::string("RewardPage");
    }
    startRoutine(ChangePage("RankingsPage", false));
}

void UIRewardBar::Signal_OnHallRelease(UIButton*) {
    StopRewardFlyers();
    Click();
    // Has to be cleared before the routine starts: the page's exit hides this bar only when the
    // flag is false.
    UIRewardPage::alreadyEntered = false;
    startRoutine(ChangePage("GaragePage", false));
}

void UIRewardBar::Signal_OnPlayRelease(UIButton*) {
    if (UIRoot* root = UIRoot::Instance()) engine::send(root->gameObject(), "OnMissionPageAdvance");
}

// next is taken by value because the routine outlives its caller: it is still needed after the
// wait.
engine::Routine UIRewardBar::ChangePage(std::string next, bool checkButtons) {
    if (checkButtons && SharedUI::ButtonsCantWork()) co_return;
    SharedUI::PageExiting("RewardPage", next);
    co_await SharedUI::ExitAnimationsDone();
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    if (next == "WheelPopup") ui->PushPopup(next, true);
    else ui->GoToPage(next);
    SharedUI::PageChanged(next, "RewardPage");
    if (next == "WheelPopup") SharedUI::SetLastPageShown("StartPage");
}

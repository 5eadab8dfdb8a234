/*
 * Handles the buttons bar: a button signal comes in, is dropped while the shared UI reports that
 * buttons can't work, and otherwise turns into a page name by way of the button's object name.
 * That name goes to one coroutine, which plays the exit animations, waits for them and then either
 * pushes a popup or switches the page. The rest heights recorded in awake are what the reset later
 * restores, so awake has to run first. Login paths finish in callbacks that may outlive the bar,
 * so they hold a Ref and test it before touching the bar.
 */
#include "game/ui/shared/UIButtonsBar.h"

#include <string_view>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "data/ProgressionLink.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UIRootLink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// Pages named here are pushed on top of the active page; other names replace it through GoToPage.
// A new popup that is reachable from the bar has to be added here.
bool IsPushedAsPopup(std::string_view page) {
    return page == "OptionsPopup" || page == "WheelPopup" || page == "FBFriendsPopup";
}

bool LoggedInToSocialNetwork() {
    // A missing manager counts as logged out, so callers need no null test of their own.
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    return facebook && facebook->IsLoggedIn();
}

void SetScale(UIButton* button, float scale) {
    if (button) button->transform().setLocalScale({scale, scale, scale});
}

// The badge "Remaining" below an item with its count, hidden at 0 or less.
void ShowBadge(engine::GameObject* item, int count) {
    if (!item) return;
    engine::GameObject* badge = SharedUI::Child(*item, "Remaining");
    SharedUI::SetActive(badge, count > 0);
    // The text is written only for a visible badge; a hidden one keeps its last number until the
    // count rises above 0 again.
    if (count > 0) SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*item, "Remaining/tfRemaining"), std::to_string(count));
}

}  // namespace

void UIButtonsBar::awake() {
    const auto found = gameObject().getComponentsInChildren<UIButton>();
    if (found.size() > kMaxButtons)
        engine::logWarning("UIButtonsBar: ", found.size(), " buttons below the bar; only the first ", kMaxButtons,
                           " are laid out");
    for (UIButton* button : found) {
        // The height array has room for kMaxButtons entries, so the loop stops there: with 10
        // buttons found, the first 8 are kept and the other two are never reset by OnReset.
        if (buttons.size() == kMaxButtons) break;
        // buttons.size() is the index the button is about to get, so the height must be stored
        // before emplace_back; afterwards it would land one slot too far.
        buttonsStartYPosition[buttons.size()] = button->transform().localPosition().y;
        buttons.emplace_back(button);
    }
    interfaceSounds = SharedUI::InterfaceSounds();
    SpinWheelItem = SharedUI::Child(gameObject(), "SpinWheelButton");
    OptionsWebItem = SharedUI::Child(gameObject(), "btOptionsWeb");
    HelpWebItem = SharedUI::Child(gameObject(), "btHelpWeb");
    SharedUI::SetActive(OptionsWebItem.get(), false);
    SharedUI::SetActive(HelpWebItem.get(), false);
}

void UIButtonsBar::SetLabel(const char* path, const char* key) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), path), SharedUI::Translate(key));
}

void UIButtonsBar::onEnable() {
    // The label is looked up below FBFriendsItem, which comes from the scene; without that item
    // tfLogin is not looked up.
    if (FBFriendsItem) tfLogin = SharedUI::ChildComponent<UITextField>(*FBFriendsItem, "tfOptionsLabel");
    uiManager = UIManager::Instance();
    SetLabel("SpinWheelButton/text", "spin");
    SetLabel("btRankings/tfLabel", "ranking");
    SetLabel("btTrucks/tfLabel", "special_btn");
    SetLabel("btTiers/tfLabel", "tiers_btn");
    SharedUI::SetText(tfLogin.get(), SharedUI::Translate("friends"));
}

void UIButtonsBar::OnShowButtonsBar() {
    // This switches on the whole recorded list, which can include the two web buttons, so they are
    // hidden again at the end. Hiding them earlier would be undone here.
    for (const auto& button : buttons)
        if (button) button->gameObject().setActive(true);
    UpdateFacebookButtonText();
    RefreshSpinWheelButton();
    SharedUI::SetActive(OptionsWebItem.get(), false);
    SharedUI::SetActive(HelpWebItem.get(), false);
}

void UIButtonsBar::RefreshSpinWheelButton() {
    UpdateSpinWheelButton();
    // The bounce is set up after the badge has been brought up to date, and only when both the UI
    // root link and the wheel item exist.
    if (UIRootLink* root = UIRootLink::Installed(); root && SpinWheelItem) root->SetupWheelButtonBounce(*SpinWheelItem);
}

void UIButtonsBar::UpdateSpinWheelButton() { ShowBadge(SpinWheelItem.get(), PlayerPersistentData::Instance().ExtraSpin()); }

void UIButtonsBar::UpdateFacebookButtonText() {
    // Without the Facebook manager or the data loader nothing is touched: badge and button stay as
    // they were.
    if (!DurvantFacebookManager::Instance() || !DurvantDataLoader::Instance()) return;
    if (LoggedInToSocialNetwork()) {
        // This event is reported on each call made while logged in, not just on the moment of
        // login.
        if (ProgressionLink* progression = ProgressionLink::Installed())
            progression->AchievementEvent(AchievementType::FB_LOGIN, 1);
        if (UIRootLink* root = UIRootLink::Installed()) root->UpdateAvatarPicture();
        const SocialUILink* social = SocialUILink::Installed();
        // Without a social link the count falls back to 0, which hides the badge.
        ShowBadge(FBFriendsItem.get(), social ? social->PendingNotifications() : 0);
    } else {
        ShowBadge(FBFriendsItem.get(), 0);
    }
    // The friends button is shown in both states, because when logged out it is the way into the
    // login sequence.
    SharedUI::SetActive(FBFriendsItem.get(), true);
}

void UIButtonsBar::Signal_OnOver(UIButton* button) {
    if (!SharedUI::ButtonsCantWork()) SetScale(button, kOverScale);
}

void UIButtonsBar::Signal_OnOut(UIButton* button) {
    // An out signal that arrives while buttons are blocked is dropped; OnReset also brings the
    // scale back to 1.
    if (!SharedUI::ButtonsCantWork()) SetScale(button, 1);
}

void UIButtonsBar::Signal_OnOptionsPage(UIButton*) {
    if (SharedUI::ButtonsCantWork()) return;
    SharedUI::PlayClick(interfaceSounds.get());
    startRoutine(GoToNextPage("OptionsPopup"));
}

void UIButtonsBar::Signal_OnHelpPage(UIButton*) {
    if (SharedUI::ButtonsCantWork()) return;
    SharedUI::PlayClick(interfaceSounds.get());
    if (UIRootLink* root = UIRootLink::Installed()) root->OpenHelpPopup();
}

void UIButtonsBar::Signal_OnChangePage(UIButton* button) {
    // ChangePage uses uiManager without a test of its own, so this check is its precondition.
    if (SharedUI::ButtonsCantWork() || !uiManager) return;
    // This is the default return page. It must be set before ChangePage, whose friends and
    // rankings branches overwrite it with their own.
    SharedUI::SetLastPageShown("GaragePage");
    if (UIRootLink* root = UIRootLink::Installed()) root->SetLastPageVisited(uiManager->ActivePageName());
    // Reward icons still in flight belong to the page being left, so they are cleared before the
    // change starts.
    if (UIExpAnimation* rewards = UIExpAnimation::OnUIRoot()) rewards->DisableFloatingStuff();
    if (button) ChangePage(button->gameObject().name());
    OnReset();
}

void UIButtonsBar::ChangePage(const std::string& buttonName) {
    const std::string active = uiManager->ActivePageName();
    // An empty target means no page change. It stays empty for an unknown button name, for the
    // garage button on GaragePage and for the login branches.
    std::string target;
    if (buttonName == "btTiers") {
        target = "StartPage";
    } else if (buttonName == "btGarage") {
        if (active != "GaragePage") target = "GaragePage";
    } else if (buttonName == "btFBFriends") {
        if (LoggedInToSocialNetwork()) {
            target = "FBFriendsPopup";
            SharedUI::SetLastPageShown("StartPage");
        } else if (UIRootLink* root = UIRootLink::Installed()) {
            // The login may end after the bar is destroyed, so the callback tests the Ref. On
            // success it is SuccessCallback that opens the friends popup, not this branch.
            engine::Ref<UIButtonsBar> self = this;
            root->ShowFBLoginSequence([self](bool success) {
                if (self) self->SuccessCallback(success);
            });
        }
    } else if (buttonName == "SpinWheelButton") {
        target = "WheelPopup";
        SharedUI::SetLastPageShown("GaragePage");
    } else if (buttonName == "btRankings") {
        target = "RankingsPage";
        SharedUI::SetLastPageShown(active);
        const PagesLink* pages = PagesLink::Installed();
        // The rankings open on the world the player was just looking at: the garage's current set,
        // or the last run's garage location when coming from RewardPage. From other pages the
        // previous world index stays.
        if (active == "GaragePage" && pages) UIRankingsPage::RankingsPageWorldId = pages->GarageCurrentSetIndex();
        const UIRoot* root = UIRoot::Instance();
        const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
        if (active == "RewardPage" && shared) UIRankingsPage::RankingsPageWorldId = shared->LastGarageLocationIndex();
    } else if (buttonName == "btTrucks") {
        target = "TrucksPage";
    } else if (buttonName == "btConsumables") {
        SharedUI::PlayClick(interfaceSounds.get());
        engine::logInfo("CONSUMABLES: Signal_OnChangePage");
    } else if (buttonName == "btFBLogin") {
        if (!LoggedInToSocialNetwork()) LoginToSocialNetwork();
    }
    if (!target.empty()) startRoutine(GoToNextPage(target));
}

void UIButtonsBar::LoginToSocialNetwork() {
    SocialUILink* social = SocialUILink::Installed();
    if (!social) return;
    // The popup goes up before Login is called, so that a callback finds it in the stack and can
    // remove it.
    ShowLoadingPopup();
    engine::Ref<UIButtonsBar> self = this;
    auto hide = [self] {
        if (self) self->HideLoadingPopup();
    };
    social->Login(
        [self] {
            // The token is passed on even if the bar is gone by now; only the badge and the
            // loading popup depend on the bar.
            if (SocialUILink* link = SocialUILink::Installed()) link->LoginWithFacebook(link->Token());
            if (self) {
                self->UpdateFacebookButtonText();
                self->HideLoadingPopup();
            }
        },
        hide, hide);
}

void UIButtonsBar::OnReset() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        UIButton* button = buttons[i].get();
        if (!button) continue;
        engine::Transform& placement = button->transform();
        SetScale(button, 1);
        // Only the height is restored; x and z keep their current values, so a horizontal layout
        // made elsewhere survives.
        const engine::Vec3 at = placement.localPosition();
        placement.setLocalPosition({at.x, buttonsStartYPosition[i], at.z});
    }
}

void UIButtonsBar::OnButtonActive(UIButton& button) {
    SetScale(&button, 1);
    engine::Transform& placement = button.transform();
    const engine::Vec3 at = placement.localPosition();
    // The raise is added to the current height, not the rest height, so OnReset belongs between
    // two calls: 0.15 twice would give 0.3.
    placement.setLocalPosition({at.x, at.y + selectedDeltaPos, at.z});
}

void UIButtonsBar::ShowLoadingPopup() {
    // The stack test keeps repeated calls from pushing the popup twice, since one removal must be
    // enough to close it.
    if (!uiManager || uiManager->IsPopupInStack("LoadingPopup")) return;
    uiManager->PushPopup("LoadingPopup", true);
    if (UIPopup* loading = uiManager->GetPopup("LoadingPopup"))
        engine::send(loading->gameObject(), "SetText", std::string());
}

void UIButtonsBar::HideLoadingPopup() {
    if (uiManager && uiManager->IsPopupInStack("LoadingPopup")) uiManager->RemovePopupFromStack("LoadingPopup");
    // The daily bonus request follows the removal, and it is made even when no loading popup was
    // in the stack.
    if (UIRootLink* root = UIRootLink::Installed()) root->ShowDailyBonusPopup();
}

void UIButtonsBar::SuccessCallback(bool success) {
    // The root's loading popup is closed on failure too, hence before the success test.
    if (UIRootLink* root = UIRootLink::Installed()) root->HideLoadingPopup();
    if (!success) return;
    SharedUI::SetLastPageShown("StartPage");
    startRoutine(GoToNextPage("FBFriendsPopup"));
}

engine::Routine UIButtonsBar::GoToNextPage(std::string nextPage) {
    // The page name is taken by value because the coroutine outlives the caller's local string.
    SharedUI::PlayClick(interfaceSounds.get());
    if (!uiManager) co_return;
    // The old name is read before the switch; afterwards ActivePageName could no longer supply it
    // for PageChanged.
    const std::string current = uiManager->ActivePageName();
    SharedUI::PageExiting(current, nextPage);
    co_await SharedUI::ExitAnimationsDone();
    // The manager may have gone during the wait, so the Ref is tested again before use.
    if (!uiManager) co_return;
    if (IsPushedAsPopup(nextPage)) uiManager->PushPopup(nextPage, true);
    else uiManager->GoToPage(nextPage);
    SharedUI::PageChanged(nextPage, current);
}

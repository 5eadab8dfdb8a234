/*
 * Turns the device back key and changes of application focus into messages and UI state. Each
 * frame update settles the focus first, which can block inputs and pause a run, and then lets a
 * back press through only while inputs are open and no ad shows. RouteBackKey picks the receiver
 * from the front popup, the home button and the active page, with QuitGame as the last resort on
 * the start page. Quitting saves the profile, shows a native alert and waits for the answer to
 * come back through NativeDispatcher.
 */
#include "game/ui/shared/DurvantBackButtonManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/Asserts.h"
#include "core/native/AlertViewBindings.h"
#include "core/native/AndroidUtils.h"
#include "core/native/NativeDispatcher.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIHomeButton.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

// Popups that the home button knows how to leave; the back key goes to it instead.
constexpr std::array<std::string_view, 6> kPopupsLeftByHome = {"OptionsPopup", "CurrencyPopup", "LoadingPopup",
                                                               "WheelPopup", "FBFriendsPopup", "TutorialPopup"};

constexpr const char* kAlertEvent = "alertButtonClicked";

bool IsLeftByHome(std::string_view popup) {
    return std::find(kPopupsLeftByHome.begin(), kPopupsLeftByHome.end(), popup) != kPopupsLeftByHome.end();
}

void SendBackAction(engine::GameObject& target) { engine::send(target, "OnBackButtonAction"); }

}  // namespace

void DurvantBackButtonManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantBackButtonManager woke");
    instance_ = this;
    if (!shouldUseBackButton) {
        // Returning right after this keeps a switched-off component from making its object
        // persistent.
        engine::destroy(*this);
        return;
    }
    engine::keepAcrossLoads(gameObject());
    uiManager = UIManager::Instance();
    QRT::Core::Asserts::Assert(uiManager != nullptr, "DurvantBackButtonManager: no UIManager");
}

void DurvantBackButtonManager::SetHomeButton(UIHomeButton& homeButton) { uiHomeButton = &homeButton; }

void DurvantBackButtonManager::onDestroy() {
    // The check keeps an older instance's removal from clearing the pointer to one that woke after
    // it.
    if (instance_ == this) instance_ = nullptr;
}

void DurvantBackButtonManager::update() {
    // Without a manager the frame is skipped before the focus is compared, so a change in that
    // time is still noticed once a manager exists.
    if (!uiManager) uiManager = UIManager::Instance();
    if (!uiManager) return;
    const bool focused = AndroidUtils::HasFocus();
    if (focused != androidHasFocusBackup) OnFocusChanged(focused);
    // Set on every unfocused frame, so a false written elsewhere does not last; OnFocusChanged
    // opens the inputs again when focus returns.
    if (!focused) uiManager->disableInputs = true;
    if (engine::input().backPressed() && !uiManager->disableInputs && !AdShowing()) RouteBackKey();
}

// The key is the ad's while one shows (a window's stand-in closes with it).
bool DurvantBackButtonManager::AdShowing() {
    const AdmobControl* ads = AdmobControl::s_Instance();
    return ads && ads->AdShowing();
}

void DurvantBackButtonManager::OnFocusChanged(bool focused) {
    androidHasFocusBackup = focused;
    uiManager->disableInputs = !focused;
    if (!focused) PauseRunOnFocusLoss();
}

void DurvantBackButtonManager::PauseRunOnFocusLoss() {
    // BringPopupToFront also acts: a pause popup already in the stack comes forward, and the
    // return then prevents a second push.
    if (uiManager->ActivePageName() != "IngamePage" || uiManager->BringPopupToFront("PausePopup")) return;
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        if (DurvantGameplay* gameplay = managers->getComponent<DurvantGameplay>())
            gameplay->ChangeState(GameplayStates::Paused);
    uiManager->PushPopup("PausePopup", true);
}

bool DurvantBackButtonManager::HomeButtonUsable() const {
    const UIHomeButton* home = uiHomeButton.get();
    if (!home || !home->gameObject().activeInHierarchy()) return false;
    const UIButton* button = home->getComponent<UIButton>();
    return button && button->State() != UIButton::StateType::Disabled;
}

void DurvantBackButtonManager::RouteBackKey() {
    UIManager& ui = *uiManager;
    // With "PausePopup" in front the popup takes the key and routing ends; with "WheelPopup" the
    // test fails and the key goes on to the page and home button.
    if (UIPopup* front = ui.FrontPopup(); front && !IsLeftByHome(front->gameObject().name())) {
        SendBackAction(front->gameObject());
        return;
    }
    UIPage* page = ui.ActivePage();
    const std::string pageName = ui.ActivePageName();
    if (page && pageName == "RankingsPage") SendBackAction(page->gameObject());
    if (HomeButtonUsable()) {
        SendBackAction(uiHomeButton->gameObject());
        return;
    }
    // Reached only when the home button is missing, hidden or disabled; with no active page the
    // key does nothing.
    if (page && pageName != "StartPage") SendBackAction(page->gameObject());
    else if (page) QuitGame();
}

void DurvantBackButtonManager::QuitGame() {
    // Saving comes before the question, so the profile is written even if the player answers no.
    PlayerPersistentData::Instance().Save(true);
    AndroidQuitGame();
}

void DurvantBackButtonManager::AndroidQuitGame() {
    using SharedUI::Translate;
    QRT::Tavrix::AlertViewBindings::AlertBox("", Translate("quit_confirm"), Translate("no"), {Translate("yes")}, false);
    // The answer arrives later, so the handler holds a Ref it can test instead of a bare this.
    engine::Ref<DurvantBackButtonManager> self = this;
    NativeDispatcher::Instance().RegisterEvent(kAlertEvent, [self](const std::optional<std::string>& pressed) {
        if (self) self->onExitPopupClicked(pressed);
    });
}

void DurvantBackButtonManager::onExitPopupClicked(const std::optional<std::string>& pressed) {
    NativeDispatcher::Instance().RemoveEvent(kAlertEvent);
    // The pressed button is recognised by its label, so this must be the same translation key that
    // AlertBox was given; no answer leaves the game running.
    if (pressed && *pressed == SharedUI::Translate("yes")) AndroidUtils::Quit();
}

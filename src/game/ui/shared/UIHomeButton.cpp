/*
 * Leaving a page or popup happens in two halves. A release stops the coin, fuel and star flyers
 * and starts a routine that fixes a Route from the front popup, the active page and the stored
 * last page, announces the exit and waits for the exit animations. Only then does ChangePage act
 * on that Route and report the change. Choosing a route already writes shared state, such as the
 * stored last page, so it must run once per change.
 */
#include "game/ui/shared/UIHomeButton.h"

#include <array>
#include <string_view>

#include "game/run/DurvantGameplay.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

// Popups that the currency popup may have been opened over, in the order they are looked for.
constexpr std::array<std::string_view, 5> kPopupsUnderCurrency = {"WheelPopup", "SaveMePopup", "OptionsPopup",
                                                                  "DailyBonusSequencePopup", "FBFriendsPopup"};

// DailyBonusSequencePopup is left out because ChangePage treats it differently: it is taken off
// the stack and opened anew.
bool IsReshownOverCurrency(std::string_view popup) {
    return popup == "WheelPopup" || popup == "SaveMePopup" || popup == "OptionsPopup" || popup == "FBFriendsPopup";
}

void SendToFrontPopup(UIManager& ui, std::string_view message) {
    if (UIPopup* front = ui.FrontPopup()) engine::send(front->gameObject(), message);
}

}  // namespace

void UIHomeButton::awake() { interfaceSounds = SharedUI::InterfaceSounds(); }

void UIHomeButton::OnBackButtonAction() {
    const UIManager* ui = UIManager::Instance();
    const PagesLink* pages = PagesLink::Installed();
    if (ui && SharedUI::FrontPopupName(*ui) == "FBFriendsPopup" && pages && pages->FriendsListStillLoading())
        if (SocialUILink* social = SocialUILink::Installed()) social->StopAnyRequest();
    // Invoking the button's own release event runs whatever is bound to it, just as a press would.
    if (UIButton* button = getComponent<UIButton>()) button->onReleaseEvent.Invoke(button);
}

void UIHomeButton::Signal_OnHomeRelease(UIButton*) {
    if (UIExpAnimation* rewards = UIExpAnimation::OnUIRoot()) rewards->DisableFloatingStuff();
    const UIManager* ui = UIManager::Instance();
    const bool currencyInFront = ui && SharedUI::FrontPopupName(*ui) == "CurrencyPopup";
    // The currency popup can be closed even while buttons are otherwise blocked.
    if (!SharedUI::ButtonsCantWork() || currencyInFront) startRoutine(GoToNextPage());
}

UIHomeButton::Route UIHomeButton::ChooseRoute() {
    UIManager& ui = *UIManager::Instance();
    Route route{Leaving::Page, ui.ActivePageName(), SharedUI::LastPageShown()};
    const std::string front = SharedUI::FrontPopupName(ui);
    if (route.current == "RewardPage") route.next = "RewardPage";

    if (front == "WheelPopup") {
        route.leaving = Leaving::Wheel;
        route.current = "WheelPopup";
        // Only the stored page changes. route.next was copied earlier and still says GaragePage
        // for this change.
        if (route.next == "GaragePage") SharedUI::SetLastPageShown("StartPage");
    } else if (front == "FBFriendsPopup") {
        route.leaving = Leaving::Friends;
        // route.current still holds the active page here, so this test must come before the
        // popup's name replaces it. The garage stays underneath, and the stored StartPage is where
        // a later home press leads.
        if (route.current == "GaragePage") {
            SharedUI::SetLastPageShown("StartPage");
            route.next = "GaragePage";
        }
        route.current = "FBFriendsPopup";
    } else if (front == "OptionsPopup") {
        route.leaving = Leaving::Options;
        route.current = "OptionsPopup";
        route.next = ui.ActivePageName();
    } else if (front == "CurrencyPopup") {
        route.leaving = Leaving::Currency;
        if (PagesLink* pages = PagesLink::Installed()) pages->ClearNotEnoughCoinsFlag();
        route.current = "CurrencyPopup";
        route.next = SharedUI::LastPageBeforePopup();
        // The first match in array order wins: with WheelPopup and OptionsPopup both stacked, the
        // way back is WheelPopup. With no match, the page from before the popup stands.
        for (std::string_view popup : kPopupsUnderCurrency) {
            if (ui.IsPopupInStack(popup)) {
                route.next = popup;
                break;
            }
        }
    } else if (route.current == "InAppPage") {
        route.next = "GaragePage";
    }
    // The popup branches have replaced route.current by now, so this catches a plain page exit:
    // GaragePage with GaragePage stored would lead to itself and goes to StartPage instead.
    if (route.current == "GaragePage" && route.next == "GaragePage") route.next = "StartPage";
    return route;
}

engine::Routine UIHomeButton::GoToNextPage() {
    SharedUI::PlayClick(interfaceSounds.get());
    if (!UIManager::Instance()) co_return;
    // Read before ChangePage alters the popup stack, and used at the end to bring this popup to
    // the front again.
    const bool skip = UIManager::Instance()->IsPopupInStack("SkipMissionPopup");
    const Route route = ChooseRoute();
    SharedUI::PageExiting(route.current, route.next);
    co_await SharedUI::ExitAnimationsDone();

    // Fetched again because the manager may have gone while the routine waited.
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    // This has to be tested before ChangePage pops the currency popup. Closing that popup leaves
    // the ready state as it is.
    if (gameplay && gameplay->GameState() == GameplayStates::ReadyToRace && !ui->IsPopupInStack("CurrencyPopup"))
        gameplay->ChangeState(GameplayStates::Offgame);  // backing out of the booster shop
    ChangePage(route);
    if (route.current == "InAppPage" && gameplay) engine::send(gameplay->gameObject(), "ResetEnvironment");
    if (skip) SharedUI::ShowPopupInFront(*ui, "SkipMissionPopup");
}

// Needs a live UIManager, which GoToNextPage checks after its wait.
void UIHomeButton::ChangePage(const Route& route) {
    UIManager& ui = *UIManager::Instance();
    switch (route.leaving) {
        case Leaving::Wheel:
            SendToFrontPopup(ui, "OnExitWheelPopup");
            ui.PopPopup();
            break;
        case Leaving::Friends:
        case Leaving::Options:
            ui.PopPopup();
            break;
        case Leaving::Currency:
            // Sent before the pop, while the currency popup is still the front one and can receive
            // it.
            SendToFrontPopup(ui, "OnExitCurrencyPopup");
            ui.PopPopup();
            // When route.next names a page, neither branch applies and the pop alone is enough.
            if (IsReshownOverCurrency(route.next)) {
                SharedUI::ShowPopupInFront(ui, route.next);
            } else if (route.next == "DailyBonusSequencePopup") {
                ui.RemovePopupFromStack(route.next);
                SharedUI::OpenPopup(route.next);
            }
            break;
        case Leaving::Page:
            ui.GoToPage(route.next);
            break;
    }
    SharedUI::PageChanged(route.next, route.current);
    if (route.leaving == Leaving::Page) SharedUI::SetLastPageShown("StartPage");
}

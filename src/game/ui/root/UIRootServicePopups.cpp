// The popups the UI root opens for others: the daily bonus, the not-enough-currency warning that
// leads into the currency shop, help, and the social-network login with its loading popup.

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/online/SocialLogin.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/popups/UILoadingPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

bool ExitTweensRunning() { return UIEnterExitAnimations::ActiveAnimationsCounter() > 0; }

UIPopup* FrontPopup() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->FrontPopup() : nullptr;
}

// Compares the game object's name. It is also the test, after a popup is requested, that it really
// came to the front before its texts are filled.
bool FrontPopupIs(std::string_view name) {
    const UIPopup* front = FrontPopup();
    return front && front->gameObject().name() == name;
}

// The path is resolved against whichever popup is in front at the time of the call, so the helpers
// built on this can reach a different popup once the stack changes.
engine::GameObject* FrontPopupChild(std::string_view path) {
    UIPopup* front = FrontPopup();
    engine::Transform* found = front ? front->transform().find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

void SetFrontPopupText(std::string_view path, const std::string& text, bool apply) {
    engine::GameObject* object = FrontPopupChild(path);
    auto* field = object ? object->getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    if (apply) field->ApplyParameters();
}

UIButton* FrontPopupButton(std::string_view path) {
    engine::GameObject* object = FrontPopupChild(path);
    return object ? object->getComponent<UIButton>() : nullptr;
}

void OpenPopup(std::string_view name) {
    // Without a transition manager the request is dropped; there is no fallback to a direct push
    // as in UIRootTransitionsLink::OpenPopup.
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup(name);
}

}  // namespace

// ---- Daily bonus

void UIRoot::ShowDailyBonusPopup() {
    const UIManager* ui = UIManager::Instance();
    const bool onStartPage = ui && ui->ActivePageName() == "StartPage";
    // On the start page the popup waits 1.6 s. Elsewhere the 0 becomes a wait of one frame in the
    // routine.
    startRoutine("ShowDelayedDailyBonusPopup", onStartPage ? 1.6f : 0.0f);
}

engine::Routine UIRoot::ShowDelayedDailyBonusPopup(float seconds) {
    if (seconds > 0) co_await engine::seconds(seconds);
    else co_await engine::nextFrame();
    // The start page's Play may have started a run meanwhile: the calendar waits, still due,
    // for a page off the road.
    if (const UIManager* ui = UIManager::Instance(); ui && ui->ActivePageName() == "IngamePage") co_return;
    GetReferences();
    // The check is being carried out now, so the one planned for after a pause is called off.
    if (gameplayManager) gameplayManager->checkForDailyBonusAfterPause = false;
    DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
    if (!dailyBonus) co_return;
    // If both popups are due, only this one opens, and both flags are lowered afterwards.
    if (dailyBonus->DailyPopupHasToShow) OpenPopup("DailyBonusPopup");
    else if (dailyBonus->DailyBonusSequencePopupHasToShow) OpenPopup("DailyBonusSequencePopup");
    dailyBonus->DailyPopupHasToShow = false;
    dailyBonus->DailyBonusSequencePopupHasToShow = false;
}

// ---- Not enough currency

// The currency shop opens on the missing currency's tab once whatever popup was closing has gone.
void UIRoot::ShowWarningPopup(ShopPopupTypes currency) {
    // AfterPopupClosed reads this field and takes no parameter, so it is set before the routine
    // starts. A second warning during the wait replaces the currency, and the shop then opens on
    // the later one.
    currencyMissing = currency;
    startRoutine("AfterPopupClosed");
    if (currency == ShopPopupTypes::Money) UICurrencyPopup::isFromNotEnoughCoins = true;
}

engine::Routine UIRoot::AfterPopupClosed() {
    while (ExitTweensRunning()) co_await engine::nextFrame();
    OpenCurrencyPopup(currencyMissing);
}

// Asks before opening the shop: the texts depend on the currency, and the answer arrives in one of
// the two Signal_ methods below.
void UIRoot::ShowWarningPopupReally(ShopPopupTypes currency) {
    UIManager* ui = UIManager::Instance();
    // Must be tested before the warning opens, because afterwards the wheel is no longer in front.
    // Signal_CloseWarningPopup takes the flag back if the player declines.
    if (ui && FrontPopupIs("WheelPopup")) engine::broadcast(ui->gameObject(), "SetBackCurrencyPopupFlag", true);
    OpenPopup("SinglePopup");
    std::string message, buy;
    switch (currency) {
        case ShopPopupTypes::Fuel: message = Translate("not_enough_fuel"), buy = Translate("buy_fuel"); break;
        case ShopPopupTypes::Diamonds: message = Translate("not_enough_diamonds"), buy = Translate("buy_diamonds"); break;
        case ShopPopupTypes::Money: message = Translate("not_enough_coins"), buy = Translate("buy_coins"); break;
        default: break;
    }
    // A currency without a case leaves the message empty, and the cancel label is then blank too.
    const std::string cancel = message.empty() ? std::string() : Translate("cancel");
    if (!FrontPopupIs("SinglePopup")) return;
    SetFrontPopupText("content/OkButton/TextField", buy, true);
    SetFrontPopupText("content/CancelButton/TextField", cancel, false);
    SetFrontPopupText("content/popupTextField", message, false);
    // The OK handler receives just the button, so the currency is handed to it through this field.
    currencyMissing = currency;
    if (UIButton* ok = FrontPopupButton("content/OkButton")) ok->onReleaseEvent.AddTarget(&gameObject(), "Signal_OpenCurrencyPopup");
    if (UIButton* cancelButton = FrontPopupButton("content/CancelButton"))
        cancelButton->onReleaseEvent.AddTarget(&gameObject(), "Signal_CloseWarningPopup");
}

void UIRoot::Signal_OpenCurrencyPopup(UIButton* button) {
    if (currencyMissing == ShopPopupTypes::Money) UICurrencyPopup::isFromNotEnoughCoins = true;
    GetReferences();
    if (interfaceSounds)
        engine::send(*interfaceSounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
    // The popup can be shown again for something else; a handler left on its button would open the
    // shop then.
    if (button) button->onReleaseEvent.RemoveTarget(&gameObject());
    // The shop waits for the warning's closing animation and does not open over it.
    startRoutine("AfterPopupClosed");
}

void UIRoot::Signal_CloseWarningPopup(UIButton* /*button*/) {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsPopupInStack("WheelPopup")) engine::broadcast(ui->gameObject(), "SetBackCurrencyPopupFlag", false);
    // Declining must also detach the OK handler, or it would still be there the next time the
    // popup is shown. The lookup relies on the warning being the front popup at this point.
    if (UIButton* ok = FrontPopupButton("content/OkButton")) ok->onReleaseEvent.RemoveTarget(&gameObject());
}

void UIRoot::OpenCurrencyPopup(ShopPopupTypes popupType) { startRoutine("GoToCurrencyPopup", popupType); }

// The currency bar's way into the shop, run here so that it outlives a bar hidden meanwhile.
engine::Routine UIRoot::GoToCurrencyPopup(ShopPopupTypes popupType) {
    constexpr std::string_view next = "CurrencyPopup";
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    // A count left over from earlier animations could keep the wait further down from ending.
    if (UIPage* page = ui->ActivePage()) engine::broadcast(page->gameObject(), "ResetAnimationsCounter");
    // Kept as an owned string because it is used again after the routine has been suspended.
    std::string current = ui->ActivePageName();
    // With the shop already in the stack, the front popup is popped and the shop pushed again and
    // set to the new tab, with no transition calls and no wait.
    if (ui->IsPopupInStack(next)) {
        ui->PopPopup();
        ui->PushPopup(next, true);
        if (UIPopup* shop = ui->FrontPopup()) {
            // No transition is announced on this path, so the position is set by hand.
            shop->transform().setPosition({0, 0, 0});
            engine::send(shop->gameObject(), "Initialize", popupType);
        }
        co_return;
    }
    // Over one of these popups, that popup counts as the place being left: with the wheel open
    // over the garage, current changes from "GaragePage" to "WheelPopup", and that name goes to
    // lastPageBeforePopup and the transition manager.
    for (std::string_view popup : {"WheelPopup", "OptionsPopup", "FBFriendsPopup"})
        if (FrontPopupIs(popup)) {
            current = popup;
            break;
        }
    lastPageBeforePopup = current;
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (transitions) transitions->OnPageExiting(current, next);
    while (ExitTweensRunning()) co_await engine::nextFrame();
    ui->PushPopup(next, true);
    // The tab is chosen before the change is reported.
    if (UIPopup* shop = ui->FrontPopup()) engine::send(shop->gameObject(), "Initialize", popupType);
    if (transitions) transitions->OnPageChanged(next, current);
}

// ---- Help

// Under the pause popup the help popup comes without animation and the run stays paused.
void UIRoot::OpenHelpPopup() {
    const TimeManager* time = TimeManager::Instance();
    if (time && time->MasterSource()->IsPaused()) {
        if (UIManager* ui = UIManager::Instance()) ui->PushPopup("HelpPopup", true);
        // A direct push runs no entry transition, so the content is put in its place here.
        if (engine::GameObject* content = FrontPopupChild("content")) content->transform().setLocalPosition({0, 0, 0});
    } else {
        OpenPopup("HelpPopup");
    }
    // The request may have been dropped, or another popup may be in front; its texts must not be
    // overwritten.
    if (!FrontPopupIs("HelpPopup")) return;
    SetFrontPopupText("content/moveTitle", Translate("web_help_directions"), false);
    SetFrontPopupText("content/collectTitle", Translate("web_help_collectbolts"), false);
    SetFrontPopupText("content/collectText", Translate("web_help_bolttext"), false);
    SetFrontPopupText("content/slipstreamTitle", Translate("web_help_slipstream"), false);
    SetFrontPopupText("content/trucksTitle", Translate("web_help_trucks"), false);
    SetFrontPopupText("content/slipstreamDesc", Translate("web_help_slipstreamtext"), false);
    SetFrontPopupText("content/trucksDesc", Translate("web_help_truckstext"), false);
    SetFrontPopupText("content/OkButton/tfTextField", Translate("web_help_back"), true);
}

// ---- Social-network login

void UIRoot::ShowFBLoginSequence(std::function<void(bool)> successCallback) {
    // Stored before the popup opens, so that ShowFBLogin finds it when the button is pressed. A
    // new request replaces the callback of an earlier one.
    successCallbackBackup = std::move(successCallback);
    OpenPopup("FBLoginRequest");
}

// The login sequence's callback hears how the back end's login ended; a failed social-network
// login only removes the loading popup.
void UIRoot::ShowFBLogin(UIButton* /*button*/) {
    ShowLoadingPopup();
    // The login can finish after this object is gone, so the handler tests the reference before
    // using it, which a plain pointer would not allow.
    engine::Ref<UIRoot> self = this;
    SocialLogin::Start({}, [self] {
        if (self) self->HideLoadingPopup();
    }, successCallbackBackup);
}

void UIRoot::ShowLoadingPopup() {
    UIManager* ui = UIManager::Instance();
    // At most one loading popup is added, so a single HideLoadingPopup undoes repeated calls.
    if (!ui || ui->IsPopupInStack("LoadingPopup")) return;
    ui->PushPopup("LoadingPopup", true);
    if (UIPopup* front = ui->FrontPopup())
        if (auto* loading = front->gameObject().getComponent<UILoadingPopup>()) loading->SetText({});
}

void UIRoot::HideLoadingPopup() {
    UIManager* ui = UIManager::Instance();
    // Removed by name, since another popup may have come on top and a plain pop would take that
    // one. If the loading popup is not open, nothing happens.
    if (ui && ui->IsPopupInStack("LoadingPopup")) ui->RemovePopupFromStack("LoadingPopup");
}

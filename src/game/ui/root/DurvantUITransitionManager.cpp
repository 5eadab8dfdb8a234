/*
 * Opens and closes popups and passes enter, exit, fade and reset animations to the nav bars, the
 * active page and the front popup. Closing takes two stages: ClosePopup disables input and starts
 * the exit animations, then a routine waits for the animations to finish, pops the popup, runs the
 * callback and opens any queued popup. The nav bar objects are looked up once in awake, while the
 * UI root and manager are fetched by FindReferences when first needed. The short step methods at
 * the end use those two pointers unchecked, so FindReferences must have succeeded before they are
 * called.
 */
#include "game/ui/root/DurvantUITransitionManager.h"

#include <utility>

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// Paths are relative to this object. All kNavBarItems places must be filled: a shorter list would
// leave null pointers, which FindAll would turn into string views.
constexpr std::array<const char*, DurvantUITransitionManager::kNavBarItems> kStartPageNavBarPaths = {
    "StartPage/AnchorBottomLeft",   "StartPage/AnchorTop",        "StartPage/BgDown",
    "StartPage/Logo/dvt_logo_main", "StartPage/AnchorBottomRight", "StartPage/CenterAnchor",
    "StartPage/Logo/bg_black_alpha"};
constexpr std::array<const char*, DurvantUITransitionManager::kNavBarItems> kTopNavBarPaths = {
    "CurrencyBar/CoinsItem", "CurrencyBar/DiamondsItem",  "CurrencyBar/FuelItem",   "OffgameBG/BGup",
    "TopLeftObjects/btHome", "TopLeftObjects/LevelBar", "CurrencyBar/linksBar"};
constexpr std::array<const char*, DurvantUITransitionManager::kNavBarItems> kBottomNavBarPaths = {
    "ButtonsBar/btRankings", "ButtonsBar/SpinWheelButton",   "ButtonsBar/btFBFriends", "ButtonsBar/btTrucks",
    "GaragePage/AnchorBottomRight", "OffgameBG/BgDown", "ButtonsBar/btTiers"};

// Popups that block the bars' and pages' buttons while they are open.
constexpr std::array<std::string_view, 4> kModalPopups = {"SingleButtonPopup", "OptionsPopup", "SinglePopup",
                                                          "HelpPopup"};
// Popups opened over another one that stays shown.
constexpr std::array<std::string_view, 2> kOverlayPopups = {"WheelFeedbackPopup", "SingleButtonPopup"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::string_view candidate : names)
        if (candidate == name) return true;
    return false;
}

// Returns null for a path that leads nowhere, so callers must check.
engine::GameObject* Child(engine::GameObject& parent, std::string_view path) {
    engine::Transform* found = parent.transform().find(path);
    return found ? &found->gameObject() : nullptr;
}

// Results keep the index of their path, and a path not found leaves an empty reference, which the
// nav bar methods skip.
template <std::size_t N>
void FindAll(engine::GameObject& root, const std::array<const char*, N>& paths,
             std::array<engine::Ref<engine::GameObject>, N>& into) {
    for (std::size_t i = 0; i < N; ++i) into[i] = Child(root, paths[i]);
}

// Does nothing if the object or its text field is missing. With apply false the text is set but
// ApplyParameters is left to others.
void SetText(engine::GameObject& root, std::string_view path, const std::string& text, bool apply) {
    engine::GameObject* object = Child(root, path);
    UITextField* field = object ? object->getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    if (apply) field->ApplyParameters();
}

// Without a loader the key itself is returned, so a label still gets some text.
std::string Translate(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

// True implies that a TimeManager exists, which lets OpenPopup use the instance without checking
// it again.
bool MasterIsPaused() {
    const TimeManager* time = TimeManager::Instance();
    return time && time->MasterSource()->IsPaused();
}

}  // namespace

void DurvantUITransitionManager::awake() {
    Base::awake();
    engine::GameObject& root = gameObject();
    FindAll(root, kStartPageNavBarPaths, StartPageNavBar);
    FindAll(root, kTopNavBarPaths, TopNavBar);
    FindAll(root, kBottomNavBarPaths, BottomNavBar);
    // The reward page's bottom bar is looked up from this object's root and not from the page, so
    // the page is handed its reference here.
    if (engine::GameObject* rewardPage = Child(root, "RewardPage"))
        if (auto* page = rewardPage->getComponent<UIRewardPage>()) page->bottomBar = Child(root, "RewarBottomBar");
}

// Looks up only what is still missing, so it can be called before each use; it returns false until
// both objects exist.
bool DurvantUITransitionManager::FindReferences() {
    if (!uiRoot) uiRoot = UIRoot::Instance();
    if (!uiManager) uiManager = UIManager::Instance();
    return uiRoot && uiManager;
}

void DurvantUITransitionManager::SetInputsDisabled(bool disabled) {
    if (UIManager* ui = uiManager.get()) ui->disableInputs = disabled;
}

// ---- Nav bars and sounds

void DurvantUITransitionManager::OnMoveStartPageNavBar(AnimationType type, float delay) {
    for (const auto& object : StartPageNavBar) {
        if (!object || !object->activeInHierarchy()) continue;
        if (delay == 0) engine::send(*object, "StartEnterExitAnimation", type);
        else if (auto* animations = object->getComponent<UIEnterExitAnimations>())
            animations->StartEnterExitAnimationWithParameters(type, -1.5f);
    }
}

// Inactive objects are left alone. A delay of exactly 0 sends the plain message; any other value
// needs the component itself, since the message carries only the type.
void DurvantUITransitionManager::OnMoveTopNavBar(AnimationType type, float delay) {
    for (const auto& object : TopNavBar) {
        if (!object || !object->activeInHierarchy()) continue;
        if (delay == 0) engine::send(*object, "StartEnterExitAnimation", type);
        else if (auto* animations = object->getComponent<UIEnterExitAnimations>())
            animations->StartEnterExitAnimationWithParameters(type, delay);
    }
}

void DurvantUITransitionManager::OnMoveBottomNavBar(AnimationType type) {
    for (const auto& object : BottomNavBar)
        if (object && object->activeInHierarchy()) engine::send(*object, "StartEnterExitAnimation", type);
}

void DurvantUITransitionManager::OnResetStartPageNavBar(AnimationType type) {
    for (const auto& object : StartPageNavBar)
        if (object && object->activeInHierarchy()) engine::send(*object, "ResetEnterExitAnimation", type);
}

void DurvantUITransitionManager::PlayEnterPanelSound() {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->PanelEnter();
}

void DurvantUITransitionManager::PlayExitPanelSound() {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->PanelExit();
}

engine::Routine DurvantUITransitionManager::PlayEnterPanelSoundDelayed(float seconds) {
    co_await engine::seconds(seconds);
    PlayEnterPanelSound();
}

// The page is looked up after the wait, so the fade goes to whichever page is active by then.
engine::Routine DurvantUITransitionManager::FadeDelayed(float seconds) {
    co_await engine::seconds(seconds);
    Page(AnimationType::FadeIn);
}

// ---- Popups

void DurvantUITransitionManager::OpenPopup(std::string_view popupName) {
    if (!FindReferences()) return;
    if (IsOneOf(popupName, kModalPopups)) popupOpened = true;
    PlayEnterPanelSound();
    // Sent before the enter animations below are started, because ClosePopupDelayed later waits
    // for the count of active animations to reach 0.
    engine::broadcast(uiManager->gameObject(), "ResetAnimationsCounter");
    uiManager->PushPopup(popupName, !IsOneOf(popupName, kOverlayPopups));
    // A pause that no pausing popup holds (a popup opened over a stopped game) is let go; one that a
    // pausing popup holds stays, or the run would go on under that popup.
    if (MasterIsPaused() && !uiManager->PausingPopupInStack()) TimeManager::Instance()->MasterSource()->Resume();
    // Both calls act on the front popup, so they must follow the push or they would animate the
    // popup underneath.
    FrontPopup(AnimationType::EnterPopup);
    FrontPopup(AnimationType::FadeInPopup);
}

// Starts the closing and returns; the popup stays on the stack until ClosePopupDelayed pops it.
// The new callback replaces one still waiting, even when it is empty.
void DurvantUITransitionManager::ClosePopup(std::function<void()> callback) {
    if (!FindReferences()) return;
    closePopupCallback = std::move(callback);
    // The name has to be read now, while the closing popup is still in front.
    if (const UIPopup* front = uiManager->FrontPopup()) {
        const std::string& name = front->gameObject().name();
        if (IsOneOf(name, kModalPopups)) popupOpened = false;
        DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
        if (name == "SingleButtonPopup" && dailyBonus && dailyBonus->ShowFirstTimeMissionPopup) {
            dailyBonus->ShowFirstTimeMissionPopup = false;
            uiRoot->lastPageShown = "GaragePage";
        }
    }
    // Input stays off until the popup has been popped, so a second press cannot start another
    // close during the exit animation.
    SetInputsDisabled(true);
    PlayExitPanelSound();
    FrontPopup(AnimationType::ExitPopup);
    FrontPopup(AnimationType::FadeOutPopup);
    // The routine is started by its name, so renaming the method means changing this string too.
    startRoutine("ClosePopupDelayed");
}

// Second stage of closing. The counter is shared by the animations, so one running elsewhere in
// the UI also holds back the pop.
engine::Routine DurvantUITransitionManager::ClosePopupDelayed() {
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0) co_await engine::nextFrame();
    if (!FindReferences()) co_return;
    uiManager->PopPopup();
    SetInputsDisabled(false);
    // The member is emptied before the call, so a callback that closes another popup can store its
    // own callback without having it wiped afterwards.
    if (closePopupCallback) std::exchange(closePopupCallback, {})();
    // Comes after the pop; a popup pushed earlier would be the one in front and would be popped
    // instead.
    if (!openAnotherPopup.empty()) OpenChainedPopup();
    if (uiManager->PopupsInStack() > 0) FrontPopupReset(AnimationType::FadeInPopup);
}

void DurvantUITransitionManager::OpenChainedPopup() {
    // Taking the name out of the queue keeps the next close from opening the same popup again.
    const std::string name = std::exchange(openAnotherPopup, {});
    // This name is not pushed as a popup; it selects the diamonds warning from the UI root, and
    // the queued text and fireworks are not used.
    if (name == "NoMoreDiamonds") {
        uiRoot->ShowWarningPopup(UICurrencyPopup::ShopPopupTypes::Diamonds);
        return;
    }
    OpenPopup(name);
    // SaveMe is opened as it is, without the queued text or fireworks.
    if (name == "SaveMe") return;
    if (UIPopup* front = uiManager->FrontPopup()) {
        SetText(front->gameObject(), "content/popupTextField", anotherPopupText, false);
        if (anotherPopupFireworks) engine::send(front->gameObject(), "StartFireworks");
    }
}

// The three values must be stored before ClosePopup, whose routine reads them once the exit
// animations have ended. The next popup therefore appears after the current one has gone, not over
// it.
void DurvantUITransitionManager::ClosePopupAndOpen(std::string nextPopup, std::string nextPopupText,
                                                   bool startFireworks) {
    openAnotherPopup = std::move(nextPopup);
    anotherPopupText = std::move(nextPopupText);
    anotherPopupFireworks = startFireworks;
    ClosePopup();
}

// Opens the popup first, because the texts are written into whichever popup is then in front.
// Missing parts are skipped, so a popup without a button still shows its texts.
void DurvantUITransitionManager::OpenBuyPopup(const std::string& titleText, const std::string& descriptionText) {
    OpenPopup("SingleButtonFeedbackPopup");
    UIPopup* front = uiManager ? uiManager->FrontPopup() : nullptr;
    if (!front) return;
    engine::GameObject& popup = front->gameObject();
    SetText(popup, "content/titletText", titleText, false);
    SetText(popup, "content/descriptionTextField", descriptionText, false);
    engine::GameObject* button = Child(popup, "content/ResumeButton");
    if (!button) return;
    if (auto* label = button->getComponentInChildren<UITextField>(true)) label->text = Translate("ok");
    // The handler is registered by name and must match OnBuyPopupClosed; that method removes it
    // again, so each opening adds its own.
    if (auto* resume = button->getComponent<UIButton>()) resume->onReleaseEvent.AddTarget(&gameObject(), "OnBuyPopupClosed");
}

void DurvantUITransitionManager::OnBuyPopupClosed(UIButton* button) {
    ClosePopup();
    if (button) button->onReleaseEvent.RemoveTarget(&gameObject());
}

// Makes the background fully transparent. A renderer takes precedence, with the alpha of each of
// its materials set to 0; the nine-slice is tried only when there is no renderer.
void DurvantUITransitionManager::InitializeBackground(engine::GameObject& object) {
    if (auto* renderer = object.getComponent<engine::render::Renderer>()) {
        for (const auto& material : renderer->materials()) material->setAlpha(0);
        return;
    }
    if (auto* slice = object.getComponent<UINineSlice>()) {
        slice->color.a = 0;
        slice->ApplyParameters();
    }
}

// ---- Rule steps

void DurvantUITransitionManager::Home(AnimationType type) { uiRoot->MoveHomeButton(type); }

// With no active page the call does nothing; PageReset, FrontPopup and their like treat a missing
// target the same way.
void DurvantUITransitionManager::Page(AnimationType type) {
    if (UIPage* page = uiManager->ActivePage()) engine::broadcast(page->gameObject(), "StartEnterExitAnimation", type);
}

void DurvantUITransitionManager::PageReset(AnimationType type) {
    if (UIPage* page = uiManager->ActivePage()) engine::broadcast(page->gameObject(), "ResetEnterExitAnimation", type);
}

void DurvantUITransitionManager::All(AnimationType type) {
    engine::broadcast(uiManager->gameObject(), "StartEnterExitAnimation", type);
}

void DurvantUITransitionManager::AllReset(AnimationType type) {
    engine::broadcast(uiManager->gameObject(), "ResetEnterExitAnimation", type);
}

void DurvantUITransitionManager::FrontPopup(AnimationType type) {
    if (UIPopup* popup = uiManager->FrontPopup())
        engine::broadcast(popup->gameObject(), "StartEnterExitAnimation", type);
}

void DurvantUITransitionManager::FrontPopupReset(AnimationType type) {
    if (UIPopup* popup = uiManager->FrontPopup())
        engine::broadcast(popup->gameObject(), "ResetEnterExitAnimation", type);
}

void DurvantUITransitionManager::Common(bool currencies, bool home, bool levelBar, bool buttonsBar, bool arrows) {
    uiRoot->ShowCommonPageElements(currencies, home, levelBar, buttonsBar, arrows);
}

void DurvantUITransitionManager::TopLeft(bool home, bool levelBar) { uiRoot->ShowTopLeftObjects(home, levelBar); }

// Passes a message with its argument to the active page's own object and drops it when no page is
// active.
void DurvantUITransitionManager::ToActivePage(std::string_view message, const engine::MessageArg& arg) {
    if (UIPage* page = uiManager->ActivePage()) engine::send(page->gameObject(), message, arg);
}

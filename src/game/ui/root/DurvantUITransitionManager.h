#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;
class UIManager;
class UIRoot;

// Choreographs every change of page or popup off the run, on the UI root's object "UI". A page
// change is OnPageExiting (what is left, what comes next), a wait until the exit tweens have ended
// (UIEnterExitAnimations::ActiveAnimationsCounter() at 0 or less), the change through the UI
// manager, then OnPageChanged (the new name, the old one). Both look the names up in rule tables
// that say which bars and pages animate and which shared elements of the UI root show. Popups that
// only open and close use OpenPopup and ClosePopup, which can chain a second popup. Names are
// transition names: the object names, except "InGamePage" and "InGamePageDirectly" for the in-run
// page "IngamePage".
class DurvantUITransitionManager : public Manager<DurvantUITransitionManager> {
public:
    using Base = Manager<DurvantUITransitionManager>;
    using AnimationType = UIEnterExitAnimations::AnimationType;
    static constexpr std::size_t kNavBarItems = 7;

    static void describe(auto& c) {
        c.message("OnBuyPopupClosed", &DurvantUITransitionManager::OnBuyPopupClosed);
        c.routine("ClosePopupDelayed", &DurvantUITransitionManager::ClosePopupDelayed);
        c.routine("PlayEnterPanelSoundDelayed", &DurvantUITransitionManager::PlayEnterPanelSoundDelayed);
        c.routine("FadeDelayed", &DurvantUITransitionManager::FadeDelayed);
    }

    // Added to the delay of every enter and exit animation played while it is set: -0.7 during
    // the start page's enter rules, 0 otherwise.
    static inline float delayFactor = 0;
    // Seconds that page routines wait after the exit tweens before they change page.
    static constexpr float changePageDelay = 0.5f;

    static DurvantUITransitionManager* Instance() { return Get(); }

    // Scene data.
    bool SHOW_LOGS = false;
    bool missionsFromStartPage = false;  // the start page's first entry does not fade the page in

    // The animated parts of the start page, the top bar and the bottom bar, found when it wakes.
    std::array<engine::Ref<engine::GameObject>, kNavBarItems> StartPageNavBar, TopNavBar, BottomNavBar;

    // Buttons of the bars and pages ignore presses while a page change or a modal popup is on.
    bool ButtonsCantWork() const { return isInTransition || popupOpened; }
    bool IsInTransition() const { return isInTransition; }
    bool PopupOpened() const { return popupOpened; }

    void OnPageExiting(std::string_view currentPageName, std::string_view nextPageName);
    void OnPageChanged(std::string_view currentPageName, std::string_view pastPageName);

    void OpenPopup(std::string_view popupName);
    void ClosePopup(std::function<void()> callback = {});
    // Closes the front popup, then opens `nextPopup` with `nextPopupText` ("NoMoreDiamonds" opens
    // the currency popup on the diamonds tab instead).
    void ClosePopupAndOpen(std::string nextPopup, std::string nextPopupText, bool startFireworks);
    // The bought-item popup "SingleButtonFeedbackPopup" with a title and a description.
    void OpenBuyPopup(const std::string& titleText, const std::string& descriptionText);
    // A popup background made transparent so that it can fade in.
    static void InitializeBackground(engine::GameObject& object);

    // A non-zero delay makes the start bar play with 1.5 s less delay, the top bar with `delay` more.
    void OnMoveStartPageNavBar(AnimationType type, float delay);
    void OnMoveTopNavBar(AnimationType type, float delay);
    void OnMoveBottomNavBar(AnimationType type);
    void OnResetStartPageNavBar(AnimationType type);
    void PlayEnterPanelSound();
    void PlayExitPanelSound();

    void awake() override;

private:
    using ExitRule = void (DurvantUITransitionManager::*)(std::string_view next);
    using EnterRule = void (DurvantUITransitionManager::*)(std::string_view past);
    struct ExitRow {
        std::string_view current;
        ExitRule rule;
    };
    struct EnterRow {
        std::string_view current;
        EnterRule rule;
    };
    static const std::array<ExitRow, 10> kExitRules;
    static const std::array<EnterRow, 12> kEnterRules;

    bool FindReferences();
    void SetInputsDisabled(bool disabled);

    // Rule steps.
    void TopBar(AnimationType type) { OnMoveTopNavBar(type, 0); }
    void BottomBar(AnimationType type) { OnMoveBottomNavBar(type); }
    void StartBar(AnimationType type) { OnMoveStartPageNavBar(type, 0); }
    void Home(AnimationType type);
    void Page(AnimationType type);
    void PageReset(AnimationType type);
    void All(AnimationType type);
    void AllReset(AnimationType type);
    void FrontPopup(AnimationType type);
    void FrontPopupReset(AnimationType type);
    void Common(bool currencies, bool home, bool levelBar, bool buttonsBar, bool arrows);
    void TopLeft(bool home, bool levelBar);
    void ToActivePage(std::string_view message, const engine::MessageArg& arg = {});

    void ExitInAppPage(std::string_view next);
    void ExitOptionsPopup(std::string_view next);
    void ExitRankingsPage(std::string_view next);
    void ExitRewardPage(std::string_view next);
    void ExitWheelPopup(std::string_view next);
    void ExitCurrencyPopup(std::string_view next);
    void ExitGaragePage(std::string_view next);
    void ExitTrucksPage(std::string_view next);
    void ExitStartPage(std::string_view next);
    void ExitFBFriendsPopup(std::string_view next);

    void EnterInAppPage(std::string_view past);
    void EnterOptionsPopup(std::string_view past);
    void EnterRankingsPage(std::string_view past);
    void EnterRewardPage(std::string_view past);
    void EnterWheelPopup(std::string_view past);
    void EnterCurrencyPopup(std::string_view past);
    void EnterGaragePage(std::string_view past);
    void EnterTrucksPage(std::string_view past);
    void EnterInGamePage(std::string_view past);
    void EnterStartPage(std::string_view past);
    void EnterFBFriendsPopup(std::string_view past);
    void EnterSaveMePopup(std::string_view past);
    void RefreshButtonsBar();
    void RewardPageCommonEntry(std::string_view past);
    void RewardPageWheelReturn(std::string_view past);

    void OnBuyPopupClosed(UIButton* button);
    engine::Routine ClosePopupDelayed();
    void OpenChainedPopup();
    engine::Routine PlayEnterPanelSoundDelayed(float seconds);
    engine::Routine FadeDelayed(float seconds);

    bool isInTransition = false;
    bool popupOpened = false;
    engine::Ref<UIRoot> uiRoot;
    engine::Ref<UIManager> uiManager;
    std::string openAnotherPopup;
    std::string anotherPopupText;
    bool anotherPopupFireworks = false;
    std::function<void()> closePopupCallback;
};

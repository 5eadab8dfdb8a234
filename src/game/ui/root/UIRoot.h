#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HookHandle.h"
#include "core/Manager.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/TrasformType.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRootGameLink.h"
#include "game/ui/root/UIRootPagesLink.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

namespace engine::render {
class Camera;
class SpriteRenderer;
}  // namespace engine::render
class DurvantGameplay;
class PlayerKinematics;
class UIButton;
class UIExpAnimation;
class UIFlyer;
class UILevelBar;

// The one component at the top of the user interface, on the object "UI" that lives for the whole
// application under the UI manager's object. Its children are the pages and the elements several
// pages share (currency bar, home button and level bar, bottom buttons bar, garage arrows, page
// marks, off-game background, reward bar, in-run page); it shows and hides them, formats every
// displayed number, plays the run's flyers and moves a run and the player along: ready and go,
// checkpoints, the time-out and the save-me offer, restart and quit, the way out of the reward
// page and the service popups. Every page or popup change goes through the transition manager.
class UIRoot : public Manager<UIRoot> {
public:
    using Base = Manager<UIRoot>;
    using AnimationType = UIEnterExitAnimations::AnimationType;
    using ShopPopupTypes = UICurrencyPopup::ShopPopupTypes;

    static constexpr float kTimeOutToSaveMeSeconds = 1.2f;
    static constexpr int kFlyerPoolSize = 5;
    static constexpr std::string_view kSimpleFlyer = "SimpleFlyer";

    enum class AreYouSureType : std::int32_t { Restart = 0, Exit = 1 };

    static void describe(auto& c) {
        c.message("OnReadyEnded", &UIRoot::OnReadyEnded);
        c.message("OnGoEnded", &UIRoot::OnGoEnded);
        c.message("OnCheckpointEnded", &UIRoot::OnCheckpointEnded);
        c.message("OnTimeOutEnded", &UIRoot::OnTimeOutEnded);
        c.message("OnChangePlayerCar", &UIRoot::OnChangePlayerCar);
        c.message("OnMissionPageAdvance", &UIRoot::OnMissionPageAdvance);
        c.message("AdvanceToNextPage", &UIRoot::AdvanceToNextPage);
        c.message("Signal_OnRestart", &UIRoot::Signal_OnRestart);
        c.message("Signal_OnExit", &UIRoot::Signal_OnExit);
        c.message("Signal_OpenCurrencyPopup", &UIRoot::Signal_OpenCurrencyPopup);
        c.message("Signal_CloseWarningPopup", &UIRoot::Signal_CloseWarningPopup);
        c.message("ShowFBLogin", &UIRoot::ShowFBLogin);
        c.routine("DelaySequence", &UIRoot::DelaySequence);
        c.routine("GoToGarage", &UIRoot::GoToGarage);
        c.routine("GoToSpecialVehiclesPage", &UIRoot::GoToSpecialVehiclesPage);
        c.routine("GoToMissionPage", &UIRoot::GoToMissionPage);
        c.routine("SkipMissionsPage", &UIRoot::SkipMissionsPage);
        c.routine("ShowDelayedDailyBonusPopup", &UIRoot::ShowDelayedDailyBonusPopup);
        c.routine("AfterPopupClosed", &UIRoot::AfterPopupClosed);
        c.routine("GoToCurrencyPopup", &UIRoot::GoToCurrencyPopup);
    }

    static UIRoot* Instance() { return Get(); }

    // Scene data.
    std::vector<engine::Ref<UIFlyer>> flyers;  // templates registered with the UI manager
    std::array<engine::render::Sprite, 4> backgroundCenterSprites, backgroundUpSprites, backgroundDownSprites;  // Europe, NY, Asia, USA
    engine::Ref<engine::GameObject> gameLight, garageLight;  // else found by tag

    // Page names the home button, the bars and the pages remember.
    std::string lastPageShown = "StartPage";
    std::string lastPageVisited = "StartPage";
    std::string lastPageBeforePopup = "GaragePage";
    std::string lastPageBeforeFriendsPopup;

    std::string separator = ",";     // thousands separator, the language's once started
    bool advanceToNextPage = false;  // the player left the reward page while a popup was open
    ShopPopupTypes currencyMissing = ShopPopupTypes::Money;
    std::string alreadyUnlockedBaseId = "kbsunlck_bsid";
    engine::Ref<UIButton> loginButton;  // the social-network login button of the open login popup
    std::function<void(bool)> successCallbackBackup;

    // ---- Shared elements, at once.
    void ShowCurrenciesItem(bool visible);
    void ShowButtonsBar(bool visible);
    void ShowTopLeftObjects(bool homeVisible, bool barVisible);
    void ShowArrowsButtons(bool visible);
    void ShowCommonPageElements(bool currencies, bool home, bool levelBar, bool buttonsBar, bool arrows);
    void ShowPagesMarks(bool visible, int pages, int currentPage);
    void ShowHudPage(bool visible);
    void ActivateBackground(bool active);
    void ShowOffgameBG(bool visible);
    void ShowUpperPageBorders(bool visible);
    void ShowBottomPageBorders(bool visible);
    void ShowPageBorders(bool visible);
    void ShowStartPageBG(bool visible);
    void ShowMainLogo(bool visible);
    void ShowRewardBar(bool visible, bool tipsVisible);
    void ShowRewardBarLeftButtons(bool visible);
    void MoveHomeButton(AnimationType type);

    // ---- Numbers and currencies.
    std::string FormatTextNumber(int number) const;
    // The same into `out`, reusing its storage (for texts refreshed every frame).
    void FormatTextNumber(int number, std::string& out) const;
    // The root's grouping, or "," without a UI root.
    static void FormatNumber(int number, std::string& out);
    void UpdateCurrenciesItem();
    UIButton* HomeButton();
    UIButton* FuelPlusButton();
    UIButton* DiamondsPlusButton();
    UIButton* CoinPlusButton();
    void DisablePlusButtons();
    void EnablePlusButtons();

    // ---- The level bar and the reward flyers.
    void UpdateExperienceBarImmediatly(int experienceGained);
    void UpdateExperienceBarAnimated(float delay, int experienceGained, float speed);
    void SetExperienceBarValue(int experience);
    void UpdateAvatarPicture();
    void PauseExperienceBarAnimation(bool pause);
    // The reward flyers' icons still on their way are removed.
    void DisableFloatingStuff();

    // ---- Spin-wheel and mission buttons.
    bool CanSpinWheelButtonBounce() const { return canSpinWheelButtonBounce; }
    void SetCanSpinWheelButtonBounce(bool bounce) { canSpinWheelButtonBounce = bounce; }
    void SetupWheelButtonBounce(engine::GameObject& button);
    void RefreshSpinWheelButton();
    void UpdateSpinWheelButton();
    void SetupMissionsButtonBounce(engine::GameObject& button, bool activate);
    void ResetAlertBadge(engine::GameObject& button, bool activate);

    // ---- Background, camera and lights.
    void SetupBackground(Environments environment);
    void CreateUICamera();
    void DestroyGarageCamera();
    engine::render::Camera* UICamera() const;
    engine::GameObject* GameLight() const { return gameLight.get(); }
    engine::GameObject* GarageLight() const { return garageLight.get(); }

    // ---- Flyers and references.
    // The pooled flyer `name` at the in-run position, showing `text`; its end signal reaches
    // `endMethod` on this object (none when empty).
    UIFlyer* LaunchFlyer(std::string_view name, const std::string& text, std::string_view endMethod);
    UIFlyer* PlaySimpleFlyer(const std::string& text, std::string_view endMethod) {
        return LaunchFlyer(kSimpleFlyer, text, endMethod);
    }
    // Every "SimpleFlyer" on screen stops, telling nobody.
    void StopSimpleFlyers();
    // (0, 0, 0), plus the in-run page's offset while it is the active page.
    engine::Vec3 FlyerPosition() const;
    void OnChangePlayerCar();
    bool IsMissionAnimationPlaying() const { return passedAnimationShown; }
    void SetMissionAnimationPlaying(bool playing) { passedAnimationShown = playing; }
    bool IsMissionPageFromIngameFlag() const { return missionPageFromIngameFlag; }
    void SetMissionPageFromIngameFlag(bool flag) { missionPageFromIngameFlag = flag; }

    // ---- The run flow.
    // The car passed a checkpoint gate: the next checkpoint, the refill and its flyers.
    void OnCheckpointEnter();
    // The car has stopped after the time ran out: the "timeout" flyer, then the save-me offer.
    void LaunchTimeOutFlyer();
    void GoToRewardSequence() { startRoutine("DelaySequence"); }
    // Restart and quit: no save-me offer follows.
    void StopGoingRewardIfNecessary() { stopRoutine("DelaySequence"); }
    void RestartFromGame();
    void QuitFromGame();
    void EndMissionSession();
    void ShowAreYouSurePopup(AreYouSureType type, engine::GameObject* target);

    // ---- Leaving the reward page and the special vehicles unlocked by level.
    void OnMissionPageAdvance();
    void AdvanceToNextPage();
    bool CheckForSpecialVehicleUnlockedPopup();
    TrasformType SpecialVehicleJustUnlockedByXPPopup() const;
    void ShowSpecialVehicleUnlockedPopup();

    // ---- Service popups.
    void ShowDailyBonusPopup();
    void ShowWarningPopup(ShopPopupTypes currency);
    void ShowWarningPopupReally(ShopPopupTypes currency);
    void OpenCurrencyPopup(ShopPopupTypes popupType);
    void OpenHelpPopup();
    void ShowFBLoginSequence(std::function<void(bool)> successCallback);
    void ShowLoadingPopup();
    void HideLoadingPopup();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::GameObject* Child(std::string_view path) const;
    void SetChildActive(std::string_view path, bool active) const;
    void SetChildText(std::string_view path, const std::string& text, bool apply) const;
    UIButton* CachedButton(engine::Ref<UIButton>& cache, std::string_view path);
    void SetPlusButtons(bool enabled);
    void FindChildren();
    void RegisterHomeButton();
    UILevelBar* LevelBar() const;
    UIExpAnimation* ExpAnimation() const;
    void GetReferences();
    std::string Translate(std::string_view key) const;
    std::string UnlockedKey(TrasformType type) const;

    void OnReadyEnded(UIFlyer* flyer);
    void OnGoEnded(UIFlyer* flyer);
    void OnCheckpointEnded(UIFlyer* flyer);
    void OnTimeOutEnded(UIFlyer* flyer);
    engine::Routine DelaySequence();
    void Signal_OnRestart(UIButton* button);
    void Signal_OnExit(UIButton* button);
    void Signal_OpenCurrencyPopup(UIButton* button);
    void Signal_CloseWarningPopup(UIButton* button);
    void ShowFBLogin(UIButton* button);

    engine::Routine GoToPageAfterExit(std::string_view leaving, std::string_view next, bool waitChangePageDelay);
    engine::Routine GoToGarage();
    engine::Routine GoToSpecialVehiclesPage();
    engine::Routine GoToMissionPage();
    engine::Routine SkipMissionsPage();
    engine::Routine ShowDelayedDailyBonusPopup(float seconds);
    engine::Routine AfterPopupClosed();
    engine::Routine GoToCurrencyPopup(ShopPopupTypes popupType);

    // Looked up.
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<engine::GameObject> player;
    engine::Ref<PlayerKinematics> playerKinematics;
    // Found when it wakes.
    engine::Ref<engine::GameObject> UICurrenciesGO, UIHUDGO, UIButtonsBar, UITopLeftObjects, UIArrows, UIMarks;
    engine::Ref<engine::GameObject> UIExperienceBar, OffgameBackground;
    engine::Ref<engine::GameObject> changingBackground;
    engine::Ref<engine::render::SpriteRenderer> changingBackgroundCenter, changingBackgroundTop,
        changingBackgroundBottom;
    engine::Ref<engine::render::Camera> uiCamera;
    // Cached on first use.
    engine::Ref<UIButton> m_pHomeButton, m_pFuelPlusButton, m_pDiamondsPlusButton, m_pCoinPlusButton;

    bool passedAnimationShown = false;
    bool missionPageFromIngameFlag = false;
    bool canSpinWheelButtonBounce = false;
    UIRootGameLink gameLink_;
    UIRootWidgetsLink widgetsLink_;
    UIRootTransitionsLink transitionsLink_;
    UIRootProgressionLink progressionLink_;
    UIRootPagesLink pagesLink_;
    QRT::Core::HookHandle gameLinkHandle_, widgetsLinkHandle_, transitionsLinkHandle_, progressionLinkHandle_,
        pagesLinkHandle_;
};

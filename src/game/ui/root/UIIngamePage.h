#pragma once

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/TrasformType.h"
#include "game/ui/ingame/IngamePageWidgets.h"
#include "game/ui/shared/DriverMission.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UIPage.h"

class DurvantGameplay;
namespace engine::render {
class Animation;
}
class PlayerDraft;
class UITextField;
class UISharedData;

// The in-run page (object "IngamePage"): the countdown with its warning, the checkpoint bar,
// metres, turbo bolts and bar, the boost button, coins, combo, direction arrows and hints.
// Entering it starts the run's time; each frame it drives the run counters. What it shows is kept
// here as state, written to the page's text fields and drawn by its widgets where the scene has them.
class UIIngamePage : public UIPage {
public:
    using Base = UIPage;

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIIngamePage::Signal_OnEnter);
        c.message("Signal_OnExit", &UIIngamePage::Signal_OnExit);
        c.message("SetProgressBarVisibility", &UIIngamePage::SetProgressBarVisibility);
        c.message("UpdateIngameCoinsText", &UIIngamePage::UpdateIngameCoinsText);
        c.message("OnTimeSaved", &UIIngamePage::OnTimeSaved);
        c.message("OnScoreMultiplierChange", &UIIngamePage::OnScoreMultiplierChange);
        c.message("OnDestroyTimeStoppedFlyer", &UIIngamePage::OnDestroyTimeStoppedFlyer);
        c.message("StartProgressBarAnimation", &UIIngamePage::StartProgressBarAnimation);
        c.message("Signal_OnLeftPressed", &UIIngamePage::Signal_OnLeftPressed);
        c.message("Signal_OnLeftReleased", &UIIngamePage::Signal_OnLeftReleased);
        c.message("Signal_OnRightPressed", &UIIngamePage::Signal_OnRightPressed);
        c.message("Signal_OnRightReleased", &UIIngamePage::Signal_OnRightReleased);
        c.message("Signal_OnPauseRelease", &UIIngamePage::Signal_OnPauseRelease);
        c.message("Signal_OnResumeRelease", &UIIngamePage::Signal_OnResumeRelease);
        c.message("ActivateResumeButton", &UIIngamePage::ActivateResumeButton);
        c.message("OnBackButtonAction", &UIIngamePage::OnBackButtonAction);
        c.message("Signal_OnTestCameraRelease", &UIIngamePage::Signal_OnTestCameraRelease);
#ifndef NDEBUG
        c.message("Signal_OnCheatRelease", &UIIngamePage::Signal_OnCheatRelease);
#endif
        c.message("OnTurboEnd", &UIIngamePage::OnTurboEnd);
        c.message("Signal_TurboButton", &UIIngamePage::Signal_TurboButton);
        c.message("TurboButton", &UIIngamePage::TurboButton);
        c.message("Signal_OnAllScreenReleased", &UIIngamePage::Signal_OnAllScreenReleased);
        c.message("OnLiveNews", &UIIngamePage::OnLiveNews);
        c.message("DestroyLiveNewsFlyer", &UIIngamePage::DestroyLiveNewsFlyer);
        c.message("OnLaunchTimeStoppedFlyer", &UIIngamePage::OnLaunchTimeStoppedFlyer);
        c.message("OnTutorialPopupShown", &UIIngamePage::OnTutorialPopupShown);
        c.message("UpdateMissionLateralPanel", &UIIngamePage::UpdateMissionLateralPanel);
        c.message("StartMissionPassedAnimation", &UIIngamePage::StartMissionPassedAnimation);
        c.message("ShowFBAdvise", &UIIngamePage::ShowFBAdvise);
        c.routine("PauseGameTask", &UIIngamePage::PauseGameTask);
        c.reference(&UIIngamePage::leftAllScreenButton);
        c.reference(&UIIngamePage::rightAllScreenButton);
        c.message("OnPoliceDestroyed", &UIIngamePage::OnPoliceDestroyed);
        c.reference(&UIIngamePage::coinsFlyer);
        c.reference(&UIIngamePage::BoostBtn);
        c.reference(&UIIngamePage::liveNewsFlyer);
        c.reference(&UIIngamePage::timeStoppedFlyer);
        c.reference(&UIIngamePage::timeSavedFlyer);
        c.reference(&UIIngamePage::comboPlayerFlyer);
        c.reference(&UIIngamePage::missionStatus);
        c.reference(&UIIngamePage::missionStatusPassed);
    }

    static constexpr float TIME_RED_TIMEOUT = 5;     // whole seconds left below which the warning shows
    static constexpr float kSlowRefreshPeriod = 0.12f;
    static constexpr float kProgressBarFxSeconds = 3;
    static constexpr float kPointerEndX = 1.86f;     // where the pointer sits over a full bar

    // The countdown as shown: whole seconds left (never below 0), with minutes once past 59 s:
    // 4.9 -> "04''", 64.2 -> "1:04''". Writes into out, which keeps its storage.
    static void FormatCountdown(float seconds, std::string& out);
    // The warning after a refresh: on below TIME_RED_TIMEOUT whole seconds, off above it, and at
    // exactly that many seconds left as it was.
    static bool CountdownWarning(float seconds, bool warningShown);
    // The checkpoint bar's fill, 0 to 1: it fills as the next checkpoint nears. Past the run's
    // start whole base distances are taken off what is left.
    static float CheckpointFill(int distanceLeft, int baseDistance, bool runStarted);
    // The combo bar's fill width: full while a draft holds, then the share of the draft's end
    // countdown left; twice the share, as the fill is drawn at half scale.
    static float ComboFill(float fullWidth, bool inDraft, float draftTimer, float draftDuration);

    // Countdown text, bar and warning from the run controller's time.
    void UpdateTime();
    // Distance to the next checkpoint, the bar's fill and its pointer.
    void UpdateCpDistanceData();
    // The bar's effect after a checkpoint; the distance reads "-0" while it plays.
    void StartProgressBarAnimation();

    static UIIngamePage* Instance() { return instance_; }

    engine::Ref<engine::GameObject> coinsFlyer;        // scene data: the coins flyer template
    engine::Ref<engine::GameObject> BoostBtn;          // scene data: the boost button
    engine::Vec3 gOffset;  // scene data: added to every flyer's position
    engine::Ref<UIButton> leftAllScreenButton;         // scene data: the left and right touch zones
    engine::Ref<UIButton> rightAllScreenButton;
    // Scene data: the flyer templates, copied for each flyer.
    engine::Ref<engine::GameObject> liveNewsFlyer;
    engine::Ref<engine::GameObject> timeStoppedFlyer;
    engine::Ref<engine::GameObject> timeSavedFlyer;
    engine::Ref<engine::GameObject> comboPlayerFlyer;
    // Scene data: the mission panel, its passed badge and its texts.
    engine::Ref<engine::GameObject> missionStatus, missionStatusPassed;
    engine::Ref<UITextField> tfMissionTitle, tfMissionSubTitle, tfMissionPartial, tfMissionTotal;

    static constexpr int turboIndicatorsNumber = 3;
    static constexpr int kPoliceCoins = 100;
    static constexpr float kDesignPixelsPerUnit = 100;  // of the turbo flyer's raise
    static constexpr float kFlyerClampX = 0.65f;  // of half the UI's visible width: "COMBO 10" stays inside
    static constexpr float kFlyerClampY = 0.625f;
    static constexpr float startButtonsAlpha = 1;
    static constexpr float finishButtonAlpha = 0.1f;
    static constexpr float alphaChangingPeriod = 5;
    static constexpr float kComboFadeRate = 2;  // alpha per second: a 0.5 s fade
    static constexpr float kSparkY = 0.07f;
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kBounceGrowth = 0.3f;
    bool MissionProgressBounces() const { return partialBounceStart_ >= 0; }

    // A bolt collected (count now held, 1 to 3): it lights, with a hint of how many are missing.
    void OnTurboBonusCollected(int count);
    void SetIndicatorActive(int id, bool active, bool withAnim = false);
    void OnTurboActive(bool active);
    void OnTurboBarUpdate(float ratio);
    void OnTurboEnd() { turboBarVisible_ = false; }
    void ResetTurboIndicators();
    void OnSetAlphaOnCombo(float alpha) { comboAlpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    bool IsComboBarActive() const { return comboBarShown_; }
    // The helicopter's warning, idle for `duration` seconds; it replaces one already shown.
    void OnLiveNews(float duration);
    void DestroyLiveNewsFlyer();
    void OnLaunchTimeStoppedFlyer();
    // The start boosters the player bought: the button uses them and goes away.
    void TurboButton();
    // Coins won by a combo or a smash fly to the counter, where they are credited.
    void OnCoinsForCollision(engine::Vec3 position, int coins, bool waterfallEffect);
    // The hint of a special vehicle's power; hidden with false.
    void ActivateSpecialPowerText(bool active, TrasformType type);
    // side < 0 the left arrow, > 0 the right one, 0 the whole-screen button.
    void ActivateArrows(bool active, int side);
    void ActivateArrowBlink(bool active, int side);
    // The hint and the whole-screen button that take the tap.
    void ActivateTapToContinue(bool active) { tapToContinue_ = wholeScreenButton_ = active; }
    void DectivateTapToContinue() { ActivateTapToContinue(false); }
    void ActivateSpecialVehicleTextForTutorial(bool active);
    // The combo flying off the car at its first lane step after a draft, toward `direction`; the
    // page keeps whether it flies (its picture comes with the combo flyer's template).
    void StartPlayerComboFlyier(engine::Vec3 direction);
    void DestroyPlayerComboFlyier();
    void OnTutorialPopupShown() { DestroyPlayerComboFlyier(); }
    // The mission shown at the side, from the missions of the current tier.
    void UpdateMissionLateralPanel();
    void StartMissionPassedAnimation();
    // The advice to race against friends, for the configured time; none when that is 0.
    void ShowFBAdvise(bool logged);
    bool FBAdviseShown() const;

    const std::string& TimeText() const { return timeText_; }
    float TimeBarScale() const { return timeBarScale_; }
    bool TimeWarningShown() const { return timeWarning_; }
    const std::string& CpDistanceText() const { return cpDistanceText_; }
    float CpFill() const { return cpFill_; }
    float PointerX() const { return pointerX_; }
    bool ProgressBarFxPlaying() const { return progressBarFx_; }
    const std::string& MetersText() const { return metersText_; }

    // The pause button's signal, as the back key and the pause button release it.
    void OnBackButtonAction();
    void ActivateResumeButton(bool activate);
    // A finger held while the game was in the background no longer counts as held.
    void ForceLeftRightButtonsReleaseIfPressed();
    void onApplicationPause(bool paused) override;
    float ArrowsAlpha() const { return currentButtonsAlpha_; }
    bool ResumeButtonShown() const { return resumeButtonShown_; }

    int LitBolts() const;
    bool BoltLit(int id) const { return boltLit_[id]; }
    bool BoltAnimated(int id) const { return boltAnimated_[id]; }  // lit with its animation from the start
    const std::string& TurboFlyerText() const { return turboFlyerText_; }  // the last hint shown
    bool TurboBarVisible() const { return turboBarVisible_; }
    float TurboBarRatio() const { return turboBarRatio_; }
    float TurboFillWidth() const { return turboFillWidth_; }
    float TurboSparkX() const { return turboSparkX_; }
    float FullTurboBarWidth() const { return fullBarWidth_; }
    float ComboAlpha() const { return comboAlpha_; }
    bool MultiplierShown() const { return multiplierShown_; }
    bool BoostButtonShown() const { return BoostBtn && BoostBtn->activeSelf(); }
    int ShownCoins() const { return shownCoins_; }
    int ShownMultiplier() const { return shownMultiplier_; }
    bool ProgressBarVisible() const { return progressBarVisible_; }
    std::string_view SpecialPowerText() const { return specialPowerText_; }  // empty while hidden
    bool LeftArrowShown() const { return leftArrow_; }
    bool RightArrowShown() const { return rightArrow_; }
    bool WholeScreenButtonShown() const { return wholeScreenButton_; }
    static constexpr float kPulseRate = 0.35f;  // pulse per second of UI time
    static constexpr float kPulseMax = 0.1f;
    static constexpr float kTitleBlinkPeriod = 0.3f;
    float LeftArrowScale() const { return 1 + leftPulse_.timer; }
    float RightArrowScale() const { return 1 + rightPulse_.timer; }  // drawn mirrored
    bool TutorialTitleShown() const { return tutorialTitleShown_; }
    bool LeftArrowBlinks() const { return leftBlink_; }
    bool RightArrowBlinks() const { return rightBlink_; }
    bool TapToContinueShown() const { return tapToContinue_; }
    bool SpecialVehicleTutorialTextShown() const { return specialVehicleTutorialText_; }
    bool ComboFlyerShown() const { return comboFlyerShown_; }
    bool LiveNewsFlyerShown() const { return static_cast<bool>(liveNewsFlyerRef_); }
    bool TimeStoppedShown() const { return static_cast<bool>(timeStopped_); }
    float ComboFillWidth() const { return comboFillWidth_; }  // twice the share of the bar
    const std::string& MultiplierText() const { return multiplierText_; }
    bool WrongWayShown() const { return wrongWayShown_; }
    bool SpecialCarTextShown() const { return specialCarTextShown_; }
    const std::string& SpecialCarText() const { return specialCarText_; }
    bool MissionStatusShown() const { return missionStatus && missionStatus->activeSelf(); }
    engine::Vec3 ComboFlyerDirection() const { return comboFlyerDirection_; }

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void Signal_OnEnter();
    void HideOffRunElements();
    void Signal_OnExit();
    void UpdateArrowsButtonsAlpha();
    void SetProgressBarVisibility(bool visible) { progressBarVisible_ = visible; }
    void UpdateIngameCoinsText();
    void OnTimeSaved(int seconds);
    void OnScoreMultiplierChange(int multiplier);
    engine::GameObject& CopyOf(engine::GameObject& flyerTemplate, engine::Vec3 at);
    using FlyerCopies = std::vector<engine::Ref<engine::GameObject>>;
    // A copy of the template that has landed (inactive) flies again; a new one joins the copies
    // only when all of them are in the air, so a steady run copies nothing.
    engine::GameObject& ReusedCopyOf(engine::GameObject& flyerTemplate, FlyerCopies& copies, engine::Vec3 at);
    void OnPoliceDestroyed();
    engine::Vec3 MapToUI(engine::Vec3 world, bool clampY) const;
    using FlyerStart = void (UICoinsFlyer::*)(UICoinsFlyer::CoinsFlyerData);
    // Starts a reused copy's flyer directly: the data sent as a message would be boxed on the heap.
    static void StartFlyer(engine::GameObject& flyer, FlyerStart start, const UICoinsFlyer::CoinsFlyerData& data);
    void LaunchCoinsFlyer(const UICoinsFlyer::CoinsFlyerData& data, FlyerStart start);
    void UpdateComboBar();
    void UpdateComboFill();
    void UpdateWrongWay();
    void UpdateMissionProgress();
    void UpdateMissionBounce();
    void UpdateFBAdvise();
    void HideFBAdvise();
    void PlayAdviseClip(const char* name);
    void FindPlayer();
    void Signal_TurboButton(UIButton*) { TurboButton(); }
    void Signal_OnAllScreenReleased(UIButton*);
    void LaunchTurboFlyer(std::string_view key);
    void OnDestroyTimeStoppedFlyer();
    UISharedData* SharedData();
    engine::Routine StopProgressBarAnimation(float duration);
    void Signal_OnLeftPressed(UIButton*) { ToCar("OnLeftInputDown"); }
    void Signal_OnLeftReleased(UIButton*);
    void Signal_OnRightPressed(UIButton*) { ToCar("OnRightInputDown"); }
    void Signal_OnRightReleased(UIButton*);
    void Signal_OnPauseRelease(UIButton*);
    engine::Routine PauseGameTask();
    void Signal_OnResumeRelease(UIButton*);
    void Signal_OnTestCameraRelease(UIButton* button);
#ifndef NDEBUG
    void Signal_OnCheatRelease(UIButton*);  // debug builds only: two seconds left
#endif
    void ToCar(std::string_view message);
    void PlayClick();
    void SlowRefresh();
    void ShowMeters(int shownMetres);
    void UpdateArrowsButtonsBlink();
    void UpdateTutorialBlinking();
    static float UIDeltaTime();  // 0 while the pause popup is open

    struct Pulse {
        float timer = 0;
        int direction = 0;
        void Step(float step);
    };
    void SetText(const engine::Ref<UITextField>& field, const std::string& text);
    engine::Ref<UITextField> Field(std::string_view path);
    void FindTextFields();
    void FindPauseButtons();

    struct TextFields {
        engine::Ref<UITextField> time, meters, coins, cpDistance;
    };

    static inline UIIngamePage* instance_ = nullptr;

    engine::Ref<UISharedData> sharedData_;
    engine::Ref<UIButton> pauseButton_, resumeButton_;
    bool resumeButtonShown_ = false;
    float currentButtonsAlpha_ = startButtonsAlpha;
    std::minstd_rand random_{7};
    float startChangeAlphaTime_ = -1;
    TextFields fields_;
    float updateTimer_ = 0.1f;
    std::string timeText_;
    float timeBarScale_ = 1;
    bool timeWarning_ = false;
    std::string cpDistanceText_;
    float cpFill_ = 0;
    float pointerX_ = 0;
    bool progressBarFx_ = false;
    std::string metersText_{"0"};
    std::string coinsText_, numberText_, missionTotalText_;  // reused by the slow refresh
    bool boltLit_[turboIndicatorsNumber] = {};
    bool boltAnimated_[turboIndicatorsNumber] = {};
    std::string turboFlyerText_;
    bool turboBarVisible_ = false;
    float turboBarRatio_ = 0;
    float fullBarWidth_ = 1;  // the turbo bar background's width where the scene has one
    float turboFillWidth_ = 0;
    float turboSparkX_ = 0;
    bool comboBarShown_ = false;
    bool multiplierShown_ = false;
    bool startComboFadeOut_ = false;
    float comboAlpha_ = 0;
    int shownCoins_ = 0;
    int shownMultiplier_ = 0;
    bool progressBarVisible_ = false;
    std::string_view specialPowerText_;
    bool leftArrow_ = false, rightArrow_ = false, wholeScreenButton_ = false;
    bool leftBlink_ = false, rightBlink_ = false;
    Pulse leftPulse_, rightPulse_;
    float tutorialBlinkingTimer_ = -1;
    bool tutorialTitleShown_ = false;
    bool tapToContinue_ = false;
    bool specialVehicleTutorialText_ = false;
    bool comboFlyerShown_ = false;
    engine::Vec3 comboFlyerDirection_;
    engine::Ref<engine::GameObject> liveNewsFlyerRef_, timeStopped_, comboPlayerFlyerRef_;
    FlyerCopies coinsFlyers_, comboFlyers_, timeSavedFlyers_;
    IngamePageWidgets widgets_;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<PlayerDraft> playerDraft_;
    float comboFillWidth_ = 0;
    std::string multiplierText_;
    bool wrongWayShown_ = false;
    bool specialCarTextShown_ = false;
    std::string specialCarText_;
    std::optional<DriverMission> currentMission_;
    int oldShownPartial_ = -1;
    float partialBounceStart_ = -1;  // master time of the progress value's last bounce
    engine::Ref<UITextField> fbAdviseText_, fbAdviseText2_;
    engine::Ref<engine::render::Animation> fbAdviseAnim_;
    engine::Ref<engine::render::Animation> coinsAnim_;  // the coin icon's
    float fbAdviseTimer_ = -1;  // master time the advice showed, -1 while none shows
    float fbAdviseDuration_ = 5;
    bool fbAdviseIsEntering_ = false;
};

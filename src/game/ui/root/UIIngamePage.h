#pragma once

#include <string_view>

#include "data/TrasformType.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPage.h"

class DurvantGameplay;
class UISharedData;

// The in-run page (object "IngamePage"): turbo bolts and bar, the boost button, coins, combo,
// direction arrows and hints. Entering it starts the run's time; each frame it drives the run
// counters. What it shows is kept here as state; its sprites and texts come with the in-run screen.
class UIIngamePage : public UIPage {
public:
    using Base = UIPage;

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIIngamePage::Signal_OnEnter);
        c.message("SetProgressBarVisibility", &UIIngamePage::SetProgressBarVisibility);
        c.message("UpdateIngameCoinsText", &UIIngamePage::UpdateIngameCoinsText);
        c.message("OnTimeSaved", &UIIngamePage::OnTimeSaved);
        c.message("OnScoreMultiplierChange", &UIIngamePage::OnScoreMultiplierChange);
        c.message("OnDestroyTimeStoppedFlyer", &UIIngamePage::OnDestroyTimeStoppedFlyer);
    }

    static UIIngamePage* Instance() { return instance_; }

    engine::Ref<engine::GameObject> BoostBtn;          // scene data: the boost button
    engine::Vec3 gOffset;                              // scene data: where the run's flyers appear
    engine::Ref<engine::GameObject> liveNewsFlyer;     // the live-news flyer on screen, if any
    engine::Ref<engine::GameObject> timeStoppedFlyer;  // the time-stopped flyer on screen, if any

    void OnTurboBonusCollected(int count) { litBolts_ = count; }
    void OnTurboActive(bool active);
    void OnTurboBarUpdate(float ratio) { turboBarRatio_ = ratio; }
    void ResetTurboIndicators();
    void DestroyLiveNewsFlyer();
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
    // The combo flying off the car at its first lane step after a draft, toward `direction`.
    void StartPlayerComboFlyier(engine::Vec3 direction);
    void DestroyPlayerComboFlyier() { comboFlyerShown_ = false; }
    bool IsComboBarActive() const { return shownMultiplier_ > 0; }  // shown while the run has a combo

    int LitBolts() const { return litBolts_; }
    bool TurboBarVisible() const { return turboBarVisible_; }
    float TurboBarRatio() const { return turboBarRatio_; }
    bool BoostButtonShown() const { return BoostBtn && BoostBtn->activeSelf(); }
    int ShownCoins() const { return shownCoins_; }
    int ShownMultiplier() const { return shownMultiplier_; }
    bool ProgressBarVisible() const { return progressBarVisible_; }
    std::string_view SpecialPowerText() const { return specialPowerText_; }  // empty while hidden
    bool LeftArrowShown() const { return leftArrow_; }
    bool RightArrowShown() const { return rightArrow_; }
    bool WholeScreenButtonShown() const { return wholeScreenButton_; }
    bool LeftArrowBlinks() const { return leftBlink_; }
    bool RightArrowBlinks() const { return rightBlink_; }
    bool TapToContinueShown() const { return tapToContinue_; }
    bool SpecialVehicleTutorialTextShown() const { return specialVehicleTutorialText_; }
    bool ComboFlyerShown() const { return comboFlyerShown_; }
    engine::Vec3 ComboFlyerDirection() const { return comboFlyerDirection_; }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void Signal_OnEnter();
    void SetProgressBarVisibility(bool visible) { progressBarVisible_ = visible; }
    void UpdateIngameCoinsText();
    void OnTimeSaved(int seconds);
    void OnScoreMultiplierChange(int multiplier) { shownMultiplier_ = multiplier; }
    void OnDestroyTimeStoppedFlyer();
    UISharedData* SharedData();

    static inline UIIngamePage* instance_ = nullptr;

    engine::Ref<UISharedData> sharedData_;
    int litBolts_ = 0;
    bool turboBarVisible_ = false;
    float turboBarRatio_ = 0;
    int shownCoins_ = 0;
    int shownMultiplier_ = 0;
    bool progressBarVisible_ = false;
    std::string_view specialPowerText_;
    bool leftArrow_ = false, rightArrow_ = false, wholeScreenButton_ = false;
    bool leftBlink_ = false, rightBlink_ = false;
    bool tapToContinue_ = false;
    bool specialVehicleTutorialText_ = false;
    bool comboFlyerShown_ = false;
    engine::Vec3 comboFlyerDirection_;
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/ui/shared/DriverMission.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPage.h"

class UIButton;
class UINewMissionsPanel;
class UIRankScroller;
class UITextField;

// The end-of-run reward page (object "RewardPage"), reached when the save-me offer is declined or
// runs out. The run's coins and experience are in the profile already (DurvantRunProgress); the
// page shows them: in its first step the figures count up while the level bar and the rank
// ladder take the experience, a new best distance pulses with fireworks and the mission result
// plays; in its second step the ladder gives way to the reward bar (UIRewardBar), from which the
// player goes on. Coming back from the rankings page shows the final figures at once.
//
// Scene data below "CenterScreenAnchor/AnimAnchor": "Meters/LabelTextField",
// "Meters/ValueTextField", "Meters/BestLabelTextField", "Meters/BestValueTextField",
// "Meters/NewRecord", "Coins/LabelTextField", "Coins/ValueTextField"; the page's "fireworks".
class UIRewardPage : public UIPage {
public:
    using Base = UIPage;

    static constexpr float overTapTime = 5;  // seconds of first step before the second starts by itself
    static constexpr float animationTime = 0.25f;
    static constexpr float bestMetersDelay = 0.45f;
    static constexpr float scaleFactor = 2;
    static constexpr float kRewardDelay = 0.5f;
    static constexpr float kHiddenRecordX = -8;  // the new-record label's place while no record shows
    static constexpr std::string_view skipMissionCounterID = "skp_mss_cnt_id";

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIRewardPage::Signal_OnEnter);
        c.message("Signal_OnExit", &UIRewardPage::Signal_OnExit);
        c.message("StartNewRecordAnimation", &UIRewardPage::StartNewRecordAnimation);
        c.message("AnimationsEnded", &UIRewardPage::AnimationsEnded);
        c.message("SetRankPanelVisibility", &UIRewardPage::SetRankPanelVisibility);
        c.message("GiveMissionSkippedReward", &UIRewardPage::GiveMissionSkippedReward);
        c.message("ResetRewardDiamond", &UIRewardPage::ResetRewardDiamond);
        c.message("RefreshSpinWheelButton", &UIRewardPage::RefreshSpinWheelButton);
        c.message("OnBackButtonAction", &UIRewardPage::OnBackButtonAction);
        c.message("OnSpacePressed", &UIRewardPage::OnSpacePressed);
        c.message("OnPlatformsPopupClosed", &UIRewardPage::OnPlatformsPopupClosed);
        c.message("Signal_OnFBLoginRelease", &UIRewardPage::Signal_OnFBLoginRelease);
        c.message("Signal_SendFBMessage", &UIRewardPage::Signal_SendFBMessage);
        c.message("Signal_OnSubmitScoreRelease", &UIRewardPage::Signal_OnSubmitScoreRelease);
        c.message("Signal_OnTakeRewardMetersRelease", &UIRewardPage::Signal_OnTakeRewardMetersRelease);
        c.message("Signal_OnTakeRewardCoinsRelease", &UIRewardPage::Signal_OnTakeRewardCoinsRelease);
    }

    // What the mission-skip popup is set up with: step 1 without a price, or step 2 with its price
    // in diamonds.
    struct SkipMissionOffer {
        int step = 1;
        int price = -1;
    };

    static inline bool firstStep = true;        // the page is in its first step
    static inline bool alreadyEntered = false;  // this visit has had its first entry
    static inline int skipMissionCounter = -1;  // failed runs counted for the mission-skip offer

    // Scene data.
    engine::Ref<engine::GameObject> bottomBar;  // the UI root's "RewarBottomBar"
    engine::Ref<engine::GameObject> SubmitScoreButton, FBIcon, FBIconGhost;
    engine::Ref<UIButton> shareButton;
    engine::Ref<UINewMissionsPanel> missionRewardPanel;  // none while the page has no mission panel
    engine::Ref<UIRankScroller> rankPanel;

    bool HasBeenBestScore() const { return hasBeenBestScore; }
    int RunDistance() const { return distance; }
    int RunCoins() const { return coins; }
    int RunExperience() const { return experience; }
    bool WillRankUp() const { return willBeRankUp; }
    void SetWillRankUp(bool rankUp) { willBeRankUp = rankUp; }

    // The skip popup's step-1 confirm: the first step ends here.
    void StopSwitchPanel();
    // The UI root's continue step: the record animations stop.
    void StopAllAnimations();
    void UpdateMissionPanel(bool playAnimation);
    void UpdateMissionPanelForcePassed();
    // The weekly challenges' hook: it shows nothing.
    void UpdateWeeklyChallenges(int sessionMeters, int sessionCoins);
    void ShowLoadingPopup();
    void HideLoadingPopup();

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void AskForInterstitial();
    void Signal_OnEnter();
    void Signal_OnExit();
    void StartNewRecordAnimation();
    void AnimationsEnded();
    void SetRankPanelVisibility();
    void GiveMissionSkippedReward() { UpdateMissionPanel(true); }
    void ResetRewardDiamond();
    void RefreshSpinWheelButton();
    void OnBackButtonAction();
    void OnSpacePressed();
    void OnPlatformsPopupClosed() {}
    void Signal_OnFBLoginRelease(UIButton* button);
    void Signal_SendFBMessage(UIButton* button);
    void Signal_OnSubmitScoreRelease(UIButton* button);
    void Signal_OnTakeRewardMetersRelease(UIButton*) {}
    void Signal_OnTakeRewardCoinsRelease(UIButton*) {}
    void SuccessCallback(bool success);

    void FindReferences();
    void WriteLabels();
    void ReadRun();
    void ShowFiguresAtOnce();
    void PrepareFirstEntry();
    void ShowCommonElements();
    void SkipOffer();
    void PostDistance() const;
    void PlayBestDistancePulse(engine::GameObject* label, engine::GameObject* figure);
    engine::Routine RewardRoutine(int experienceForMeters, int coinsToShow);
    engine::Routine NewRecordPartTwo(float delay);
    engine::Routine BestFigure(float delay);
    engine::Routine HideRankPanel();
    UITextField* Field(std::string_view path) const;
    engine::GameObject* Figure(std::string_view path) const;

    engine::Ref<UITextField> m_pCurrentMetersText, m_pBestMetersText, m_pBestMetersLabel;
    engine::Ref<engine::GameObject> newRecord;
    float newRecordInitX = 0;
    bool hasBeenBestScore = false;
    bool willBeRankUp = false;
    bool waitForNoPopups = false;
    bool showFireworks = false;
    int backupScrollerInputLayer = 0;
    std::optional<DriverMission> tierMission;
    int distance = 0;
    int coins = 0;
    int experience = 0;  // the run's experience for its distance
};

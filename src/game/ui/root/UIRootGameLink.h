#pragma once

#include "game/ui/shared/PageTransitionsLink.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/UIRootLink.h"
#include "ui/framework/UIGameLink.h"

// What the UI toolkit's widgets ask of the game, answered by the run controller, the run counters
// on the UI root and the page transitions. The UI root installs it while it lives.
class UIRootGameLink : public UIGameLink {
public:
    void AddCoinsCollected(int coins) override;
    void AddScore(int score) override;
    bool ButtonsCantWork() const override;
};

// The shared widgets' way to the UI root; installed by the UI root while it lives.
class UIRootWidgetsLink : public UIRootLink {
public:
    std::string LastPageShown() const override;
    void SetLastPageShown(std::string_view page) override;
    void SetLastPageVisited(std::string_view page) override;
    std::string LastPageBeforePopup() const override;
    void SetLastPageBeforePopup(std::string_view page) override;
    std::string FormatTextNumber(int number) const override;
    void UpdateExperienceBarAnimated(float delay, int experienceGained, float speed) override;
    void UpdateAvatarPicture() override;
    void SetupWheelButtonBounce(engine::GameObject& button) override;
    void ShowFBLoginSequence(std::function<void(bool)> successCallback) override;
    void HideLoadingPopup() override;
    void ShowDailyBonusPopup() override;
    void OpenHelpPopup() override;
};

// The shared widgets' way to the page transitions and the enter/exit animations.
class UIRootTransitionsLink : public PageTransitionsLink {
public:
    void OnPageExiting(std::string_view current, std::string_view next) override;
    void OnPageChanged(std::string_view next, std::string_view old) override;
    bool ButtonsCantWork() const override;
    bool IsInTransition() const override;
    void OpenPopup(std::string_view popup) override;
    int ActiveAnimationsCounter() const override;
};

// The fuel as the fuel manager keeps it, the missions as the single-run missions keep them (none
// before they are built) and their "new" badges as the daily bonus manager keeps them.
class UIRootProgressionLink : public ProgressionUILink {
public:
    int Fuel() const override;
    bool IsFuelFreezeActive() const override;
    double FuelFreezeSecondsLeft() const override;
    float RemainingFuelTimerNextSlot() const override;
    std::vector<DriverMission> ActiveMissions() const override;
    std::optional<DriverMission> CurrentTierMission() const override;
    bool CurrentTierMissionProgress(std::string_view id, float& counter, bool& done) const override;
    void SetRewardTaken(const DriverMission& mission) override;
    void EvaluateMissionPassed(const DriverMission& mission) override;
    bool NewsBadgesActive() const override;
    void ClearMissionNews() override;
    void OnSwapAnimationFinished() override;
};

#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIPage.h"

class UIButton;
class UITextField;

// The end-of-run reward page (object "RewardPage"), reached when the save-me offer is declined or
// runs out. It shows the run's distance and coins and the location's best distance, keeps the
// run's score as the location's best score when higher, and credits the coins to the profile
// (through the UI root's reward flyers when they exist, else at once) and saves it. The reward
// bar's Play, or the back key, continues to the start page.
//
// Scene data below "CenterScreenAnchor/AnimAnchor": "Meters/ValueTextField",
// "Meters/BestValueTextField", "Meters/NewRecord" and "Coins/ValueTextField".
class UIRewardPage : public UIPage {
public:
    using Base = UIPage;

    static void describe(auto& c) {
        c.message("Signal_OnContinue", &UIRewardPage::Signal_OnContinue);
        c.message("OnBackButtonAction", &UIRewardPage::OnBackButtonAction);
        c.routine("ContinueToStartPage", &UIRewardPage::ContinueToStartPage);
    }

    static inline bool firstStep = true;        // the page is in its first step
    static inline bool alreadyEntered = false;  // this visit has had its first entry

    engine::Ref<engine::GameObject> bottomBar;  // the UI root's "RewarBottomBar", handed over by the transitions

    bool HasBeenBestScore() const { return hasBeenBestScore; }
    int RunDistance() const { return distance; }
    int RunCoins() const { return coins; }

    // Stops the page's own routines and tweens.
    void StopAllAnimations();

    void onEnable() override;

private:
    void Signal_OnContinue(UIButton* button);
    void OnBackButtonAction();
    engine::Routine ContinueToStartPage();

    void ShowResults();
    void CreditCoins();
    void BindContinueButton();
    void SetText(std::string_view path, const std::string& text);

    bool hasBeenBestScore = false;
    int distance = 0;
    int coins = 0;
    bool leaving = false;
};

#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

// The pause popup (object "PausePopup"), pushed over the in-run page by its pause button, the back
// key and the application's pause, which also put the run in the state Paused. It dims the screen
// behind "PAUSED" and offers resume (also the back key), restart and quit to the garage, with the
// current mission below; while the tutorial runs it shows its second layout instead.
//
// Scene data below the popup's "content": the text field "tfTitle", the layouts "Layout1" (with
// the mission panel "MissionPanelPopup") and "Layout2", and the buttons "ResumeButton",
// "ReplayButton", "CloseButton" (quit) and "HelpButton".
class UIPausePopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIPausePopup::Signal_OnShow);
        c.message("Signal_OnResumeRelease", &UIPausePopup::Signal_OnResumeRelease);
        c.message("Signal_OnRestartRelease", &UIPausePopup::Signal_OnRestartRelease);
        c.message("Signal_OnQuitRelease", &UIPausePopup::Signal_OnQuitRelease);
        c.message("Signal_OnHelpRelease", &UIPausePopup::Signal_OnHelpRelease);
        c.message("OnBackButtonAction", &UIPausePopup::OnBackButtonAction);
        c.reference(&UIPausePopup::closeButton);
        c.reference(&UIPausePopup::replayButton);
        c.reference(&UIPausePopup::resumeButton);
        c.reference(&UIPausePopup::helpButton);
        c.reference(&UIPausePopup::layout1);
        c.reference(&UIPausePopup::layout2);
    }

    // Scene data.
    engine::Ref<engine::GameObject> closeButton, replayButton, resumeButton, helpButton;
    engine::Ref<engine::GameObject> layout1, layout2;  // normal and tutorial layouts
    float buttonsHeight = -0.9386783f;                 // the buttons' local height, normal layout
    float tutorialButtonsHeight = 0;                   // and while the tutorial runs

    engine::GameObject* MissionPanel() const { return missionPanel.get(); }

    void awake() override;
    void onEnable() override;  // asks the ad controller for an interstitial
    void ShowInterstitial();

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnResumeRelease(UIButton* button);
    void Signal_OnRestartRelease(UIButton* button);
    void Signal_OnQuitRelease(UIButton* button);
    void Signal_OnHelpRelease(UIButton* button);
    void OnBackButtonAction();
    void Bind(const engine::Ref<engine::GameObject>& button, const char* method);
    void ShowTitle();
    void PlaceButtons(bool tutorial);
    void PlayClick();
    // Both ways out of the run end the mission session and the tutorial's slow motion first.
    void EndRunSession();

    engine::Ref<engine::GameObject> missionPanel;
};

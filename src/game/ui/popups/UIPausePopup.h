#pragma once

#include "ui/framework/UIPopup.h"

class UIButton;

// The pause popup (object "PausePopup"), pushed over the in-run page by its pause button, the back
// key and the application's pause, which also put the run in the state Paused. It dims the screen
// behind "PAUSED"; its resume button, or the back key, takes the run up again.
//
// Scene data below the popup's "content": the text field "tfTitle" and the button "ResumeButton".
class UIPausePopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIPausePopup::Signal_OnShow);
        c.message("Signal_OnResumeRelease", &UIPausePopup::Signal_OnResumeRelease);
        c.message("OnBackButtonAction", &UIPausePopup::OnBackButtonAction);
    }

    void awake() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnResumeRelease(UIButton* button);
    void OnBackButtonAction();
    UIButton* ResumeButton();
};

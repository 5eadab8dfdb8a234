#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

// What the advice popups share: a cancel button that closes once per showing, a single OK that
// also ends the fireworks and lets the experience bar go on, the tutorial's OK, the help button,
// and the back key's choice among "BlockButton", "content/CancelButton" and "content/OkButton".
// Each advice fills its own texts when it is enabled.
class UIAdvicePopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr int kFireworks = 25;

    static void describe(auto& c) {
        c.message("StartFireworks", &UIAdvicePopup::StartFireworks);
        c.message("Signal_OnCancelRelease", &UIAdvicePopup::Signal_OnCancelRelease);
        c.message("Signal_OnOkSingleButtonRelease", &UIAdvicePopup::Signal_OnOkSingleButtonRelease);
        c.message("Signal_OnOkTutorialButtonRelease", &UIAdvicePopup::Signal_OnOkTutorialButtonRelease);
        c.message("Signal_OnHelpButtonRelease", &UIAdvicePopup::Signal_OnHelpButtonRelease);
        c.message("OnBackButtonAction", &UIAdvicePopup::OnBackButtonAction);
    }

    bool Closed() const { return closed; }

    void onEnable() override;

protected:
    virtual void ShowTexts() = 0;

private:
    void StartFireworks();
    void Signal_OnCancelRelease(UIButton* button);
    void Signal_OnOkSingleButtonRelease(UIButton* button);
    void Signal_OnOkTutorialButtonRelease(UIButton* button);
    void Signal_OnHelpButtonRelease(UIButton* button);
    void OnBackButtonAction();

    bool closed = false;
};

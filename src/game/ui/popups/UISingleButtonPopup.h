#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UITextField;

// The simple notices ("SingleButtonPopup", the warning "SinglePopup", "HelpPopup" ...): a text
// set by the opener, an OK and maybe a cancel button. Which handler each popup's buttons reach is
// its scene data; the back key presses cancel, else OK.
class UISingleButtonPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr int kFireworks = 25;

    static void describe(auto& c) {
        c.message("StartFireworks", &UISingleButtonPopup::StartFireworks);
        c.message("Signal_OnOkSingleButtonRelease", &UISingleButtonPopup::Signal_OnOkSingleButtonRelease);
        c.message("Signal_OnCancelRelease", &UISingleButtonPopup::Signal_OnCancelRelease);
        c.message("Signal_OnOkTutorialButtonRelease", &UISingleButtonPopup::Signal_OnOkTutorialButtonRelease);
        c.message("Signal_OnHelpButtonRelease", &UISingleButtonPopup::Signal_OnHelpButtonRelease);
        c.message("OnBackButtonAction", &UISingleButtonPopup::OnBackButtonAction);
        c.reference(&UISingleButtonPopup::tfOk);
    }

    // Scene data.
    engine::Ref<UITextField> tfOk;
    bool goToRewardPageFlag = false;  // its OK leads on to the reward page (cleared after use)

    void StartFireworks();
    void Signal_OnOkSingleButtonRelease(UIButton* button);
    void Signal_OnCancelRelease(UIButton* button);
    void Signal_OnOkTutorialButtonRelease(UIButton* button);
    void Signal_OnHelpButtonRelease(UIButton* button);
    void OnBackButtonAction();

    void onEnable() override;
};

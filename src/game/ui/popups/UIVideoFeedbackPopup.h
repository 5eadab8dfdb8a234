#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// Free coins for watching a rewarded video: a watch button and a later button, or a single OK.
// The coins shown are the configured coins per video.
class UIVideoFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr int kFireworks = 18;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIVideoFeedbackPopup::Signal_OnShow);
        c.message("Signal_OnCancelRelease", &UIVideoFeedbackPopup::Signal_OnCancelRelease);
        c.message("Signal_OnOkRelease", &UIVideoFeedbackPopup::Signal_OnOkRelease);
        c.message("Signal_OnWatchNowRelease", &UIVideoFeedbackPopup::Signal_OnWatchNowRelease);
        c.message("OnBackButtonAction", &UIVideoFeedbackPopup::OnBackButtonAction);
        c.reference(&UIVideoFeedbackPopup::tfOk);
        c.reference(&UIVideoFeedbackPopup::tfWatch);
        c.reference(&UIVideoFeedbackPopup::tfCancel);
        c.reference(&UIVideoFeedbackPopup::tfTitle);
        c.reference(&UIVideoFeedbackPopup::tfDescr);
        c.reference(&UIVideoFeedbackPopup::tfCoinsAmount);
        c.reference(&UIVideoFeedbackPopup::cancelButton);
        c.reference(&UIVideoFeedbackPopup::watchButton);
        c.reference(&UIVideoFeedbackPopup::okButton);
    }

    // Scene data; any may be absent.
    engine::Ref<UITextField> tfOk, tfWatch, tfCancel, tfTitle, tfDescr, tfCoinsAmount;
    engine::Ref<UIButton> cancelButton, watchButton, okButton;

    // One button shows the OK alone; more show cancel and watch.
    void SetupPopup(int buttons, std::string_view title, std::string_view description);

    void awake() override;
    void onEnable() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnCancelRelease(UIButton* button);
    void Signal_OnOkRelease(UIButton*) {}
    void Signal_OnWatchNowRelease(UIButton* button);
    void OnBackButtonAction();
};

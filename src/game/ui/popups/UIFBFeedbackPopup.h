#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The thank-you popup (object "FBFeedbackPopup") once the day's invites reach the maximum: it
// thanks the player and says when to come back. Collect closes it once.
class UIFBFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIFBFeedbackPopup::Signal_OnShow);
        c.message("Signal_OnCollectRelease", &UIFBFeedbackPopup::Signal_OnCollectRelease);
        c.message("OnBackButtonAction", &UIFBFeedbackPopup::OnBackButtonAction);
        c.reference(&UIFBFeedbackPopup::friendNameText);
        c.reference(&UIFBFeedbackPopup::rewardText);
        c.reference(&UIFBFeedbackPopup::okButtonText);
    }

    // Scene data.
    engine::Ref<UITextField> friendNameText, rewardText, okButtonText;

    bool Pressed() const { return pressed; }

    void awake() override;
    void onEnable() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnCollectRelease(UIButton* button);
    void OnBackButtonAction();

    bool pressed = false;
};

#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// "WheelFeedbackPopup": what the wheel gave, with collect and share buttons. The wheel popup fills
// the prize and hooks its own collect handler onto "content/CollectButton", which pays the prize;
// the back key collects as the button does.
class UIWheelFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIWheelFeedbackPopup::Signal_OnShow);
        c.message("Signal_OnOkRelease", &UIWheelFeedbackPopup::Signal_OnOkRelease);
        c.message("Signal_OnShareRelease", &UIWheelFeedbackPopup::Signal_OnShareRelease);
        c.message("OnBackButtonAction", &UIWheelFeedbackPopup::OnBackButtonAction);
    }

    // Scene data.
    engine::Ref<engine::GameObject> icon;
    engine::Ref<UITextField> numText, greatText, youWinText, collectButtonText, shareButtonText;
    engine::Ref<engine::GameObject> FBIcon, FBIconGhost;

    void SetText(const std::string& titleText, const std::string& descrText);
    // The icon takes the look of the slice's shown prize icon.
    void ShowPrize(const engine::GameObject* slice);
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnOkRelease(UIButton* button);
    void Signal_OnShareRelease(UIButton* button);
    void SuccessCallback(bool success);
    void SendFBMessage();
    void OnBackButtonAction();
    bool ShareDone() const { return shared; }

    void awake() override;

private:
    void SharePosted();

    engine::Ref<UIButton> shareButton;
    bool shared = false;
};

#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

// A purchase's progress and result: a text, a purchase icon turning at 150 degrees per second of
// game time, and an OK button that shows only when asked for (and placed away from y 0).
class UIInAppFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr float kDegreesPerSecond = 150;

    static void describe(auto& c) {
        c.message("Signal_OkButtonRelease", &UIInAppFeedbackPopup::Signal_OkButtonRelease);
        c.message("OnBackButtonAction", &UIInAppFeedbackPopup::OnBackButtonAction);
        c.message("SetText", &UIInAppFeedbackPopup::SetText);
    }

    // Writes the text into the child "popupTextField".
    void SetText(const std::string& text);
    void ShowOkButton() { hideOkButton = false; }
    void HideOkButton() { hideOkButton = true; }
    void ShowPurchaseIcon();
    void HidePurchaseIcon();
    float Rotation() const { return zRotation; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void Signal_OkButtonRelease(UIButton* button);
    void OnBackButtonAction();

    engine::Ref<engine::GameObject> purchaseAnimObj;  // the child "icon_purchase"
    engine::Ref<UIButton> okButton;                   // the child "OkButton"
    float zRotation = 0;
    bool hideOkButton = true;
};

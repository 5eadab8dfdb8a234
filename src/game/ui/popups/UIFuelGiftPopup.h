#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UITextField;

// "FuelGiftPopup": the one-time gift of fuel the first time the tank runs dry. Its OK (and the
// back key, which presses it) gives the gift once and closes the popup.
class UIFuelGiftPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr int kFireworks = 25;

    static void describe(auto& c) {
        c.message("StartFireworks", &UIFuelGiftPopup::StartFireworks);
        c.message("Signal_OnOkSingleButtonRelease", &UIFuelGiftPopup::Signal_OnOkSingleButtonRelease);
        c.message("OnBackButtonAction", &UIFuelGiftPopup::OnBackButtonAction);
        c.reference(&UIFuelGiftPopup::title);
        c.reference(&UIFuelGiftPopup::description);
    }

    // Scene data.
    engine::Ref<UITextField> title, description;

    void StartFireworks();
    void Signal_OnOkSingleButtonRelease(UIButton* button);
    void OnBackButtonAction();

    void onEnable() override;
};

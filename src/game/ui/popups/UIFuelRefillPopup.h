#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UITextField;

// "FuelRefillPopup": the tank is empty. One free fuel unit for a rewarded video, or the fuel tab
// of the currency shop; a tap outside or the back key closes it.
class UIFuelRefillPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnWatchVideoRelease", &UIFuelRefillPopup::Signal_OnWatchVideoRelease);
        c.message("Signal_OnGoToShopRelease", &UIFuelRefillPopup::Signal_OnGoToShopRelease);
        c.message("Signal_OnTapOutside", &UIFuelRefillPopup::Signal_OnTapOutside);
        c.message("OnBackButtonAction", &UIFuelRefillPopup::OnBackButtonAction);
        c.reference(&UIFuelRefillPopup::title);
        c.reference(&UIFuelRefillPopup::description1);
        c.reference(&UIFuelRefillPopup::description2);
        c.reference(&UIFuelRefillPopup::description3);
        c.reference(&UIFuelRefillPopup::buttonText);
    }

    // Scene data.
    engine::Ref<UITextField> title, description1, description2, description3, buttonText;

    void Signal_OnWatchVideoRelease(UIButton* button);
    void Signal_OnGoToShopRelease(UIButton* button);
    void Signal_OnTapOutside(UIButton* button);
    void OnBackButtonAction();

    void onEnable() override;

private:
    // Run by the UI root: this popup leaves the stack on the way.
    static engine::Routine GoToShop();
};

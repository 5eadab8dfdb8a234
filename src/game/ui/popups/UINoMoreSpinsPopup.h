#pragma once

#include "ui/framework/UIPopup.h"

class UIButton;

// "NoMoreSpinsPopup": the wheel opens it when no spin is left (and writes its texts); it sells
// the configured extra spins for diamonds, or leads to the diamonds tab of the currency shop.
class UINoMoreSpinsPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnBuyExtraSpinRelease", &UINoMoreSpinsPopup::Signal_OnBuyExtraSpinRelease);
        c.message("Signal_OnCancelRelease", &UINoMoreSpinsPopup::Signal_OnCancelRelease);
        c.message("OnBackButtonAction", &UINoMoreSpinsPopup::OnBackButtonAction);
    }

    void Signal_OnBuyExtraSpinRelease(UIButton* button);
    void Signal_OnCancelRelease(UIButton* button);
    void OnBackButtonAction();
};

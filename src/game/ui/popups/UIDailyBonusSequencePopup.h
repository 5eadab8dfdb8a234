#pragma once

#include "data/EconomyRecords.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UIDailyBonusPopup;
class UITextField;
namespace engine::render {
class SpriteRenderer;
}

// The lost-streak popup ("DailyBonusSequencePopup"): a day was missed. The player buys the streak
// back for diamonds or gives it up; either way the calendar follows. Too few diamonds open the
// currency shop on the diamonds tab over it.
class UIDailyBonusSequencePopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIDailyBonusSequencePopup::Signal_OnEnter);
        c.message("Signal_OnOkButtonRelease", &UIDailyBonusSequencePopup::Signal_OnOkButtonRelease);
        c.message("Signal_OnBuyButtonRelease", &UIDailyBonusSequencePopup::Signal_OnBuyButtonRelease);
        c.message("OnBackButtonAction", &UIDailyBonusSequencePopup::OnBackButtonAction);
    }

    // Scene data.
    engine::Ref<UITextField> titleText, descriptionText, saveText, daysLeftPrefixText, daysLeftText, daysLeftPostfixText;
    engine::Ref<UIButton> skipButton, buyButton;
    engine::Ref<engine::render::SpriteRenderer> icon;
    CurrencyType currency = CurrencyType::SecondCurrency;

    int Cost() const { return buyStreakBonusCost; }

    void Signal_OnEnter(UIPopup* popup);
    void Signal_OnOkButtonRelease(UIButton* button);
    void Signal_OnBuyButtonRelease(UIButton* button);
    void OnBackButtonAction();

    void awake() override;

private:
    void OpenCalendar();

    int buyStreakBonusCost = 0;
    engine::Ref<UIDailyBonusPopup> dailyBonusPopup;
};

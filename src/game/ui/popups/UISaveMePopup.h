#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/EconomyRecords.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;

// The save-me popup (object "SaveMePopup"), pushed when the time of a run has run out. It offers
// one way to go on (a helping hand near a checkpoint, the third bolt when two are collected, else
// extra time) for coins on the first save-me of a run and diamonds after; a countdown bar runs
// meanwhile. Buying resumes the run through the run controller; skipping through the bar, or the
// bar running out, ends the run and goes to the reward page.
//
// Scene data below the popup's "content": "Time/Bar/bar_orange_bg" (the bar, scaled on x), the
// offer pictures "hand", "turbo" and "crono", the text fields "OfferTitle" and "tfSecs", and the
// buttons "BuyButton" (its "TextField" shows the price, "coinsIcon" or "diamondIcon" the currency)
// and "SkipButton".
class UISaveMePopup : public UIPopup {
public:
    using Base = UIPopup;
    using SaveMeButtonType = ::SaveMeButtonType;

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UISaveMePopup::Signal_OnShow);
        c.message("Signal_OnGoToOffgame", &UISaveMePopup::Signal_OnGoToOffgame);
        c.message("Signal_OnBuySaveMe", &UISaveMePopup::Signal_OnBuySaveMe);
        c.message("OnBackButtonAction", &UISaveMePopup::OnBackButtonAction);
    }

    static constexpr float kSkipShare = 0.25f;  // one skip takes this share of the countdown

    std::array<int, 3> coinsValues{300, 500, 700};  // coin price by offer type
    std::array<int, 3> secondsValues{10, 5, 5};     // seconds granted by offer type
    std::vector<float> costs;                       // diamond prices of the later save-mes of a run
    int counter = 0;                                // index into costs of the next diamond price
    float duration = 5;                             // seconds of the countdown

    SaveMeButtonType ShownOffer() const { return offer_; }
    int Price() const { return price_; }
    CurrencyType Currency() const { return currency_; }
    float TimeRemaining() const { return timer_; }
    int CurrentSaveMeCost() const;

    // A press of the skip button: a quarter of the countdown, or the end of the run once less
    // than a quarter is left.
    void SkipPopup();
    // Pays the offer (unless waived) and resumes the run; false when the player cannot afford it.
    bool DoSaveMe(bool avoidPaying);

    void awake() override;
    void update() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnGoToOffgame(UIButton* button);
    void Signal_OnBuySaveMe(UIButton* button);
    void OnBackButtonAction();

    void ReadConfiguration();
    SaveMeButtonType ChooseOffer() const;
    void ShowOffer();
    void SetBar(float share);
    void EndRun();
    void ClickSound();
    void FinalCamera();
    void SetText(std::string_view path, const std::string& text);
    void BindButton(std::string_view path, std::string_view method);

    SaveMeButtonType offer_ = SaveMeButtonType::Time;
    int price_ = 0;
    CurrencyType currency_ = CurrencyType::FirstCurrency;
    float timer_ = -1;
    engine::Ref<engine::GameObject> timeBar_;
};

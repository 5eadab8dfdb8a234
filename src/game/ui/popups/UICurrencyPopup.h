#pragma once

#include "data/EconomyRecords.h"
#include "ui/framework/UIPopup.h"

// The currency shop (object "CurrencyPopup"). So far the tab it opens on and its quiet close;
// the shop's items and purchases come with the popups.
class UICurrencyPopup : public UIPopup {
public:
    using Base = UIPopup;

    // One type with the currency bar's: a message carrying the other would not be heard.
    using ShopPopupTypes = ::ShopPopupTypes;

    static void describe(auto& c) {
        c.message("Initialize", &UICurrencyPopup::Initialize);
        c.message("OnExitCurrencyPopup", &UICurrencyPopup::OnExitCurrencyPopup);
    }

    // The popup opened because coins were missing.
    static inline bool isFromNotEnoughCoins = false;

    ShopPopupTypes Tab() const { return tab_; }

    void Initialize(ShopPopupTypes tab) { tab_ = tab; }
    // Pops the popup without resuming the game clock, then tells the UI "OnCurrencyPopupClosed".
    void OnExitCurrencyPopup();

private:
    ShopPopupTypes tab_ = ShopPopupTypes::None;
};

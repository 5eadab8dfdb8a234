#pragma once

#include <cstdint>

#include "ui/framework/UIPopup.h"

// The currency shop (object "CurrencyPopup"). So far the tab it opens on and its quiet close;
// the shop's items and purchases come with the popups.
class UICurrencyPopup : public UIPopup {
public:
    using Base = UIPopup;

    enum class ShopPopupTypes : std::int32_t { None = -1, Money = 0, Diamonds = 1, Fuel = 2, FuelFreeze = 3 };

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

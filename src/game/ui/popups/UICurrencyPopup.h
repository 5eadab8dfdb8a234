#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/EconomyRecords.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UICurrencyShopItem;

// The currency shop (object "CurrencyPopup"): six offer rows on one of three tabs. Coins are
// bought with diamonds, diamonds with real money through the store's packs (the store pays them
// once it has verified the purchase), fuel units and, on the fuel tab's sixth row, a fuel freeze
// with diamonds. Its opener pushes it and sends "Initialize" with the tab; each enable shows the
// last tab again with fresh prices and freeze state.
class UICurrencyPopup : public UIPopup {
public:
    using Base = UIPopup;
    using ShopPopupTypes = ::ShopPopupTypes;
    using ShopOffers = ::ShopOffers;

    static constexpr int kRows = 6;
    static constexpr std::string_view kFreezeRow = "ShopItem6";

    static void describe(auto& c) {
        c.message("Initialize", &UICurrencyPopup::Initialize);
        c.message("OnExitCurrencyPopup", &UICurrencyPopup::OnExitCurrencyPopup);
        c.message("Signal_OnAddCurrencyRelease", &UICurrencyPopup::Signal_OnAddCurrencyRelease);
        c.message("Signal_OnCloseRelease", &UICurrencyPopup::Signal_OnCloseRelease);
    }

    // The popup opened because coins were missing.
    static inline bool isFromNotEnoughCoins = false;

    // Scene data.
    std::array<engine::Ref<engine::GameObject>, 2> freeMoneyIcons;

    // Per tab and row: quantity and price, the configuration's packs largest first.
    std::array<int, kRows> tempMoneyQuantity{10000, 5000, 3000, 2000, 1000, 500};
    std::array<float, kRows> tempMoneyPrice{16, 15, 10, 5, 2, 1};
    std::array<int, kRows> tempDiamondsQuantity{200, 150, 100, 50, 40, 30};
    std::array<float, kRows> tempDiamondsPrice{101, 30.99f, 15.99f, 8.99f, 1.99f, 1.9f};
    std::array<int, kRows> tempFuelQuantity{700, 250, 150, 50, 20, 10};
    std::array<float, kRows> tempFuelPrice{100, 30, 16, 9, 3, 1};

    ShopPopupTypes Tab() const { return currentPopupType; }
    ShopPopupTypes LastTab() const { return lastPopupType; }
    int LastMoneyRow() const { return tempMoneyIndex; }
    int LastDiamondsRow() const { return tempDiamondsIndex; }
    UICurrencyShopItem* Row(int index) const;

    void Initialize(ShopPopupTypes tab);
    void Signal_OnAddCurrencyRelease(UIButton* button);
    // The panel's close button leaves the shop the way the home button does.
    void Signal_OnCloseRelease(UIButton* button);
    // Pops the popup (letting go of the pause it holds, if any), then tells the UI
    // "OnCurrencyPopupClosed".
    void OnExitCurrencyPopup();
    // "you_bought" and the text in the "SingleButtonPopup" over the shop.
    void ShowFeedbackPopup(const std::string& text);

    void awake() override;
    void onEnable() override;

private:
    void ReadShopData();
    void BuyFreeze(UICurrencyShopItem& row, int index);
    void BuyCoins(int index);
    void BuyDiamonds(int index);
    void BuyFuel(int index);
    // Pays the truncated price in diamonds and stores the profile; false (and the diamonds warning)
    // when the player has too few.
    bool PayDiamonds(float price);

    std::array<engine::Ref<UICurrencyShopItem>, kRows> items;
    ShopPopupTypes currentPopupType = ShopPopupTypes::None;
    ShopPopupTypes lastPopupType = ShopPopupTypes::None;
    int tempMoneyIndex = -1;
    int tempDiamondsIndex = -1;
};

#pragma once

#include <array>
#include <string>

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;
class UIManager;
class UITextField;

// The currency bar "CurrencyBar": coins, diamonds, and fuel as a row of unit elements with an
// overflow count such as "+2", the time to the next unit and the fuel-freeze display with its own
// timer. Its three buttons open the currency popup on the matching tab.
class UICurrencyBarItem : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnShowBar", &UICurrencyBarItem::OnShowBar);
        c.message("SetFuelVisibility", &UICurrencyBarItem::SetFuelVisibility);
        c.message("SetFuelValue", &UICurrencyBarItem::SetFuelValue);
        c.message("Signal_OnCoinsReleased", &UICurrencyBarItem::Signal_OnCoinsReleased);
        c.message("Signal_OnDiamondsReleased", &UICurrencyBarItem::Signal_OnDiamondsReleased);
        c.message("Signal_OnFuelReleased", &UICurrencyBarItem::Signal_OnFuelReleased);
    }

    // Scene data.
    engine::Ref<engine::GameObject> LinksBarItem;
    engine::Ref<engine::GameObject> saveFuelTimer;  // carries the freeze timer's text
    engine::Ref<engine::GameObject> normalBar, freezeBar;
    engine::Ref<engine::GameObject> barElementPrefab;  // one unit with the children "empty" and "full"
    std::array<engine::Ref<engine::GameObject>, 2> fuelsIcons, fuelsFreezeIcons;
    float totalBarWidth = 65;
    float intraElementsSpace = 1;
    float elementWidth = 10;

    void OnShowBar();
    void RefreshTimeData();
    void UpdateFuelText();
    void SetFuelVisibility(bool visible);
    void CreateFuelBar();
    void SetFuelValue();
    void UpdateTotalCoinsValue();
    void Signal_OnCoinsReleased(UIButton* button);
    void Signal_OnDiamondsReleased(UIButton* button);
    void Signal_OnFuelReleased(UIButton* button);
    // Opens the currency popup on a tab with the page transitions; the UI root may run it as its own
    // routine, so it keeps nothing of the bar.
    static engine::Routine GoToNextPage(std::string nextPage, ShopPopupTypes popupType);

    int FuelBarElementsNum() const { return fuelBarElementsNum; }
    float ElementScaleX() const { return elementScaleX; }

    void awake() override;
    void update() override { RefreshTimeData(); }

private:
    void ShowFreezeDisplay(bool freeze);
    void OpenCurrencyPopup(ShopPopupTypes tab);

    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::GameObject> fuelBar;
    engine::Ref<UITextField> tfFuelTime, tfFuelValue;
    int fuelBarElementsNum = 3;
    bool fuelSaverActive = false, prevSaverActive = false;
    float elementScaleX = 1;
};

#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UIShopItem;

// A grid of the boosters, each with its quantity and price, and a Play button that starts the run.
// The grid is built from the item template the first time the popup is enabled: at most four
// columns, numItems / 4 rows, item i showing booster type i.
class UIInAppPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnPlayPressed", &UIInAppPopup::Signal_OnPlayPressed);
        c.reference(&UIInAppPopup::itemTemplate);
    }

    // Scene data: an object with a UIShopItem and the children "Background_normal" (a nine-slice
    // whose size makes the grid's cell), "Background_active", "Badge/BadgeTextfield",
    // "Price/PriceTextField", "Price/Currency/coin" and "Price/Currency/diamond".
    engine::Ref<UIShopItem> itemTemplate;
    int numItems = 8;  // at most the eight booster types
    float spaceLeftBelow = 0.14f;

    UIInAppPopup();

    void FillShopElementData(UIShopItem& item, int boosterIndex);
    void Signal_OnPlayPressed(UIButton* button);
    bool ElementsHaveBeenAdded() const { return elementsHeveBeenAdded; }

    void onEnable() override;

private:
    void AddShopElements();

    engine::Ref<engine::GameObject> interfaceSounds;
    float aspectRatio;  // the screen's width over its height, in whole numbers
    bool elementsHeveBeenAdded = false;
};

#pragma once

#include <string>

#include "game/ui/popups/UICurrencyPopup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
class UITextField;

// One offer row of the currency shop ("content/ShopItem1" ... "ShopItem6"): quantity, price, the
// bonus against the tab's reference row, the popular and best-value tags, and on the sixth row of
// the fuel tab the fuel freeze with its running time.
class UICurrencyShopItem : public engine::Component {
public:
    using ShopPopupTypes = UICurrencyPopup::ShopPopupTypes;

    static void describe(auto& c) {
        c.reference(&UICurrencyShopItem::fuelGroup);
        c.reference(&UICurrencyShopItem::fuelFreezeGroup);
        c.reference(&UICurrencyShopItem::coinIcon);
        c.reference(&UICurrencyShopItem::diamondIcon);
        c.reference(&UICurrencyShopItem::fuelIcon);
    }

    // Scene data.
    engine::Ref<engine::GameObject> fuelGroup, fuelFreezeGroup, coinIcon, diamondIcon, fuelIcon;

    ShopPopupTypes itemType = ShopPopupTypes::None;

    // Looks the named children up (once), shows the quantity, hides the bonus and both groups.
    void FindObjects();
    void SetItemType(ShopPopupTypes type);
    void SetType(ShopPopupTypes tab, bool showDiamondIcon);
    void SetTypeText(const std::string& quantity, const std::string& price, ShopPopupTypes tab, float bonus);
    void SetQuantityText(const std::string& quantity, float bonus, ShopPopupTypes tab);
    void SetPriceText(const std::string& price);
    // Only the row with the "Background_ice" child has a freeze state.
    void SetFreezeState(bool active);
    void ActivateBestTag(bool active);
    void ActivateSpecialOffer(bool active);
    void EnableButton();
    void DisableButton();

    UIButton* PurchaseButton() const { return purchaseButton.get(); }
    UITextField* QuantityText() const { return tfQuantity.get(); }
    UITextField* FuelQuantityText() const { return tfFuelQuantity.get(); }
    UITextField* PriceText() const { return tfPrice.get(); }
    UITextField* BonusText() const { return tfOldQuantity.get(); }
    UITextField* FreezeText() const { return tfFuelFreezeText.get(); }
    UITextField* FreezeTimeText() const { return tfFuelFreezeTime.get(); }
    bool HasFreezeState() const { return freezeObjects.get() != nullptr; }

    void update() override;

private:
    engine::Ref<UIButton> purchaseButton;
    engine::Ref<UITextField> tfPrice, tfQuantity, tfOldQuantity, tfFuelQuantity, tfFuelFreezeText, tfFuelFreezeTime;
    engine::Ref<engine::GameObject> bestValue, specialOffer, redStripe, freezeObjects;
    bool found = false;
    std::string timeText;  // the freeze time, rebuilt in place every frame
};

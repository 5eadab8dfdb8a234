#pragma once

#include "game/progression/DurvantBooster.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
class UITextField;

// One booster row of the booster shop: its price on the buy button, the purchase (a tap on the
// row or on the buy button, or a video for the surprise pack while one may be offered) that equips
// the booster at once, the sold-out effect, the booster's
// description and the hand-out of the surprise pick's prize. The page gives it its booster.
//
// Scene data: "BuyBoosterButton" (with "coin", "diamond", "tfTextfield"), "Item/ItemButton",
// "Background_normal", "Background_active", "Background_random_selection", "bg_selection_prize",
// "FxSoldOut" (with the text "SoldOut" and the clips "SoldOutLeft@" and "SoldOutRight@"), "FxStars".
class UIShopItem : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Signal_OnItemPressed", &UIShopItem::Signal_OnItemPressed);
        c.message("Signal_OnMoreReleased", &UIShopItem::Signal_OnMoreReleased);
        c.message("Signal_OnMoreOver", &UIShopItem::Signal_OnMoreOver);
        c.message("Signal_OnMoreOut", &UIShopItem::Signal_OnMoreOut);
        c.message("Signal_OnInfoReleased", &UIShopItem::Signal_OnInfoReleased);
        c.message("EquipAndUpdateInAppButton", &UIShopItem::EquipAndUpdateInAppButton);
        c.message("PlayBoosterPurchasedAnim", &UIShopItem::PlayBoosterPurchasedAnim);
    }

    DurvantBooster::Booster* boosterRef = nullptr;  // set by the page

    bool IsSelected() const;   // the equipped look shows
    bool IsPurchased() const;  // the buy button is hidden
    void Enable();
    void Disable();
    void UpdateButtonText();
    static bool ShouldOfferVideoAdForBooster(DurvantBooster::BoosterType type);

    void Signal_OnItemPressed(UIButton* button);
    void Signal_OnMoreReleased(UIButton* button);
    void Signal_OnMoreOver(UIButton* button);
    void Signal_OnMoreOut(UIButton* button);
    void Signal_OnInfoReleased(UIButton* button);
    void OnBoosterPurchase(bool bought, engine::GameObject& row);
    void UpdateInAppButton(engine::GameObject& row);
    void EquipAndUpdateInAppButton(engine::GameObject* row);
    // The surprise pick stopped on this row: its booster, free and equipped.
    void GivePrize();

    void awake() override;
    void onEnable() override;

private:
    void PlayBoosterPurchasedAnim(DurvantBooster::BoosterType) {}
    void Buy(engine::GameObject& row);
    void SetPressed(UIButton* button, bool pressed);
    void Click() const;
    void UpdateAllButtons() const;

    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<engine::GameObject> BuyButton, BgRandomSelection, BgPrize, BgActive, FxSoldOut, FxStars, CoinIcon,
        DiamondIcon;
    engine::Ref<UITextField> ButtonPriceTf;
};

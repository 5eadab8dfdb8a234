/*
 * Runs one booster row of the shop, from its first look through the purchase to the sold-out
 * effect. Whether a row is bought or selected is read from which scene objects are active, while
 * the booster behind boosterRef holds the equipped and used flags. Taps climb from the pressed
 * button to the row and end in Buy, which hands the result to OnBoosterPurchase; that equips,
 * repaints the row and asks the page to refresh its buttons. The page must set boosterRef first,
 * since price, purchase and description change nothing without it.
 */
#include "game/ui/pages/UIShopItem.h"

#include <string>

#include "game/ads/DurvantCoinsService.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

using BoosterType = DurvantBooster::BoosterType;

using SharedUI::Child;

void SetActive(engine::GameObject& parent, std::string_view path, bool active) {
    SharedUI::SetActive(Child(parent, path), active);
}

// EquipAndUpdateInAppButton judges packs by the used flag and other boosters by the equipped flag.
bool IsPack(BoosterType type) { return type == BoosterType::SurprisePack || type == BoosterType::MultiplePack; }

void SetText(engine::GameObject* object, std::string_view text) {
    SharedUI::SetText(object ? object->getComponent<UITextField>() : nullptr, text);
}

engine::GameObject* Parent(engine::GameObject& object) {
    engine::Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

engine::render::ParticleSystem* Stars(const engine::Ref<engine::GameObject>& stars) {
    return stars ? stars->getComponent<engine::render::ParticleSystem>() : nullptr;
}

}  // namespace

void UIShopItem::awake() {
    engine::GameObject& row = gameObject();
    BuyButton = Child(row, "BuyBoosterButton");
    BgRandomSelection = Child(row, "Background_random_selection");
    BgPrize = Child(row, "bg_selection_prize");
    BgActive = Child(row, "Background_active");
    FxSoldOut = Child(row, "FxSoldOut");
    FxStars = Child(row, "FxStars");
    CoinIcon = Child(row, "BuyBoosterButton/coin");
    DiamondIcon = Child(row, "BuyBoosterButton/diamond");
    if (engine::GameObject* price = Child(row, "BuyBoosterButton/tfTextfield")) ButtonPriceTf = price->getComponent<UITextField>();
    if (FxSoldOut) SetText(Child(*FxSoldOut, "SoldOut"), SharedUI::Translate("item_purchased"));
    // These go off before the booster is looked at below; in the other order an equipped row would
    // lose its active background again.
    for (const auto* hidden : {&BgRandomSelection, &BgActive, &BgPrize, &FxSoldOut})
        if (*hidden) (*hidden)->setActive(false);
    // The shop fills its rows as it is shown, before a row first wakes: a filled row keeps its look.
    if (boosterRef) EquipAndUpdateInAppButton(&row);
    if (auto* stars = Stars(FxStars)) {
        stars->clear();
        stars->stop();
    }
}

// Runs at each showing, so a sold-out effect left active by an earlier purchase is gone when the
// row shows again.
void UIShopItem::onEnable() {
    if (FxSoldOut) FxSoldOut->setActive(false);
    interfaceSounds = SharedUI::InterfaceSounds();
}

// Both answers come from scene objects, so Enable and Disable change them too: after Disable the
// row counts as purchased but not selected, after Enable as neither. Until awake has found the
// objects both are false.
bool UIShopItem::IsSelected() const { return BgActive && BgActive->activeSelf(); }
bool UIShopItem::IsPurchased() const { return BuyButton && !BuyButton->activeSelf(); }

void UIShopItem::Enable() {
    if (BuyButton) BuyButton->setActive(true);
    for (const auto* hidden : {&BgRandomSelection, &BgActive, &BgPrize})
        if (*hidden) (*hidden)->setActive(false);
}

void UIShopItem::Disable() {
    if (BuyButton) BuyButton->setActive(false);
    for (const auto* hidden : {&BgRandomSelection, &BgActive, &BgPrize})
        if (*hidden) (*hidden)->setActive(false);
}

// Only a surprise pack comes for a video, while the coins service allows a booster video.
bool UIShopItem::ShouldOfferVideoAdForBooster(BoosterType type) {
    const DurvantCoinsService* videos = DurvantCoinsService::Instance();
    return type == BoosterType::SurprisePack && videos && videos->IsBoosterVideoAvailable();
}

// Leaves the button as it is in the Start game state or without a booster. A video offer hides
// both currency icons; otherwise one shows, so a price of 250 in the first currency gives the coin
// and the formatted 250. The cast cuts off a fraction.
void UIShopItem::UpdateButtonText() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay || gameplay->GameState() == GameplayStates::Start || !boosterRef) return;
    const bool video = ShouldOfferVideoAdForBooster(boosterRef->type);
    const bool coins = boosterRef->priceData.Currency() == CurrencyType::FirstCurrency;
    if (CoinIcon) CoinIcon->setActive(!video && coins);
    if (DiamondIcon) DiamondIcon->setActive(!video && !coins);
    if (!ButtonPriceTf) return;
    ButtonPriceTf->resizeButton = false;
    SharedUI::SetText(ButtonPriceTf.get(), video ? SharedUI::Translate("btVideo")
                                                 : SharedUI::FormatTextNumber(static_cast<int>(boosterRef->priceData.Price())));
}

void UIShopItem::Click() const { SharedUI::PlayClick(interfaceSounds.get()); }

// ---- Taps

void UIShopItem::Signal_OnItemPressed(UIButton* button) {
    // ItemButton sits inside Item, so the row is two levels up; the buy button in
    // Signal_OnMoreReleased is a direct child of the row and needs one.
    engine::GameObject* item = button ? Parent(button->gameObject()) : nullptr;
    engine::GameObject* row = item ? Parent(*item) : nullptr;
    if (!row) return;
    engine::GameObject* buy = Child(*row, "BuyBoosterButton");
    if (!buy || !buy->activeInHierarchy()) return;  // a bought row ignores taps
    Buy(*row);
}

void UIShopItem::Signal_OnMoreReleased(UIButton* button) {
    if (engine::GameObject* row = button ? Parent(button->gameObject()) : nullptr) Buy(*row);
}

// No row is offered for a video (no booster video is ever available): every row buys.
void UIShopItem::Buy(engine::GameObject& row) {
    Click();
    // Taken from the tapped row and not from this, so the booster bought is that row's, whichever
    // item received the signal.
    auto* item = row.getComponent<UIShopItem>();
    if (!item || !item->boosterRef) return;
    item->OnBoosterPurchase(item->boosterRef->TryBuying(1, false, false), row);
}

void UIShopItem::Signal_OnMoreOver(UIButton* button) { SetPressed(button, true); }
void UIShopItem::Signal_OnMoreOut(UIButton* button) { SetPressed(button, false); }

// Shows a press on either button on the buy button. The name decides how far to climb:
// "ItemButton" needs the second step, while "BuyBoosterButton" does not contain that text and
// stops after one.
void UIShopItem::SetPressed(UIButton* button, bool pressed) {
    if (!button) return;
    engine::GameObject* row = Parent(button->gameObject());
    if (row && button->gameObject().name().find("ItemButton") != std::string::npos) row = Parent(*row);
    engine::GameObject* buy = row ? Child(*row, "BuyBoosterButton") : nullptr;
    if (auto* buyButton = buy ? buy->getComponent<UIButton>() : nullptr)
        buyButton->SetState(pressed ? UIButton::StateType::Pressed : UIButton::StateType::Normal);
}

void UIShopItem::Signal_OnInfoReleased(UIButton* button) {
    Click();
    engine::GameObject* row = button ? Parent(button->gameObject()) : nullptr;
    auto* item = row ? row->getComponent<UIShopItem>() : nullptr;
    if (!item || !item->boosterRef) return;
    SharedUI::OpenPopup("BoostDescriptionPopup");
    const UIManager* ui = UIManager::Instance();
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    // If another popup is in front, the texts below would be written into that one.
    if (!front || front->gameObject().name() != "BoostDescriptionPopup") return;
    SetText(Child(front->gameObject(), "content/popupTitle"), item->boosterRef->displayedName);
    SetText(Child(front->gameObject(), "content/popupTextField"), item->boosterRef->description);
}

// ---- After a purchase

void UIShopItem::OnBoosterPurchase(bool bought, engine::GameObject& row) {
    if (!bought || !boosterRef || boosterRef->equipped) return;
    // Equipping comes first because UpdateInAppButton picks the background from the equipped flag.
    boosterRef->TryEquipping();
    UpdateInAppButton(row);
    SetActive(row, "BuyBoosterButton", false);
    UpdateAllButtons();
    if (auto* stars = Stars(FxStars)) stars->play();
    if (!FxSoldOut) return;
    // Off and on again, so the effect gets a fresh activation even if it was still showing.
    FxSoldOut->setActive(false);
    FxSoldOut->setActive(true);
    engine::GameObject* holder = Parent(*FxSoldOut);
    // A holder at x = 2 plays "SoldOutLeft@"; at 0, at -2 or with no holder it is "SoldOutRight@".
    const bool left = holder && holder->transform().localPosition().x > 0;
    if (auto* animation = FxSoldOut->getComponent<engine::render::Animation>())
        animation->play(left ? "SoldOutLeft@" : "SoldOutRight@");
}

void UIShopItem::UpdateInAppButton(engine::GameObject& row) {
    const bool equipped = boosterRef && boosterRef->equipped;
    SetActive(row, "Background_normal", !equipped);
    SetActive(row, "Background_active", equipped);
}

// Equips nothing itself: it brings the row in line with the booster's flags. Objects are found by
// path from the given row and not through the fields, so it works before awake has filled them. A
// pack whose used flag is not set keeps the look it has.
void UIShopItem::EquipAndUpdateInAppButton(engine::GameObject* row) {
    if (!row || !boosterRef) return;
    if (!IsPack(boosterRef->type)) {
        UpdateInAppButton(*row);
        SetActive(*row, "BuyBoosterButton", !boosterRef->equipped);
    } else if (boosterRef->used) {
        SetActive(*row, "Background_normal", true);
        SetActive(*row, "Background_active", false);
        SetActive(*row, "BuyBoosterButton", false);
    }
    if (boosterRef->type == BoosterType::SpecialCar && boosterRef->equipped) SetActive(*row, "bg_selection_prize", false);
}

void UIShopItem::GivePrize() {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->WheelCoinOrDiamonds();
    // TryBuying stands first in the condition, so it runs even for a booster that is already
    // equipped; only the steps inside are then skipped. The stars play in either case.
    if (boosterRef && boosterRef->TryBuying(1, true, true) && !boosterRef->equipped) {
        boosterRef->TryEquipping();
        SetActive(gameObject(), "BuyBoosterButton", false);
        UpdateAllButtons();
    }
    if (auto* stars = Stars(FxStars)) stars->play();
}

// The page is reached by name and message, so a row holds no pointer to it; with no UI manager or
// no such page nothing is sent.
void UIShopItem::UpdateAllButtons() const {
    const UIManager* ui = UIManager::Instance();
    if (UIPage* shop = ui ? ui->GetPage("InAppPage") : nullptr) engine::send(shop->gameObject(), "UpdateAllButtons");
}

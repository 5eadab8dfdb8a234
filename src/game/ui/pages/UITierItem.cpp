/*
 * Turns a location index into a filled card. Initialize stores the index, writes sprites,
 * translated texts, price and level, and then shows either the play controls or the locked panel.
 * Prices, level thresholds and currencies come from the tables of DurvantDataLoader, where a
 * missing loader or a short table gives a fallback value. The lock state is read from the player
 * profile through the stored tierId, so before Initialize has run Locked answers for tier 0.
 */
#include "game/ui/pages/UITierItem.h"

#include <charconv>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr float kIconGapPerCharacter = 0.2f * 0.5f;
constexpr float kIconGap = 0.4f;

// Bounds-checked table lookup: a negative id or one past the end gives the fallback, so a table
// shorter than the number of locations does no harm.
template <class T>
T Entry(const std::vector<T>& values, int id, T fallback) {
    return id >= 0 && id < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(id)] : fallback;
}

float LevelThreshold(int id) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? Entry(loader->GetTiersPlayerLevelThreshold(), id, 0.f) : 0.f;
}

// The fallback is SecondCurrency, so without a loader or a table entry the answer is false.
bool PricedInCoins(int id) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader && Entry(loader->GetTiersCurrencies(), id, CurrencyType::SecondCurrency) == CurrencyType::FirstCurrency;
}

engine::GameObject* ChildOf(const UIButton* button, std::string_view path) {
    return button ? SharedUI::Child(button->gameObject(), path) : nullptr;
}

}  // namespace

std::string UITierItem::GetTitleCodeFromId(int id) {
    switch (id) {
        case 1: return "orientalCarsTitle";
        case 2: return "americanCarsTitle";
        case 3: return "muscleCarsTitle";
        // Index 0 lands here together with unknown ids.
        default: return "europeanCarsTitle";
    }
}

float UITierItem::BuyForPrice(int id) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? Entry(loader->GetTiersBuyFor(), id, 0.f) : 0.f;
}

// Dropping the fraction means 0.99 becomes 0 and counts as no price, while 1.5 becomes 1 and can
// be bought.
bool UITierItem::HasValidPrice(int id) { return std::trunc(BuyForPrice(id)) > 0; }

// Without fixed decimals: 10 gives "10", 2.5 gives "2.5".
std::string UITierItem::Number(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to the
    // returned end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string UITierItem::Translate(std::string_view key) const { return SharedUI::Translate(key); }

bool UITierItem::Locked() const { return PlayerPersistentData::Instance().IsParkingLotLocked(tierId); }

void UITierItem::start() { SharedUI::SetActive(LockAnimationUnlock.get(), false); }

void UITierItem::Initialize(int id) {
    tierId = id;
    // Guards the two sprite arrays: an id outside 0 to 3 keeps the sprites as they are, while the
    // texts below are still filled.
    const bool known = id >= 0 && id < static_cast<int>(kLocations);
    if (tierIcon && known) tierIcon->sprite = tiersIcons[static_cast<std::size_t>(id)];
    if (tierSnapshot && known) tierSnapshot->sprite = tiersSnap[static_cast<std::size_t>(id)];

    SharedUI::SetText(tfTitle.get(), Translate(GetTitleCodeFromId(id)));
    // The translation keys count from 1: index 0 reads "description_tier_1".
    SharedUI::SetText(tfDescription.get(), Translate("description_tier_" + std::to_string(id + 1)));
    if (UITextField* label = tfButtonLabel.get()) {
        label->text = Translate("btPlay");
        label->ApplyParameters();
    }
    SharedUI::SetText(tfLockedTitle.get(), Translate("unlock_tier_prefix"));
    SharedUI::SetText(tfLockedDescription.get(), Translate("unlock_tier_postfix"));
    const std::string price = Number(BuyForPrice(id)), level = Number(LevelThreshold(id));
    SharedUI::SetText(tfLockedBuyFor.get(), Translate("buy_for") + " " + price + " " + Translate("diamonds") + " " +
                                                Translate("or") + " " + Translate("unlock_specials_prefix") + " " +
                                                level + " " + Translate("unlock_tier_postfix"));
    SharedUI::SetActive(ChildOf(BuyButton.get(), "coin"), false);
    SharedUI::SetText(tfLockedLevel.get(), level);
    SharedUI::SetText(tfTierPrice.get(), price);
    PlacePrizeIcons();

    // Locked reads tierId, which was set at the top of this method.
    const bool locked = Locked();
    SharedUI::SetActive(LockedArea.get(), locked);
    if (btPlay) btPlay->gameObject().setActive(!locked);
    if (btClickArea) btClickArea->gameObject().setActive(!locked);
    if (LockedArea && PricedInCoins(id)) SharedUI::SetActive(SharedUI::Child(*LockedArea, "btBuyTier/btBuyTierbtn/diamond"), false);
    // A location without a price above 0 is unlocked by its level only: it offers no purchase.
    if (LockedArea) SharedUI::SetActive(SharedUI::Child(*LockedArea, "btBuyTier"), HasValidPrice(id));
    // Reads the panel's own active flag after it was set above, so the bump animation runs just
    // when a locked panel exists and is on.
    SharedUI::SetActive(LockAnimationBump.get(), LockedArea && LockedArea->activeSelf());
}

void UITierItem::PlacePrizeIcons() {
    const engine::GameObject* text = ChildOf(BuyButton.get(), "tfTextfield");
    const auto* field = text ? text->getComponent<UITextField>() : nullptr;
    if (!field) return;
    // Works from the text the field holds now, so it has to run again after the price changes. For
    // "250" the icons stand 3 * 0.1 + 0.4 = 0.7 right of the text's local x.
    const float x = text->transform().localPosition().x +
                    static_cast<float>(field->text.size()) * kIconGapPerCharacter + kIconGap;
    for (const char* icon : {"coin", "diamond"}) {
        if (engine::GameObject* object = ChildOf(BuyButton.get(), icon)) {
            const engine::Vec3 at = object->transform().localPosition();
            // Both icons get the same x, since they share one spot beside the price; y and z stay
            // as placed in the scene.
            object->transform().setLocalPosition({x, at.y, at.z});
        }
    }
}

/*
 * Draws one row of the currency shop and keeps its freeze countdown running. The setters first
 * make sure the child objects have been looked up, so they can be called before anything else has
 * run. The popup sets the item type first, then the icons and texts; SetTypeText fills quantity
 * and bonus, then price, then the freeze look, which may override what the earlier steps showed.
 * After that update needs no calls from the popup: it fills an empty quantity with a dash and
 * rewrites the remaining freeze time each frame.
 */
#include "game/ui/popups/UICurrencyShopItem.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using ShopPopupTypes = UICurrencyShopItem::ShopPopupTypes;

UITextField* Field(const engine::GameObject& from, std::string_view path) {
    return SharedUI::ChildComponent<UITextField>(from, path);
}

// Looks at the whole parent chain, so a field that is active itself but sits under a hidden group
// or row counts as not shown. A missing field does too.
bool Shown(const UITextField* field) { return field && field->gameObject().activeInHierarchy(); }

void Show(UITextField* field, bool visible) {
    if (field) field->gameObject().setActive(visible);
}

// The first eight characters of [d.]hh:mm:ss.fffffff, written into `out` without reallocating.
void WriteFreezeTime(TimeSpan left, std::string& out) {
    using namespace std::chrono;
    // A freeze that has already run out shows as 00:00:00 instead of producing negative digits.
    if (left < TimeSpan::zero()) left = TimeSpan::zero();
    // Each unit is taken from what the larger ones leave, so hours stay below 24 and minutes and
    // seconds below 60, which is what twoDigits needs.
    const auto days = duration_cast<std::chrono::days>(left);
    const auto h = duration_cast<hours>(left - days);
    const auto m = duration_cast<minutes>(left - days - h);
    const auto s = duration_cast<seconds>(left - days - h - m);
    char buffer[32];
    char* at = buffer;
    char* const end = buffer + sizeof buffer;
    const auto twoDigits = [&](long long value) {
        *at++ = static_cast<char>('0' + value / 10 % 10);
        *at++ = static_cast<char>('0' + value % 10);
    };
    // The day part appears from one full day on. 2 h 3 min 4 s gives "02:03:04", while 26 h 3 min
    // 4 s gives "1.02:03:04", of which "1.02:03:" is kept.
    if (days.count() > 0) {
        at = std::to_chars(at, end, days.count()).ptr;
        *at++ = '.';
    }
    twoDigits(h.count());
    *at++ = ':';
    twoDigits(m.count());
    *at++ = ':';
    twoDigits(s.count());
    // No terminator has been written, so the length is passed explicitly. assign can reuse the
    // capacity the string already has.
    out.assign(buffer, static_cast<std::size_t>(std::min<std::ptrdiff_t>(at - buffer, 8)));
}

}  // namespace

// The flag is set before the lookups, so a child that is missing the first time is not searched
// for again. The visibility defaults at the end are applied once as well and do not undo what
// later setters choose.
void UICurrencyShopItem::FindObjects() {
    if (found) return;
    found = true;
    const engine::GameObject& row = gameObject();
    purchaseButton = SharedUI::ChildComponent<UIButton>(row, "PurchaseButton");
    tfPrice = Field(row, "PurchaseButton/tfPrice");
    bestValue = SharedUI::Child(row, "BestValue");
    specialOffer = SharedUI::Child(row, "SpecialOffer");
    tfQuantity = Field(row, "tfQuantity");
    tfOldQuantity = Field(row, "tfOldQuantity");
    // The stripe has no path of its own: it is taken to be the first child of the old-quantity
    // field.
    if (tfOldQuantity && !tfOldQuantity->transform().children().empty())
        redStripe = &tfOldQuantity->transform().children().front()->gameObject();
    tfFuelQuantity = Field(row, "FuelGroup/tfQuantity");
    tfFuelFreezeText = Field(row, "FuelFreezeGroup/tfText");
    tfFuelFreezeTime = Field(row, "FuelFreezeGroup/tfTime");
    freezeObjects = SharedUI::Child(row, "Background_ice");
    Show(tfQuantity.get(), true);
    Show(tfOldQuantity.get(), false);
    SharedUI::SetActive(fuelGroup.get(), false);
    SharedUI::SetActive(fuelFreezeGroup.get(), false);
}

// The stored type is more than a look: SetQuantityText uses it to choose the amount field, and
// update uses it to decide whether a countdown runs.
void UICurrencyShopItem::SetItemType(ShopPopupTypes type) {
    FindObjects();
    itemType = type;
    SharedUI::SetActive(fuelGroup.get(), type == ShopPopupTypes::Fuel);
    SharedUI::SetActive(fuelFreezeGroup.get(), type == ShopPopupTypes::FuelFreeze);
}

// The flag controls the diamond on the button, which marks the price, while the three icons below
// show what is being sold. A freeze shares the fuel icon until SetFreezeState hides it.
void UICurrencyShopItem::SetType(ShopPopupTypes tab, bool showDiamondIcon) {
    FindObjects();
    if (UIButton* button = purchaseButton.get()) SharedUI::SetActive(SharedUI::Child(button->gameObject(), "diamond"), showDiamondIcon);
    SharedUI::SetActive(coinIcon.get(), tab == ShopPopupTypes::Money);
    SharedUI::SetActive(diamondIcon.get(), tab == ShopPopupTypes::Diamonds);
    SharedUI::SetActive(fuelIcon.get(), tab == ShopPopupTypes::Fuel || tab == ShopPopupTypes::FuelFreeze);
}

void UICurrencyShopItem::SetTypeText(const std::string& quantity, const std::string& price, ShopPopupTypes tab,
                                     float bonus) {
    // The freeze state comes last because it hides and empties the quantity field that the first
    // call may have filled.
    SetQuantityText(quantity, bonus, tab);
    SetPriceText(price);
    SetFreezeState(tab == ShopPopupTypes::Fuel || tab == ShopPopupTypes::FuelFreeze);
}

void UICurrencyShopItem::SetQuantityText(const std::string& quantity, float bonus, ShopPopupTypes tab) {
    FindObjects();
    UITextField* field = tfQuantity.get();
    if (!field) return;
    // An empty quantity ends the method here, leaving the bonus text and the stripe as they were.
    if (quantity.empty()) {
        if (Shown(field)) SharedUI::SetText(field, "-");
        return;
    }
    // Text that does not start with a number leaves the 0 in place.
    int value = 0;
    std::from_chars(quantity.data(), quantity.data() + quantity.size(), value);
    if (itemType == ShopPopupTypes::Fuel && tfFuelQuantity) {
        SharedUI::SetText(tfFuelQuantity.get(), SharedUI::FormatTextNumber(value));
        Show(field, false);
    } else {
        SharedUI::SetText(field, SharedUI::FormatTextNumber(value));  // grouped as every number shown
    }
    if (UITextField* old = tfOldQuantity.get()) {
        // The old-quantity field carries the bonus. A bonus of 25 gives "+25%"; zero or less hides
        // the field and empties it.
        Show(old, bonus > 0);
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        // The configuration can turn the percentage off per tab. Without a loader it is shown.
        if (bonus > 0 && (!loader || loader->GetShowShopPerc(tab))) {
            std::string text = "+";
            text += std::to_string(static_cast<int>(bonus));
            text += "%";
            SharedUI::SetText(old, text);
        } else {
            SharedUI::SetText(old, "");
        }
    }
    SharedUI::SetActive(redStripe.get(), false);
}

void UICurrencyShopItem::SetPriceText(const std::string& price) {
    FindObjects();
    // A hidden price field keeps its old text, so the row has to be visible before the price is
    // set.
    if (Shown(tfPrice.get())) SharedUI::SetText(tfPrice.get(), price);
}

void UICurrencyShopItem::SetFreezeState(bool active) {
    FindObjects();
    // Rows without the ice background stop here, which lets SetTypeText pass true for each row of
    // the fuel tab.
    if (!freezeObjects) return;
    SharedUI::SetActive(fuelFreezeGroup.get(), active);
    freezeObjects->setActive(active);
    Show(tfQuantity.get(), !active);
    UIButton* button = purchaseButton.get();
    // Leaving the freeze look makes the button visible but does not touch its state; that is the
    // job of EnableButton and DisableButton.
    if (!active) {
        if (button) button->gameObject().setActive(true);
        return;
    }
    SharedUI::SetText(tfQuantity.get(), "");
    // SetType lights this icon for the whole fuel tab, so it has to be hidden again after that
    // call.
    SharedUI::SetActive(fuelIcon.get(), false);
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    // While a freeze runs it can't be bought again: the button is disabled, and the visible time
    // field makes update write the countdown.
    if (fuel && fuel->IsFuelFreezeActive()) {
        if (button) button->SetState(UIButton::StateType::Disabled);
        Show(tfFuelFreezeTime.get(), true);
        SharedUI::SetText(tfFuelFreezeText.get(), SharedUI::Translate("currency_bought_freeze"));
        return;
    }
    if (button) button->SetState(UIButton::StateType::Normal);
    // Hiding the field also stops the countdown, because update skips a time field that is not
    // shown.
    Show(tfFuelFreezeTime.get(), false);
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    std::string text = SharedUI::Translate("currency_buy_freeze_prefix");
    text += " ";
    // The hours are written in their shortest form, so 24 gives "24" and 1.5 gives "1.5". Without
    // a loader the text says 0.
    char hours[16];
    const float freezeHours = loader ? loader->GetFuelFreezeTime() : 0.0f;
    text.append(hours, std::to_chars(hours, hours + sizeof hours, freezeHours).ptr);
    text += " ";
    text += SharedUI::Translate("currency_buy_freeze_postfix");
    SharedUI::SetText(tfFuelFreezeText.get(), text);
}

void UICurrencyShopItem::ActivateBestTag(bool active) {
    FindObjects();
    SharedUI::SetActive(bestValue.get(), active);
}

void UICurrencyShopItem::ActivateSpecialOffer(bool active) {
    FindObjects();
    SharedUI::SetActive(specialOffer.get(), active);
    // The tag also switches the bonus field. The shop therefore clears the tag before SetTypeText,
    // which decides the field's visibility by the bonus, and sets it afterwards for special
    // offers.
    Show(tfOldQuantity.get(), active);
    if (active && specialOffer)
        SharedUI::SetText(Field(*specialOffer, "label"), SharedUI::Translate("popular_tag"));
}

void UICurrencyShopItem::EnableButton() {
    FindObjects();
    if (UIButton* button = purchaseButton.get()) button->SetState(UIButton::StateType::Normal);
}

void UICurrencyShopItem::DisableButton() {
    FindObjects();
    if (UIButton* button = purchaseButton.get()) button->SetState(UIButton::StateType::Disabled);
}

// Does not look the children up itself. Until a setter has done so the references are empty and
// both parts do nothing.
void UICurrencyShopItem::update() {
    UITextField* quantity = tfQuantity.get();
    if (quantity && quantity->text.empty() && Shown(quantity)) SharedUI::SetText(quantity, "-");
    UITextField* time = tfFuelFreezeTime.get();
    // Limits the per-frame text work to a freeze row whose countdown is visible.
    if (itemType != ShopPopupTypes::FuelFreeze || !Shown(time)) return;
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    WriteFreezeTime(fuel ? fuel->FuelFreezeTimer() : TimeSpan::zero(), timeText);
    SharedUI::SetText(time, timeText);
}

/*
 * Runs the currency shop: turns configured packs into six rows per tab and handles a press on a
 * row's buy button. awake finds the rows and loads the packs. Initialize then picks the tab, works
 * out each row's bonus and hands the texts to the row components. A press comes back through
 * Signal_OnAddCurrencyRelease, which finds the row by its button and passes its index to the buy
 * method for the tab. Purchases paid in diamonds check the balance first, grant the goods, then
 * pay and save. Diamond packs are handed to the store instead.
 */
#include "game/ui/popups/UICurrencyPopup.h"

#include <charconv>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/IAPConfig.h"
#include "game/progression/IAPControl.h"
#include "game/run/UISharedData.h"
#include "game/ui/popups/UICurrencyShopItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using ShopPopupTypes = UICurrencyPopup::ShopPopupTypes;

// The configuration lists the packs cheapest first; the rows show them largest first. Rows past
// the configured packs keep their defaults.
template <class Quantities, class Prices>
void FillTab(const DurvantDataLoader& loader, ShopPopupTypes tab, Quantities& quantities, Prices& prices) {
    const auto& packs = loader.GetShopData(tab);
    const std::size_t count = packs.size();
    // Both bounds matter: the arrays have a fixed size, while the configuration may hold fewer or
    // more packs than there are rows.
    for (std::size_t row = 0; row < quantities.size() && row < count; ++row) {
        // Mirrors the order. With four packs, row 0 takes packs[3] and row 3 takes packs[0], while
        // rows 4 and 5 are not touched. With more packs than rows, the cheapest ones are left out.
        const auto& pack = packs[count - 1 - row];
        quantities[row] = pack[0];
        prices[row] = static_cast<float>(pack[1]);
    }
}

std::string PlainNumber(float value) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

// The row is used directly as the index in the store list, without the reversal done in FillTab.
// The result is null without a configuration or for a row beyond the list, and callers have to
// check for that.
const IAPDTO* Pack(int row) {
    const IAPConfig* config = IAPConfig::s_Instance();
    if (!config || row < 0 || row >= static_cast<int>(config->lstIAPConfig.size())) return nullptr;
    return &config->lstIAPConfig[static_cast<std::size_t>(row)];
}

void RefreshCurrencies() {
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

void DiamondsWarning() {
    if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(ShopPopupTypes::Diamonds);
}

}  // namespace

// Null covers both an index outside 0 to 5 and a row whose child was not found in awake. Callers
// rely on this to pass unchecked numbers, such as those of the configured offers.
UICurrencyShopItem* UICurrencyPopup::Row(int index) const {
    if (index < 0 || index >= kRows) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

void UICurrencyPopup::awake() {
    Base::awake();
    for (int row = 0; row < kRows; ++row) {
        // The children are numbered from 1 and the array from 0, so items[0] holds "ShopItem1" and
        // items[5] holds "ShopItem6", the row named by kFreezeRow.
        std::string path = "content/ShopItem";
        path += std::to_string(row + 1);
        items[static_cast<std::size_t>(row)] = SharedUI::ChildComponent<UICurrencyShopItem>(gameObject(), path);
    }
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    ReadShopData();
}

// Replaces the default packs declared in the class. Without a loader those defaults stay, and they
// are then what Initialize shows and what the buy methods grant and charge.
void UICurrencyPopup::ReadShopData() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    FillTab(*loader, ShopPopupTypes::Money, tempMoneyQuantity, tempMoneyPrice);
    FillTab(*loader, ShopPopupTypes::Diamonds, tempDiamondsQuantity, tempDiamondsPrice);
    FillTab(*loader, ShopPopupTypes::Fuel, tempFuelQuantity, tempFuelPrice);
}

void UICurrencyPopup::onEnable() {
    Base::onEnable();
    // On the first enable no tab has been chosen yet, so nothing is drawn until the opener sends
    // "Initialize". Later enables redraw the remembered tab.
    if (lastPopupType != ShopPopupTypes::None) Initialize(lastPopupType);
}

// Redraws the whole popup for one tab and may be called repeatedly. The order within a row
// matters: activity and item type come first, the texts follow, and the tags are switched on last.
void UICurrencyPopup::Initialize(ShopPopupTypes tab) {
    lastPopupType = tab;
    const std::array<int, kRows>* quantities = &tempMoneyQuantity;
    const std::array<float, kRows>* prices = &tempMoneyPrice;
    // Index of the pack the bonuses are measured against: the fifth row for coins and fuel, the
    // sixth for diamonds.
    int reference = 4;
    UIRoot* root = UIRoot::Instance();
    UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    if (tab == ShopPopupTypes::Diamonds) {
        if (shared) shared->SetCurrentCurrency(CurrencyType::SecondCurrency);
        quantities = &tempDiamondsQuantity;
        prices = &tempDiamondsPrice;
        reference = 5;
        currentPopupType = ShopPopupTypes::Diamonds;
    } else if (tab == ShopPopupTypes::Fuel) {
        // The shared current currency is left as it was on this tab; the other two branches set
        // it.
        quantities = &tempFuelQuantity;
        prices = &tempFuelPrice;
        currentPopupType = ShopPopupTypes::Fuel;
    } else {
        // A value other than diamonds or fuel ends up here, so None or FuelFreeze shows the coin
        // tab.
        if (shared) shared->SetCurrentCurrency(CurrencyType::FirstCurrency);
        currentPopupType = ShopPopupTypes::Money;
    }
    // From here on the resolved tab is used rather than the argument, because the two differ when
    // the branch above fell back to coins.
    const ShopPopupTypes shown = currentPopupType;
    const char* title = shown == ShopPopupTypes::Diamonds ? "buy_diamonds" : shown == ShopPopupTypes::Fuel ? "buy_fuel" : "buy_coins";
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/popupTitle"), SharedUI::Translate(title));
    const auto at = [](const auto& values, int row) { return values[static_cast<std::size_t>(row)]; };
    // Quantity per unit of price of the reference pack; without a usable one no bonus is shown.
    float referenceValue = static_cast<float>(at(*quantities, reference)) / at(*prices, reference);
    // The negated test also catches NaN, which 0 / 0 yields, while isfinite catches a quantity
    // divided by a zero price. Setting the reference to 0 makes value 0 below, and so each row's
    // bonus 0.
    if (!(referenceValue > 0) || !std::isfinite(referenceValue)) {
        engine::logWarning("CurrencyPopup: reference pack ", reference + 1, " has no quantity or price; no bonus shown");
        referenceValue = 0;
    }
    for (engine::Ref<engine::GameObject>& icon : freeMoneyIcons) SharedUI::SetActive(icon.get(), false);
    for (int row = 0; row < kRows; ++row) {
        UICurrencyShopItem* item = Row(row);
        if (!item) continue;
        const int quantity = at(*quantities, row);
        // A row without a quantity is hidden, but its tags and item type are still reset before
        // the loop moves on. Activation has to precede SetTypeText, because the row writes its
        // price only into a visible field.
        item->gameObject().setActive(quantity > 0);
        item->ActivateBestTag(false);
        item->ActivateSpecialOffer(false);
        // The last row of the fuel tab sells the freeze. The type must be set before SetTypeText,
        // which uses it to choose the field for the quantity.
        item->SetItemType(shown == ShopPopupTypes::Fuel && row == kRows - 1 ? ShopPopupTypes::FuelFreeze : shown);
        // What the reference pack's rate would give for this price. With the default coin packs
        // the rate is 1000 / 2 = 500, so row 0 at 16 diamonds is worth 8000. It gives 10000, which
        // is (10000 - 8000) / 8000 = 25 percent more. Worse offers come out negative, and the row
        // shows no bonus for them.
        const float value = referenceValue * at(*prices, row);
        const float bonus = value > 0 ? std::ceil((static_cast<float>(quantity) - value) / value * 100.0f) : 0;
        if (quantity <= 0) continue;
        item->SetType(shown, shown != ShopPopupTypes::Diamonds);
        // Must come before SetTypeText, which disables the freeze row's button again while a
        // freeze is running.
        item->EnableButton();
        std::string price;
        // Real-money prices are shown as the store configuration's own text; the numeric diamond
        // prices serve just for the bonus here. Without a store pack the price stays empty.
        if (shown == ShopPopupTypes::Diamonds) {
            const IAPDTO* pack = Pack(row);
            if (pack) price = pack->priceDollar;
        } else {
            price = PlainNumber(at(*prices, row));
        }
        item->SetTypeText(std::to_string(quantity), price, shown, bonus);
    }
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    const ShopOffers& offers = loader->GetOffersData(shown);
    // Offer numbers count from 1, so 1 means row index 0, and Row turns a number outside the rows
    // into null. This runs after the loop because the loop clears both tags.
    for (int number : offers.specialOffers)
        if (UICurrencyShopItem* item = Row(number - 1)) item->ActivateSpecialOffer(true);
    for (int number : offers.bestOffers)
        if (UICurrencyShopItem* item = Row(number - 1)) item->ActivateBestTag(true);
}

// The signal is shared by the rows, so the row is identified by comparing the button's parent
// transform with each row's transform. The button must therefore be a direct child of its row.
void UICurrencyPopup::Signal_OnAddCurrencyRelease(UIButton* button) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    engine::Transform* parent = button ? button->transform().parent() : nullptr;
    int index = -1;
    for (int row = 0; row < kRows; ++row)
        if (parent && Row(row) && &Row(row)->transform() == parent) index = row;
    UICurrencyShopItem* row = Row(index);
    if (!row) {
        engine::logWarning("CurrencyPopup: a purchase button outside the rows");
        return;
    }
    // The freeze row keeps its purpose whatever state an earlier freeze purchase left.
    const bool fuelTab = currentPopupType == ShopPopupTypes::Fuel || currentPopupType == ShopPopupTypes::FuelFreeze;
    // The name alone is not enough: on the coin and diamond tabs the sixth row is an ordinary
    // pack, so the tab is checked as well.
    if (row->gameObject().name() == kFreezeRow && fuelTab) BuyFreeze(*row, index);
    else if (currentPopupType == ShopPopupTypes::Money) BuyCoins(index);
    else if (currentPopupType == ShopPopupTypes::Diamonds) BuyDiamonds(index);
    else if (fuelTab) BuyFuel(index);
    // Runs after a refused purchase too, as the buy methods do not report whether they succeeded.
    RefreshCurrencies();
}

// The callers grant the goods before calling this and ignore the result, so they must have checked
// the balance themselves.
bool UICurrencyPopup::PayDiamonds(float price) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The fraction is dropped for both the check and the charge: a price of 30.99 costs 30
    // diamonds.
    const int cost = static_cast<int>(price);
    if (profile.Diamonds() < cost) {
        DiamondsWarning();
        return false;
    }
    profile.BuyItem(CurrencyType::SecondCurrency, static_cast<float>(cost), false, "", "", ItemBought::Other, "");
    profile.Save(true);  // the diamonds go with what they bought, in the same write
    return true;
}

void UICurrencyPopup::BuyFreeze(UICurrencyShopItem& row, int index) {
    // Set before the checks, so Tab() reports FuelFreeze even if the purchase is then refused.
    // BuyFuel sets it back to Fuel.
    currentPopupType = ShopPopupTypes::FuelFreeze;
    DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    if (!fuel) return;
    const float price = tempFuelPrice[static_cast<std::size_t>(index)];
    // Uses the same truncation as PayDiamonds, so a balance that passes here is also enough for
    // the payment after the freeze has started.
    if (PlayerPersistentData::Instance().Diamonds() < static_cast<int>(price)) {
        DiamondsWarning();
        return;
    }
    // Starting comes before the payment so that the save in PayDiamonds follows it, and before
    // SetTypeText, which asks the fuel manager whether a freeze is active to choose the row's
    // look.
    fuel->StartFuelFreeze();
    PayDiamonds(price);
    row.SetItemType(ShopPopupTypes::FuelFreeze);
    // The empty quantity makes the row skip its amount and bonus. The price is shown truncated, as
    // it was charged.
    row.SetTypeText("", SharedUI::FormatTextNumber(static_cast<int>(price)), ShopPopupTypes::FuelFreeze, 0);
    ShowFeedbackPopup(SharedUI::Translate("fuel_freeze"));
}

void UICurrencyPopup::BuyCoins(int index) {
    // Remembered before the balance check, so LastMoneyRow also reports a row whose purchase was
    // refused.
    tempMoneyIndex = index;
    const std::size_t row = static_cast<std::size_t>(index);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The untruncated price is compared here. That is at least as strict as the check in
    // PayDiamonds, so the payment is not refused once the coins have been added.
    if (tempMoneyPrice[row] > static_cast<float>(profile.Diamonds())) {
        DiamondsWarning();
        return;
    }
    // The coins are added first because PayDiamonds saves the profile. The other way round, the
    // save would hold the payment without the coins.
    profile.SetCoins(profile.Coins() + static_cast<float>(tempMoneyQuantity[row]));
    PayDiamonds(tempMoneyPrice[row]);
    std::string text = SharedUI::FormatTextNumber(tempMoneyQuantity[row]);
    text += " ";
    text += SharedUI::Translate("coins");
    ShowFeedbackPopup(text);
}

// The store pays the pack once it has verified the purchase.
void UICurrencyPopup::BuyDiamonds(int index) {
    // This just starts the purchase: no diamonds are added and no feedback popup opens here.
    tempDiamondsIndex = index;
    const IAPDTO* pack = Pack(index);
    IAPControl* store = IAPControl::s_Instance();
    if (!pack || !store) {
        engine::logWarning("CurrencyPopup: no store pack for row ", index + 1);
        return;
    }
    store->BuyProductID(pack->GetIDPlatform());
}

void UICurrencyPopup::BuyFuel(int index) {
    // Puts the tab back to Fuel if an earlier freeze purchase left it at FuelFreeze.
    currentPopupType = ShopPopupTypes::Fuel;
    DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    if (!fuel) return;
    const std::size_t row = static_cast<std::size_t>(index);
    if (PlayerPersistentData::Instance().Diamonds() < static_cast<int>(tempFuelPrice[row])) {
        DiamondsWarning();
        return;
    }
    // As with coins, the fuel is added before PayDiamonds saves, and the balance check above keeps
    // that payment from being refused.
    fuel->SetFuel(fuel->Fuel() + tempFuelQuantity[row]);
    PayDiamonds(tempFuelPrice[row]);
    std::string text = std::to_string(tempFuelQuantity[row]);
    text += " ";
    text += SharedUI::Translate("fuel");
    ShowFeedbackPopup(text);
}

void UICurrencyPopup::ShowFeedbackPopup(const std::string& text) {
    // The popup is opened first and its text written afterwards. If it can't be found the purchase
    // still stands, just without a message.
    SharedUI::OpenPopup("SingleButtonPopup");
    const UIManager* ui = UIManager::Instance();
    const UIPopup* popup = ui ? ui->GetPopup("SingleButtonPopup") : nullptr;
    if (!popup) return;
    std::string message = SharedUI::Translate("you_bought");
    message += " ";
    message += text;
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(popup->gameObject(), "content/popupTextField"), message);
    SharedUI::SetActive(SharedUI::Child(popup->gameObject(), "content/OkButton"), true);
}

void UICurrencyPopup::Signal_OnCloseRelease(UIButton*) {
    UIRoot* root = UIRoot::Instance();
    // Fires the home button's own release event, so its listeners decide how the shop is left.
    // Without a root or a home button the press does nothing.
    if (UIButton* home = root ? root->HomeButton() : nullptr) home->onReleaseEvent.Invoke(home);
}

// The pop lets go of exactly the pause the push took: a shop opened over a running game leaves
// it running, one opened over a paused game leaves it paused.
void UICurrencyPopup::OnExitCurrencyPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // PopPopup takes no popup argument, so the shop has to be the front one when this message
    // arrives. The broadcast follows the pop so that its receivers find the shop already gone.
    ui->PopPopup();
    engine::broadcast(ui->gameObject(), "OnCurrencyPopupClosed");
}

// The garage's info panel: the selected car's name and stat bars, its upgrades and buying it.
#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "data/ProfileServices.h"
#include "data/ProgressionLink.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantEconomy.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr std::string_view kStatsPanel = "LeftCenterAnchor/InfoPanel/StatsPanel";
constexpr std::string_view kPurchaseCar = "AnchorCenter/purchaseCar";
constexpr std::string_view kLockedPanel = "AnchorCenter/LockedPanel";
constexpr std::string_view kPurchaseLockedCar = "AnchorCenter/LockedPanel/purchaseLockedCar";
constexpr std::string_view kPurchaseUnlockedCar = "AnchorCenter/purchaseUnlockedCar";
constexpr std::string_view kAllUpgrades = "LeftCenterAnchor/InfoPanel/StatsPanel/BuyAllUpgrades";
constexpr float kEffectSeconds = 1;

using Record = PlayerPersistentData::PlayerData;

int& StatOf(Record& record, int bar) {
    switch (bar) {
        case 1: return record.maxSpeed;
        case 2: return record.resistance;
        case 3: return record.turboSpeed;
        default: return record.acceleration;
    }
}

std::string BarPath(int bar) { return std::string(kStatsPanel) + "/CarInfoItem" + std::to_string(bar + 1); }

UIRoot::ShopPopupTypes ShopTabOf(CurrencyType currency) {
    return currency == CurrencyType::FirstCurrency ? UIRoot::ShopPopupTypes::Money : UIRoot::ShopPopupTypes::Diamonds;
}

void ReportAchievement(AchievementType type) {
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->AchievementEvent(type, 1);
}

// Stores the goods and the charge together: the car records, then the profile with its one flush.
void StorePurchase() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.SaveCars();
    if (!profile.Save(true)) engine::logError("The garage's purchase could not be stored");
}

}  // namespace

PlayerPersistentData::PlayerData* UIGaragePage::SelectedRecord() const {
    const engine::GameObject* car = SelectedCarObject();
    const auto* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
    return kinematics ? PlayerPersistentData::Instance().GetPlayerData(kinematics->carId) : nullptr;
}

const PlayerGameData* UIGaragePage::SelectedTemplate() const {
    const engine::GameObject* car = SelectedCarObject();
    return car ? car->getComponent<PlayerGameData>() : nullptr;
}

namespace {

UIGaragePage::StatRange RangeOf(const PlayerGameData& data, int bar) {
    switch (bar) {
        case 1: return {data.minMaxSpeed, data.maxMaxSpeed};
        case 2: return {data.minResistance, data.maxResistance};
        case 3: return {data.minTurboSpeed, data.maxTurboSpeed};
        default: return {data.minAcceleration, data.maxAcceleration};
    }
}

}  // namespace

int UIGaragePage::ComputeAllUpgradesCost(const Record& record, const PlayerGameData& data) const {
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    if (!economy) return 0;
    Record steps = record;
    int total = 0;
    for (int bar = 0; bar < infoBarNum; ++bar) {
        int& level = StatOf(steps, bar);
        for (const int maximum = RangeOf(data, bar).maximum; level < maximum; ++level)
            total += economy->GetCarUpgradeCost(steps, statNames[bar]);
    }
    return total;
}

// ---- filling the panel

void UIGaragePage::FillCarInfo(bool carChanged) {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (carChanged && transitions && transitions->IsInTransition()) return;
    if (carChanged) ClearSteppers();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (const auto& car : CurrentCarsList()) {
        const auto* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
        if (Record* record = kinematics ? profile.GetPlayerData(kinematics->carId) : nullptr) record->UpdateStatus();
    }
    SetupParkingLot();
    const PlayerGameData* data = SelectedTemplate();
    Record* found = SelectedRecord();
    if (!data || !found) {
        engine::logError("The garage has no car record for location ", currentSetIndex, " position ",
                         SelectedPosition());
        return;
    }
    const Record& record = *found;
    SetText(std::string(kStatsPanel) + "/tfCarName", Locale(data->carName));
    const bool lockedNotOwned = record.locked && !record.owned;
    const bool lockedByLevel = profile.Level() < record.unlockAtLevel && !record.owned;
    const bool owned = record.owned;

    FillPurchasePanels(record, owned, lockedNotOwned, lockedByLevel);
    ActivatePanel("InfoPanel", true);
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    for (int bar = 0; bar < infoBarNum; ++bar) {
        const int price = economy ? economy->GetCarUpgradeCost(record, statNames[bar]) : 0;
        SetText(BarPath(bar) + "/tfDescription", Locale(statLabels[bar]));
        FillInfoBar(bar, record.GetStatAmountByIndex(bar), RangeOf(*data, bar), owned, lockedByLevel, false, price);
    }
    allUpgradesCost = ComputeAllUpgradesCost(record, *data);
    Show(kAllUpgrades, owned && allUpgradesCost > 0);
    SetText(std::string(kAllUpgrades) + "/tfPrice", Number(allUpgradesCost));
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    Show(kStatsPanel, false);
    Show(kStatsPanel, true);
    ActivatePanel("LockedPanel", false);
    if (SellsBelowItsLevel()) {
        if (lockedByLevel) {
            ActivatePanel("LockedPanel", true);
            ActivatePanel("PurchasePanel", true);
            Show(kPurchaseCar, false);
            const std::string locked(kPurchaseLockedCar);
            SetText(locked + "/PurchaseButton/tfTextfield", Number(record.cost));
            Show(locked + "/PurchaseButton/coin", record.currency == CurrencyType::FirstCurrency);
            Show(locked + "/PurchaseButton/diamond", record.currency == CurrencyType::SecondCurrency);
            SetText(locked + "/Star/tfLevelValue", std::to_string(record.unlockAtLevel));
            SetText(locked + "/PurchaseButtonCoins/tfTextfield", Number(record.alternativeCost));
            Show(locked + "/PurchaseButtonCoins", record.alternativeCost >= 0);  // a car without a second price
            Show(locked + "/tfBuyLabel", record.alternativeCost >= 0);          // has no "or" either
            Show(kPurchaseLockedCar, true);
        } else if (record.canBeBought && !owned) {
            Show(kPurchaseCar, false);
            const std::string unlocked(kPurchaseUnlockedCar);
            SetText(unlocked + "/PurchaseButton/tfTextfield", Number(record.alternativeCost));
            Show(unlocked + "/PurchaseButton/coin", record.alternativeCurrency == CurrencyType::FirstCurrency);
            Show(unlocked + "/PurchaseButton/diamond", record.alternativeCurrency == CurrencyType::SecondCurrency);
            Show(unlocked + "/PurchaseButton", record.alternativeCost >= 0);
            SetText(unlocked + "/PurchaseButton2/tfTextfield", Number(record.cost));
            Show(unlocked + "/PurchaseButton2/coin", record.currency == CurrencyType::FirstCurrency);
            Show(unlocked + "/PurchaseButton2/diamond", record.currency == CurrencyType::SecondCurrency);
            Show(kPurchaseUnlockedCar, true);
        }
    }
    FillLockedLotView();
    FillLocationStrip();
    UpdatePlayButtonArrows(owned, lockedByLevel);
    ShowMissionPanelForTheSelectedCar();
    FillCarTexts(record);
}

void UIGaragePage::FillPurchasePanels(const Record& record, bool owned, bool lockedNotOwned, bool) {
    Show(kPurchaseCar, false);
    Show(kPurchaseLockedCar, false);
    Show(kPurchaseUnlockedCar, false);
    if (!owned && !lockedNotOwned && record.cost >= 0) ActivatePanel("PurchasePanel", true);
    const std::string button = std::string(kPurchaseCar) + "/PurchaseButton";
    SetText(button + "/tfTextfield", Number(record.cost));
    Show(button + "/coin", record.currency == CurrencyType::FirstCurrency);
    Show(button + "/diamond", record.currency == CurrencyType::SecondCurrency);
    Show("AnchorCenter/CarRentTimer", false);
}

void UIGaragePage::UpdatePlayButtonArrows(bool owned, bool lockedByLevel) {
    engine::GameObject* play = Child("AnchorBottomRight/PlayButton");
    auto* button = play ? play->getComponent<UIButton>() : nullptr;
    if (!button) return;
    const engine::GameObject* purchase = Child(kPurchaseCar);
    if (!owned && purchase && purchase->activeInHierarchy()) button->SetState(UIButton::StateType::Normal);
    // A car below its level that this place does not sell cannot be played or bought: Play says so.
    const bool playable = !lockedByLevel || SellsBelowItsLevel();
    if (playable == (button->State() == UIButton::StateType::Disabled))
        button->SetState(playable ? UIButton::StateType::Normal : UIButton::StateType::Disabled);
    const bool disabled = button->State() == UIButton::StateType::Disabled;
    Show("AnchorBottomRight/PlayButton/Arrow_enable", !disabled);
    Show("AnchorBottomRight/PlayButton/Arrow_disable", disabled);
}

void UIGaragePage::FillCarTexts(const Record& record) {
    if (record.locked) {
        // Only the locked panel sells a car below its level: elsewhere the level is the one way.
        std::vector<std::string> parts;
        if (SellsBelowItsLevel())
            parts = {Locale("buy_for"), std::to_string(record.cost),
                     Locale(record.currency == CurrencyType::FirstCurrency ? "coins" : "diamonds"), Locale("or")};
        for (std::string part : {Locale("unlock_specials_prefix"), std::to_string(record.unlockAtLevel), Locale("buy_with_coins_postfix")})
            parts.push_back(std::move(part));
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        SetText(unlockCarText.get(), text);
    } else {
        SetText(buyCarText.get(), Locale("buy_car"));
    }
    Show(buyCarText.get(), !record.locked && !record.owned);
    Show(unlockCarText.get(), record.locked && !record.owned);
}

void UIGaragePage::ActivatePanel(std::string_view panelName, bool active) {
    if (panelName == "LockedPanel") {
        engine::GameObject* panel = Child(kLockedPanel);
        Show(panel, active);
        if (panel) engine::send(*panel, "ResetEnterExitAnimation", static_cast<int>(0));
        Show(LockAnimationUnlock.get(), false);
        if (!active) return;
        Show(LockAnimationBump.get(), false);
        Show(LockAnimationBump.get(), true);
        Show(StarObject.get(), true);
        Show(std::string(kPurchaseLockedCar) + "/PurchaseButton", true);
        Show(std::string(kPurchaseLockedCar) + "/tfBuyLabel", true);
    } else if (panelName == "InfoPanel") {
        for (int set = 0; set < maxCarSetsNumber; ++set)
            Show(comingSoonObjects[static_cast<std::size_t>(set)].get(), IsComingSoonActive(set));
        Show(CurrentLocker(), !active);
        Show(kStatsPanel, active);
        for (int bar = 0; bar < infoBarNum; ++bar) {
            engine::GameObject* object = Child(BarPath(bar) + "/GreenButtonSquare");
            auto* button = object ? object->getComponent<UIButton>() : nullptr;
            if (button && button->State() == UIButton::StateType::Normal)
                button->SetState(active ? UIButton::StateType::Normal : UIButton::StateType::Disabled);
        }
    } else if (panelName == "PurchasePanel") {
        engine::GameObject* purchase = Child(kPurchaseCar);
        Show(purchase, active);
        if (purchase && purchase->transform().localPosition().x > 5) {
            engine::Vec3 at = purchase->transform().localPosition();
            at.x = 1.3f;
            purchase->transform().setLocalPosition(at);
        }
    }
}

void UIGaragePage::FillInfoBar(int bar, int value, StatRange range, bool carOwned, bool carLocked, bool forceEmpty,
                               int price) {
    const Record* record = SelectedRecord();
    const CarId id = record ? record->carId : CarId::None;
    if (id != m_eOldCarID && m_eOldCarID != CarId::None) ClearSteppers();
    m_eOldCarID = id;
    const std::string path = BarPath(bar);
    engine::GameObject* maxed = Child(path + "/tfMaxed");
    engine::GameObject* buttonObject = Child(path + "/GreenButtonSquare");
    SetText(maxed, Locale("maxed"));
    Show(buttonObject, false);
    Show(buttonObject, true);
    Show(maxed, false);
    engine::GameObject* barObject = Child(path + "/Bar");
    const int elements = barObject ? barObject->transform().childCount() : 0;
    for (int e = 1; e <= elements; ++e) {
        engine::Transform* element = barObject->transform().find("barElement" + std::to_string(e));
        if (!element) continue;
        engine::Transform* empty = element->find("empty");
        engine::Transform* full = element->find("full");
        const bool beyond = e > range.maximum;
        const bool isFull = e <= range.minimum || (!forceEmpty && e <= value);
        if (empty) empty->gameObject().setActive(!beyond && !isFull);
        if (full) full->gameObject().setActive(!beyond && isFull);
    }
    SetText(path + "/GreenButtonSquare/tfPrice", Number(price));
    auto* button = buttonObject ? buttonObject->getComponent<UIButton>() : nullptr;
    if (!button) return;
    if (value < range.maximum && value < elements && carOwned && !carLocked) {
        button->SetState(UIButton::StateType::Normal);
        engine::send(*buttonObject, "UIButtonTextColor_OnEnable", button);
    } else {
        button->SetState(UIButton::StateType::Disabled);
        engine::send(*buttonObject, "UIButtonTextColor_OnDisable", button);
        if (value >= range.maximum) {
            Show(buttonObject, false);
            Show(maxed, true);
        }
    }
}

void UIGaragePage::ClearSteppers() {
    for (const auto& effect : m_kElementsEffects)
        if (effect) engine::destroy(*effect);
    m_kElementsEffects.clear();
    effectsEndTime.clear();
}

// ---- upgrades

void UIGaragePage::PlayUpgradeEffect(int bar, int level) {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->PlayUnlockSound();
    engine::GameObject* element = Child(BarPath(bar) + "/Bar/barElement" + std::to_string(level + 1));
    if (!element || !BarElementAnimPrefab) return;
    engine::GameObject& effect = engine::instantiate(*BarElementAnimPrefab, &element->transform());
    effect.transform().setLocalPosition({});
    effect.setActive(true);
    m_kElementsEffects.push_back(&effect);
    effectsEndTime.push_back(MasterTime() + kEffectSeconds);
}

void UIGaragePage::Signal_OnStatButtonPressed(UIButton* button) {
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance())
        sounds->PlayGeneralInterfaceSound(DurvantInterfaceSounds::InterfaceSoundsType::Click);
    engine::Transform* item = button ? button->transform().parent() : nullptr;
    int bar = -1;
    for (int k = 0; k < infoBarNum && item; ++k)
        if (item->gameObject().name() == "CarInfoItem" + std::to_string(k + 1)) bar = k;
    Record* record = SelectedRecord();
    const PlayerGameData* data = SelectedTemplate();
    if (bar < 0 || !record || !data || IsPurchaseRunning()) return;
    // Only an owned car below its maximum has an upgrade to sell.
    if (!record->owned || record->GetStatAmountByIndex(bar) >= RangeOf(*data, bar).maximum) return;
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    const int price = economy ? economy->GetCarUpgradeCost(*record, statNames[bar]) : 0;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::FirstCurrency, static_cast<float>(price))) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(UIRoot::ShopPopupTypes::Money);
        StorePurchase();
        FillCarInfo(false);
        return;
    }
    PlayUpgradeEffect(bar, record->GetStatAmountByIndex(bar));
    profile.BuyItem(CurrencyType::FirstCurrency, static_cast<float>(price), false, "", "", ItemBought::Other, "");
    ++StatOf(*record, bar);
    bool maxedOut = true;
    for (int k = 0; k < infoBarNum; ++k) maxedOut = maxedOut && record->GetStatAmountByIndex(k) == RangeOf(*data, k).maximum;
    if (maxedOut) ReportAchievement(AchievementType::MAX_OUT_CAR);
    StorePurchase();
    FillCarInfo(false);
}

void UIGaragePage::Signal_OnBuyAllUpgradesReleased(UIButton*) {
    Record* record = SelectedRecord();
    const PlayerGameData* data = SelectedTemplate();
    if (!record || !data || !record->owned || IsPurchaseRunning()) return;
    allUpgradesCost = ComputeAllUpgradesCost(*record, *data);
    if (allUpgradesCost <= 0) return;  // every stat is at its maximum already
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::FirstCurrency, static_cast<float>(allUpgradesCost))) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(UIRoot::ShopPopupTypes::Money);
        return;
    }
    profile.BuyItem(CurrencyType::FirstCurrency, static_cast<float>(allUpgradesCost), false, "", "",
                    ItemBought::Other, "");
    for (int bar = 0; bar < infoBarNum; ++bar) StatOf(*record, bar) = RangeOf(*data, bar).maximum;
    ReportAchievement(AchievementType::MAX_OUT_CAR);
    StorePurchase();
    FillCarInfo(false);
}

// ---- buying cars

void UIGaragePage::Signal_OnBuyCarButtonPressed(UIButton* button) {
    const Record* record = SelectedRecord();
    if (!record || !button) return;
    const bool coins = button->gameObject().name().find("Coins") != std::string::npos;
    BuyCarFor(coins ? CurrencyType::FirstCurrency : record->currency, coins ? record->alternativeCost : record->cost,
              button);
}

void UIGaragePage::Signal_OnBuyAlternativeCarButtonPressed(UIButton*) {
    const Record* record = SelectedRecord();
    if (!record) return;
    BuyCarFor(record->alternativeCurrency, record->alternativeCost, nullptr);
}

// Tests and charges at once, and stores the car with the charge: a second press meanwhile finds
// the car owned, or the padlock's animation running, and buys nothing.
void UIGaragePage::BuyCarFor(CurrencyType currency, int price, UIButton* button) {
    Record* record = SelectedRecord();
    if (!record || record->owned || price < 0 || IsPurchaseRunning()) return;
    const bool animate = record->locked && StarObject && StarObject->activeInHierarchy();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(currency, static_cast<float>(price))) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopupReally(ShopTabOf(currency));
        return;
    }
    Show(std::string(kPurchaseLockedCar) + "/PurchaseButton", false);
    if (engine::Transform* parent = button ? button->transform().parent() : nullptr)
        if (engine::Transform* label = parent->find("tfBuyLabel")) label->gameObject().setActive(false);
    Show(StarObject.get(), false);
    profile.BuyItem(currency, static_cast<float>(price), !animate, Locale("popup_amazing"), Locale("popup_unlocked_car"),
                    ItemBought::Car, "");
    record->owned = true;
    record->BuyCar();  // stores the car and the charge in one write
    if (!animate) {
        CompletePurchase(record->carId);
        return;
    }
    animatedPurchase = record->carId;
    startRoutine("LockAnimation");
}

engine::Routine UIGaragePage::LockAnimation() {
    Show(LockAnimationUnlock.get(), false);
    Show(LockAnimationUnlock.get(), true);
    co_await engine::endOfFrame();
    Show(LockAnimationBump.get(), false);
    co_await engine::seconds(lockAnimationSeconds);
    FinishAnimatedPurchase();
}

// The padlock's animation only delays what a purchase shows: a page left meanwhile (whose
// routines end with it) shows it at once.
void UIGaragePage::FinishAnimatedPurchase() {
    if (animatedPurchase == CarId::None) return;
    const CarId car = std::exchange(animatedPurchase, CarId::None);
    if (ProfileServices* services = ProfileServices::Installed())
        services->OpenBuyPopup(Locale("popup_amazing"), Locale("popup_unlocked_car"), ItemBought::Car, "");
    CompletePurchase(car);
}

void UIGaragePage::CompletePurchase(CarId) {
    FillCarInfo(false);
    ReportAchievement(AchievementType::BUY_CAR);
    bool allOwned = !CurrentCarsList().empty();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (const auto& car : CurrentCarsList()) {
        const auto* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
        const Record* record = kinematics ? profile.GetPlayerData(kinematics->carId) : nullptr;
        allOwned = allOwned && record && record->owned && !record->lockedByDaily;
    }
    if (allOwned) ReportAchievement(AchievementType::ALL_SCENARIO_CARS);
    CheckForLastCarUnlockedTracking(nullptr);
}

void UIGaragePage::OnCloseConfirmPopup() {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (!transitions) return;
    transitions->ClosePopup([this] {
        Signal_OnBuyCarButtonPressed(lastButton.get());
        Show("AnchorBottomRight/PlayButton", true);
    });
}

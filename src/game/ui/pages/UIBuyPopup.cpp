/*
 * Fills the buy panel from the unlocking record of the selected vehicle. UpdatePopupStatus is the
 * centre: it reads the record afresh, writes the texts and then takes either the owned path, with
 * upgrade cost and duration bar, or the locked path, with the price line. The button handlers pass
 * the purchase to the active trucks page and call it again, so the panel shows what the operation
 * left behind.
 */
#include "game/ui/pages/UIBuyPopup.h"

#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UITrucksPage.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using SharedUI::Translate;

namespace {

// Null without a manager, without an active page or when another page is active; the callers then
// skip the page's part of their work.
UITrucksPage* ActiveTrucksPage() {
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page ? page->gameObject().getComponent<UITrucksPage>() : nullptr;
}

// A short description by vehicle index, as the run controller's texts number them.
TrasformType DescriptionIndex(CarId id) {
    switch (id) {
        case CarId::Firetruck: return TrasformType::Firetruck;
        case CarId::Plane: return TrasformType::Plane;
        case CarId::Tank: return TrasformType::Tank;
        case CarId::Ufo: return TrasformType::Ufo;
        // An id not listed above gets the Bigfoot text.
        default: return TrasformType::Bigfoot;
    }
}

void Show(GameObject* object, bool shown) { SharedUI::SetActive(object, shown); }

}  // namespace

// The fields are found by path below this object, so renaming a node in the scene means changing
// the path here too.
void UIBuyPopup::awake() {
    nameText = SharedUI::ChildComponent<UITextField>(gameObject(), "nameTextField");
    shortDescrText = SharedUI::ChildComponent<UITextField>(gameObject(), "descrTextField");
    buyButtonText = SharedUI::ChildComponent<UITextField>(gameObject(), "BuyPanel/BuyButton/PriceTextField");
    upgradeButtonText = SharedUI::ChildComponent<UITextField>(gameObject(), "UpgradePanel/InfoItem/UpgradeButton/tfTextfield");
}

void UIBuyPopup::start() {
    SharedUI::SetText(MaxedOutText.get(), Translate("maxed"));
    interfaceSounds = SharedUI::InterfaceSounds();
    UpdatePopupStatus();
}

void UIBuyPopup::FillData(bool carChanged) {
    // Steppers are cleared on the page that contains this popup, whether or not it is the active
    // one, and stay as they are when the same vehicle is merely redrawn.
    if (carChanged)
        if (UITrucksPage* page = gameObject().getComponentInParent<UITrucksPage>()) page->ClearSteppers();
    UpdatePopupStatus();
}

void UIBuyPopup::UpdatePopupStatus() {
    const UnlockingManager::SpecialCarData* record = UnlockingManager::Instance().GetSpecialCarData(specialCarIndex);
    // An index without a record leaves the panel as it was.
    if (!record) return;
    // The info button uses this copy later to find the long description, so it must follow the
    // vehicle shown.
    currSpecialCarData = *record;
    buyCarCurrency = record->currency;
    const bool coins = buyCarCurrency == CurrencyType::FirstCurrency;
    Show(SharedUI::Child(gameObject(), "BuyPanel/BuyButton/Currency/coin"), coins);
    Show(SharedUI::Child(gameObject(), "BuyPanel/BuyButton/Currency/diamond"), !coins);
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    SharedUI::SetText(nameText.get(), gameplay ? gameplay->GetCarLocalizedStr(record->type) : std::string());
    SharedUI::SetText(shortDescrText.get(),
                      gameplay ? gameplay->GetCarLocalizedDescrStr(DescriptionIndex(record->type)) : std::string());
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "BuyPanel/buyTextField"), Translate("buy_for"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "UpgradePanel/tfTextLabel"), Translate("duration"));
    if (UITrucksPage* page = ActiveTrucksPage()) page->SetupLockedPanel(*record);
    Show(SharedUI::Child(gameObject(), "BuyPanel"), false);
    GameObject* secondLine = SharedUI::Child(gameObject(), "descrTextField2");
    if (!record->locked) {
        Show(SharedUI::Child(gameObject(), "UpgradePanel"), true);
        SharedUI::SetText(upgradeButtonText.get(), SharedUI::FormatTextNumber(record->upgradeCost()));
        // With a minimum of 0, level 3 fills barElement1 to barElement3 and leaves the rest up to
        // the maximum empty.
        FillDurationBar(record->level, 0, UITrucksPage::kMaxDurationLevel, false);
        Show(secondLine, false);
        return;
    }
    Show(SharedUI::Child(gameObject(), "UpgradePanel"), false);
    SharedUI::SetText(buyButtonText.get(), SharedUI::FormatTextNumber(record->cost));
    Show(secondLine, true);
    if (secondLine) SharedUI::SetText(secondLine->getComponent<UITextField>(), PriceLine(*record));
}

// The main price is described in diamonds and the alternative one in coins.
std::string UIBuyPopup::PriceLine(const UnlockingManager::SpecialCarData& record) const {
    const std::string cost = std::to_string(record.cost);
    // The player's level decides the wording. With a price of 50 diamonds, an alternative of 2000
    // coins and unlock level 8, a player at level 7 reads of 50 diamonds or reaching level 8, and
    // one at level 8 reads of 2000 coins or 50 diamonds.
    if (PlayerPersistentData::Instance().Level() < record.unlockAtLevel)
        return Translate("buy_for") + " " + cost + " " + Translate("diamonds") + " " + Translate("or") + " " +
               Translate("unlock_specials_prefix") + " " + std::to_string(record.unlockAtLevel) + " " +
               Translate("buy_with_coins_postfix");
    return Translate("buy_for") + " " + std::to_string(record.alternativeCost) + " " + Translate("coins") + " " +
           Translate("or") + " " + Translate("buy_for") + " " + cost + " " + Translate("diamonds");
}

void UIBuyPopup::FillDurationBar(int value, int minValue, int maxValue, bool forceEmpty) {
    GameObject* item = SharedUI::Child(gameObject(), "UpgradePanel/InfoItem");
    if (!item) return;
    GameObject* button = SharedUI::Child(*item, "UpgradeButton");
    if (button) {
        if (auto* upgrade = button->getComponent<UIButton>()) upgrade->SetState(UIButton::StateType::Normal);
        Show(SharedUI::Child(*button, "coin"), upgradeCarCurrency == CurrencyType::FirstCurrency);
        Show(SharedUI::Child(*button, "diamond"), upgradeCarCurrency == CurrencyType::SecondCurrency);
    }
    GameObject* bar = SharedUI::Child(*item, "Bar");
    // A missing bar counts as no children, which makes the element calls do nothing and leads to
    // the maxed-out branch below.
    const int children = bar ? static_cast<int>(bar->transform().childCount()) : 0;
    auto element = [&](int k, bool empty, bool full) {
        GameObject* node = bar ? SharedUI::Child(*bar, "barElement" + std::to_string(k)) : nullptr;
        if (!node) return;
        Show(SharedUI::Child(*node, "empty"), empty);
        Show(SharedUI::Child(*node, "full"), full);
    };
    // Elements are named from 1. Those up to minValue are full whatever value and forceEmpty say.
    for (int k = 1; k <= minValue; ++k) element(k, false, true);
    // Here k counts from 0, hence k + 1 in the name: for value 3, k = 2 fills element 3 and k = 3
    // leaves element 4 empty.
    for (int k = minValue; k < maxValue; ++k) {
        const bool empty = forceEmpty || k >= value;
        element(k + 1, empty, !empty);
    }
    // Elements past the maximum show neither picture: a bar of 12 with a maximum of 10 hides both
    // pictures of 11 and 12.
    for (int k = maxValue + 1; k <= children; ++k) element(k, false, false);
    // An upgrade is offered while value is below both the maximum and the number of elements in
    // the bar.
    if (value < maxValue && value < children) {
        // The swap below is for coming back from the maxed-out look; a button already active needs
        // no switching.
        if (button && button->activeSelf()) return;
        if (UITextField* maxed = MaxedOutText.get()) maxed->gameObject().setActive(false);
        Show(button, true);
        return;
    }
    // Takes away the cost that UpdatePopupStatus wrote just before calling here.
    SharedUI::SetText(upgradeButtonText.get(), "");
    Show(button, false);
    if (UITextField* maxed = MaxedOutText.get()) maxed->gameObject().setActive(true);
}

void UIBuyPopup::Signal_OnBuyReleased(UIButton*) {
    // The purchase goes first, so that the redraw reads the record after it; without an active
    // trucks page the panel is still redrawn.
    if (UITrucksPage* page = ActiveTrucksPage()) page->OnBuyPressed(static_cast<int>(specialCarIndex), truckRef.get());
    UpdatePopupStatus();
}

void UIBuyPopup::Signal_OnBuyAlternativeReleased(UIButton*) {
    if (UITrucksPage* page = ActiveTrucksPage())
        page->OnBuyAlternativePressed(static_cast<int>(specialCarIndex), truckRef.get());
    UpdatePopupStatus();
}

void UIBuyPopup::Signal_OnUpdateReleased(UIButton*) {
    if (UITrucksPage* page = ActiveTrucksPage()) page->OnMoreDurationPressed(static_cast<int>(specialCarIndex));
    UpdatePopupStatus();
}

void UIBuyPopup::Signal_OnInfoReleased(UIButton*) {
    SharedUI::PlayClick(interfaceSounds.get());
    // The popup has to be opened before FrontPopup is asked, since the description is written into
    // whichever popup is in front at that moment.
    SharedUI::OpenPopup("SingleButtonPopup");
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (front && gameplay)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(front->gameObject(), "content/popupTextField"),
                          gameplay->GetCarLocalizedLongDescrStr(currSpecialCarData.type));
}

/*
 * Fills the lost-streak offer each time it is entered and sends both of its choices on to the
 * calendar. Buying checks the balance, charges it, restores the streak and then opens the
 * calendar; skipping opens it with nothing charged. The price is read once on waking and serves
 * both the button's label and the charge, so the two agree. When the balance falls short the popup
 * is not closed: the currency shop is pushed and nothing else changes.
 */
#include "game/ui/popups/UIDailyBonusSequencePopup.h"

#include <string>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/popups/UIDailyBonusPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIDailyBonusSequencePopup::awake() {
    Base::awake();
    // With no loader the price keeps its initial 0.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) buyStreakBonusCost = loader->GetRecoverStreakCost();
}

void UIDailyBonusSequencePopup::Signal_OnEnter(UIPopup*) {
    // Looked up on the first entry and kept; a later entry searches again only while the reference
    // is empty. It serves just the car sprite at the end.
    if (!dailyBonusPopup)
        if (const UIRoot* root = UIRoot::Instance())
            dailyBonusPopup = SharedUI::ChildComponent<UIDailyBonusPopup>(root->gameObject(), "DailyBonusPopup");
    SharedUI::SetText(titleText.get(), SharedUI::Translate("streak_bonus_title"));
    SharedUI::SetText(descriptionText.get(), SharedUI::Translate("streak_bonus_description"));
    SharedUI::SetText(saveText.get(), SharedUI::Translate("streak_bonus_buy_text1"));
    SharedUI::SetText(daysLeftPrefixText.get(), SharedUI::Translate("streak_bonus_buy_text2"));
    const DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance();
    SharedUI::SetText(daysLeftText.get(), std::to_string(manager ? manager->DaysRemaining() : 0));
    SharedUI::SetText(daysLeftPostfixText.get(), SharedUI::Translate("streak_bonus_buy_text3"));
    if (UIButton* buy = buyButton.get()) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(buy->gameObject(), "tfTextfield"),
                          std::to_string(buyStreakBonusCost));
        // One icon at most matches the currency: the default SecondCurrency shows the diamond and
        // hides the coin.
        SharedUI::SetActive(SharedUI::Child(buy->gameObject(), "coin"), currency == CurrencyType::FirstCurrency);
        SharedUI::SetActive(SharedUI::Child(buy->gameObject(), "diamond"), currency == CurrencyType::SecondCurrency);
        // A completed purchase leaves the button disabled, so each entry has to enable it again.
        buy->SetState(UIButton::StateType::Normal);
    }
    if (UIButton* skip = skipButton.get())
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(skip->gameObject(), "TextField"), SharedUI::Translate("skip"));
    if (icon && dailyBonusPopup) icon->sprite = dailyBonusPopup->GetCarSprite();
}

void UIDailyBonusSequencePopup::OpenCalendar() {
    // The pop comes first; after the opening it would hit the calendar instead of this popup.
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    SharedUI::OpenPopup("DailyBonusPopup");
}

void UIDailyBonusSequencePopup::Signal_OnOkButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    OpenCalendar();
}

void UIDailyBonusSequencePopup::Signal_OnBuyButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const float cost = static_cast<float>(buyStreakBonusCost);
    // Checked before anything is changed, so the way to the shop leaves balance, streak and button
    // as they were.
    if (!profile.CanAfford(currency, cost)) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->PushPopup("CurrencyPopup", true);
        if (UIPopup* shop = ui->GetPopup("CurrencyPopup"))
            engine::send(shop->gameObject(), "Initialize", ShopPopupTypes::Diamonds);
        if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
            transitions->OnPageChanged("CurrencyPopup", "DailyBonusSequencePopup");
        return;
    }
    // A negative increment is the charge: a cost of 30 adds -30.
    profile.IncrementCurrency(currency, -cost);
    if (UIButton* buy = buyButton.get()) buy->SetState(UIButton::StateType::Disabled);
    if (DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance()) manager->RestoreDailyBonusStreak();
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    OpenCalendar();
}

void UIDailyBonusSequencePopup::OnBackButtonAction() { PopupButtons::Press(*this, "content/content/OkButton"); }

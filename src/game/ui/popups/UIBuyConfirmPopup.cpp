/*
 * Shows a car's price with the icon of its currency and passes the player's answer on. Enabling
 * sets up the background, a default OK label and the entry animation; Initialize then fills in the
 * question and the cost for one car and lays out the price row. Confirming only sends a message to
 * the active page, while cancelling closes the popup here.
 */
#include "game/ui/popups/UIBuyConfirmPopup.h"

#include "data/PlayerPersistentData.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

namespace {

void SetLocalX(engine::GameObject* object, float x) {
    if (!object) return;
    const engine::Vec3 at = object->transform().localPosition();
    object->transform().setLocalPosition({x, at.y, at.z});
}

}  // namespace

void UIBuyConfirmPopup::onEnable() {
    UIPopup::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    PopupSteps::SetKey(tfOk, "ok");
    engine::broadcast(gameObject(), "ResetEnterExitAnimation", UIEnterExitAnimations::AnimationType::FadeInPopup);
}

void UIBuyConfirmPopup::Initialize(CarId carId) {
    // Replaces the "ok" label that onEnable sets, so Initialize has to run after the popup is
    // enabled.
    PopupSteps::SetKey(tfOk, "yes");
    PopupSteps::SetKey(tfNo, "no");
    PopupSteps::SetKey(tfText, "confirm_buy_car");
    const PlayerPersistentData::PlayerData* car = PlayerPersistentData::Instance().GetPlayerData(carId);
    // Without a record the question is already set, but the cost and icons keep their previous
    // state.
    if (!car) {
        engine::logError("BuyConfirmPopup: no record for car ", static_cast<int>(carId));
        return;
    }
    SharedUI::SetText(tfCost.get(), SharedUI::FormatTextNumber(car->cost));
    SharedUI::SetActive(coinIcon.get(), car->currency == CurrencyType::FirstCurrency);
    SharedUI::SetActive(diamondIcon.get(), car->currency == CurrencyType::SecondCurrency);
    // Called directly so that the row is laid out for the new cost text.
    OnResizeDone(tfCost.get());
}

void UIBuyConfirmPopup::OnResizeDone(UITextField* field) {
    if (!field) return;
    // Allows 0.2 for each character and 0.4 for the icon, then takes half the total less 0.4. Four
    // characters give (0.8 + 0.4) * 0.5 - 0.4 = 0.2, which puts the icon at 0.6.
    const float x = (static_cast<float>(field->text.size()) * 0.2f + 0.4f) * 0.5f - 0.4f;
    SetLocalX(&field->gameObject(), x);
    SetLocalX(coinIcon.get(), x + 0.4f);
    SetLocalX(diamondIcon.get(), x + 0.4f);
}

// The garage closes the popup, then buys.
void UIBuyConfirmPopup::Signal_OnOkRelease(UIButton*) {
    const UIManager* ui = UIManager::Instance();
    // With no active page the press does nothing and the popup stays open.
    if (UIPage* page = ui ? ui->ActivePage() : nullptr) engine::send(page->gameObject(), "OnCloseConfirmPopup");
}

void UIBuyConfirmPopup::Signal_OnCancelRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

void UIBuyConfirmPopup::OnBackButtonAction() {
    // When neither button is usable, cancel runs directly so the back key still works; its handler
    // ignores the argument, so null will do.
    if (!PopupSteps::PressFirstUsable(gameObject(), {"content/CancelButton", "content/OkButton"})) Signal_OnCancelRelease(nullptr);
}

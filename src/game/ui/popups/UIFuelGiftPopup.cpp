/*
 * Gives the first fuel gift when OK is pressed, guarded by a flag in the player's profile.
 * Enabling only writes the texts, and the fireworks start when the StartFireworks message arrives.
 * The OK handler grants the gift, refreshes the currency display, clears the fireworks and closes
 * the popup, and the back key takes the same path by pressing the button.
 */
#include "game/ui/popups/UIFuelGiftPopup.h"

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIFuelGiftPopup::onEnable() {
    SharedUI::SetText(title.get(), SharedUI::Translate("fuel_gift_title"));
    SharedUI::SetText(description.get(), SharedUI::Translate("fuel_gift_description"));
    Base::onEnable();
}

// Does nothing unless both the fireworks object and the popup's "fireworks" child exist; that
// child's transform is passed along for the effect.
void UIFuelGiftPopup::StartFireworks() {
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "fireworks");
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance(); fireworks && placeholders)
        fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
}

// The flag is cleared first: a second press while the popup closes gives nothing more.
void UIFuelGiftPopup::Signal_OnOkSingleButtonRelease(UIButton*) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (profile.FirstTimeFuelFinished()) {
        profile.SaveFirstTimeFuelFinished();
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        // The gift is added to what is in the tank, not put in its place: with 2 units left and a
        // gift of 5, the fuel is set to 7.
        if (DurvantFuelManager* fuel = DurvantFuelManager::Instance(); fuel && loader)
            fuel->SetFuel(fuel->Fuel() + loader->GetFirstFuelGift());
        if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    }
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->ClearFireworks();
    PopupButtons::Close();
}

void UIFuelGiftPopup::OnBackButtonAction() {
    const UIManager* ui = UIManager::Instance();
    // While inputs are disabled the back key must not press OK, since that would grant the gift.
    if (ui && ui->disableInputs) return;
    PopupButtons::PressIfUsable(*this, "content/ResumeButton");
}

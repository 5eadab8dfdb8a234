/*
 * Sells the configured bundle of extra spins for the second currency, or sends a player who cannot
 * pay on to "NoMoreDiamonds". A purchase takes the price, adds the spins, saves the profile,
 * refreshes the currencies and closes, in that order.
 */
#include "game/ui/popups/UINoMoreSpinsPopup.h"

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"

void UINoMoreSpinsPopup::Signal_OnBuyExtraSpinRelease(UIButton*) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without the loader there is no price, so the press does nothing.
    if (!loader) return;
    const auto [quantity, price] = loader->GetExtraSpinData();
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::SecondCurrency, static_cast<float>(price))) {
        if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
            transitions->ClosePopupAndOpen("NoMoreDiamonds", SharedUI::Translate("not_enough_diamonds"), false);
        // The popup has already been replaced by the other one, so the Close below must not run.
        return;
    }
    profile.BuyItem(CurrencyType::SecondCurrency, static_cast<float>(price), false, "", "", ItemBought::Other, "");
    // The bundle adds to the spins already held: 2 held and 3 bought give 5.
    profile.SetExtraSpin(profile.ExtraSpin() + quantity);
    profile.Save(true);  // the spins and their price in one write
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    PopupButtons::Close();
}

void UINoMoreSpinsPopup::Signal_OnCancelRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PopupButtons::Close();
}

void UINoMoreSpinsPopup::OnBackButtonAction() { PopupButtons::Press(*this, "content/SkipButton"); }

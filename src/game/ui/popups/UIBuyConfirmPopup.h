#pragma once

#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The buy confirmation (object "BuyConfirmPopup") that the garage opens when Play is pressed on a
// car not owned: the car's cost beside its currency's icon, yes and no. Yes hands the decision
// back to the active page ("OnCloseConfirmPopup"); no closes.
class UIBuyConfirmPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Initialize", &UIBuyConfirmPopup::Initialize);
        c.message("OnResizeDone", &UIBuyConfirmPopup::OnResizeDone);
        c.message("Signal_OnOkRelease", &UIBuyConfirmPopup::Signal_OnOkRelease);
        c.message("Signal_OnCancelRelease", &UIBuyConfirmPopup::Signal_OnCancelRelease);
        c.message("OnBackButtonAction", &UIBuyConfirmPopup::OnBackButtonAction);
        c.reference(&UIBuyConfirmPopup::tfOk);
        c.reference(&UIBuyConfirmPopup::tfNo);
        c.reference(&UIBuyConfirmPopup::tfText);
        c.reference(&UIBuyConfirmPopup::tfCost);
        c.reference(&UIBuyConfirmPopup::coinIcon);
        c.reference(&UIBuyConfirmPopup::diamondIcon);
    }

    // Scene data.
    engine::Ref<UITextField> tfOk, tfNo, tfText, tfCost;
    engine::Ref<engine::GameObject> coinIcon, diamondIcon;

    // The car's record gives the cost and its currency.
    void Initialize(CarId carId);
    // Centres the cost and its icon on the cost's length.
    void OnResizeDone(UITextField* field);

    void onEnable() override;

private:
    void Signal_OnOkRelease(UIButton* button);
    void Signal_OnCancelRelease(UIButton* button);
    void OnBackButtonAction();
};

#pragma once

#include "data/EconomyRecords.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The login request (object "FBLoginRequest") of the UI root's login sequence, opened by every
// button that needs a social-network login: what a login brings (compete, fuel, diamonds) and a
// login button that hands the login to the active page and offers `rewardValue` of
// `rewardCurrency`, granted once a login completes.
class UIFBRequestLoginPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnSkipRelease", &UIFBRequestLoginPopup::Signal_OnSkipRelease);
        c.message("Signal_OnLoginWithRewardRelease", &UIFBRequestLoginPopup::Signal_OnLoginWithRewardRelease);
        c.message("OnBackButtonAction", &UIFBRequestLoginPopup::OnBackButtonAction);
        c.reference(&UIFBRequestLoginPopup::FBIcon);
        c.reference(&UIFBRequestLoginPopup::TitleTextfield);
        c.reference(&UIFBRequestLoginPopup::DescriptionTextfield1);
        c.reference(&UIFBRequestLoginPopup::DescriptionTextfield2);
        c.reference(&UIFBRequestLoginPopup::DescriptionTextfield3);
        c.reference(&UIFBRequestLoginPopup::loginButton);
    }

    // Scene data.
    engine::Ref<engine::GameObject> FBIcon;
    engine::Ref<UITextField> TitleTextfield, DescriptionTextfield1, DescriptionTextfield2, DescriptionTextfield3;
    engine::Ref<UIButton> loginButton;
    int rewardValue = 5;
    CurrencyType rewardCurrency = CurrencyType::SecondCurrency;

    void onEnable() override;

private:
    void Signal_OnSkipRelease(UIButton* button);
    void Signal_OnLoginWithRewardRelease(UIButton* button);
    void OnBackButtonAction();
};

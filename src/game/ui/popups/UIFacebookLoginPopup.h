#pragma once

#include "data/EconomyRecords.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The login offer (object "FacebookLoginPopup") that the login popup schedule opens for a player
// who is not logged in to the social network: a later button and a login button, which hands the
// login to the active page. Its rewarded login button also offers `rewardValue` of
// `rewardCurrency`, granted once a login completes.
class UIFacebookLoginPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnSkipRelease", &UIFacebookLoginPopup::Signal_OnSkipRelease);
        c.message("Signal_OnLoginRelease", &UIFacebookLoginPopup::Signal_OnLoginRelease);
        c.message("Signal_OnLoginWithRewardRelease", &UIFacebookLoginPopup::Signal_OnLoginWithRewardRelease);
        c.message("OnBackButtonAction", &UIFacebookLoginPopup::OnBackButtonAction);
        c.reference(&UIFacebookLoginPopup::FBIcon);
        c.reference(&UIFacebookLoginPopup::TitleTextfield);
        c.reference(&UIFacebookLoginPopup::DescriptionTextfield1);
        c.reference(&UIFacebookLoginPopup::DescriptionTextfield2);
        c.reference(&UIFacebookLoginPopup::RewardTextfield);
        c.reference(&UIFacebookLoginPopup::GetTextfield);
        c.reference(&UIFacebookLoginPopup::loginButton);
    }

    // Scene data; any text field may be absent.
    engine::Ref<engine::GameObject> FBIcon;
    engine::Ref<UITextField> TitleTextfield, DescriptionTextfield1, DescriptionTextfield2, RewardTextfield, GetTextfield;
    engine::Ref<UIButton> loginButton;
    int rewardValue = 0;
    CurrencyType rewardCurrency = CurrencyType::FirstCurrency;

    void onEnable() override;

private:
    void Signal_OnSkipRelease(UIButton* button);
    void Signal_OnLoginRelease(UIButton* button);
    void Signal_OnLoginWithRewardRelease(UIButton* button);
    void OnBackButtonAction();
};

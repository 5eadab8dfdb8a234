#pragma once

#include "game/ui/pages/UIRewardPage.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UITextField;

// "SkipMissionPopup", opened by the result page after failed runs: step 1 suggests upgrading the
// car and goes on to the next page; step 2 sells the location's mission as done for diamonds.
class UISkipMissionPopup : public UIPopup {
public:
    using Base = UIPopup;
    using SkipMissionOffer = UIRewardPage::SkipMissionOffer;

    static void describe(auto& c) {
        c.message("SetupPopup", &UISkipMissionPopup::SetupPopup);
        c.message("Signal_OnOkRelease", &UISkipMissionPopup::Signal_OnOkRelease);
        c.message("Signal_OnSkipButtonRelease", &UISkipMissionPopup::Signal_OnSkipButtonRelease);
        c.message("Signal_OnCancelRelease", &UISkipMissionPopup::Signal_OnCancelRelease);
        c.message("OnBackButtonAction", &UISkipMissionPopup::OnBackButtonAction);
        c.reference(&UISkipMissionPopup::Step1Item);
        c.reference(&UISkipMissionPopup::Step2Item);
        c.reference(&UISkipMissionPopup::title_step1);
        c.reference(&UISkipMissionPopup::title_step2);
        c.reference(&UISkipMissionPopup::description_step1);
        c.reference(&UISkipMissionPopup::description_step2);
        c.reference(&UISkipMissionPopup::buttonText);
    }

    // Scene data.
    engine::Ref<engine::GameObject> Step1Item, Step2Item;
    engine::Ref<UITextField> title_step1, title_step2, description_step1, description_step2, buttonText;

    int Cost() const { return cost; }

    void SetupPopup(SkipMissionOffer offer);
    void Signal_OnOkRelease(UIButton* button);
    void Advance();
    void Signal_OnSkipButtonRelease(UIButton* button);
    void Signal_OnCancelRelease(UIButton* button);
    void OnBackButtonAction();

    void onEnable() override;

private:
    int cost = 0;
};

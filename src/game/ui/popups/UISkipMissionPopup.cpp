#include "game/ui/popups/UISkipMissionPopup.h"

#include <string>

#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UISkipMissionPopup::onEnable() {
    SharedUI::SetText(title_step1.get(), SharedUI::Translate("skip_popup_title_step1"));
    SharedUI::SetText(title_step2.get(), SharedUI::Translate("skip_popup_title_step2"));
    SharedUI::SetText(description_step1.get(), SharedUI::Translate("skip_popup_text_step1"));
    SharedUI::SetText(description_step2.get(), SharedUI::Translate("skip_popup_text_step2"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/step1/OkButton/tfTextField"),
                      SharedUI::Translate("skip_popup_upgrade"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/step2/CancelButton/tfTextField"),
                      SharedUI::Translate("cancel"));
    Base::onEnable();
}

void UISkipMissionPopup::SetupPopup(SkipMissionOffer offer) {
    SharedUI::SetActive(Step1Item.get(), offer.step == 1);
    SharedUI::SetActive(Step2Item.get(), offer.step == 2);
    if (offer.step != 2) return;
    cost = offer.price;
    SharedUI::SetText(buttonText.get(), std::to_string(cost));
}

void UISkipMissionPopup::Signal_OnOkRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (const UIManager* ui = UIManager::Instance())
        if (UIPage* page = ui->ActivePage())
            if (auto* reward = page->gameObject().getComponent<UIRewardPage>()) reward->StopSwitchPanel();
    engine::Ref<UISkipMissionPopup> self = this;
    PopupButtons::Close([self] {
        if (UISkipMissionPopup* popup = self.get()) popup->Advance();
    });
}

void UISkipMissionPopup::Advance() {
    if (UIRoot* root = UIRoot::Instance()) engine::send(root->gameObject(), "OnMissionPageAdvance");
}

void UISkipMissionPopup::Signal_OnSkipButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (!PlayerPersistentData::Instance().CanAfford(CurrencyType::SecondCurrency, static_cast<float>(cost))) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(ShopPopupTypes::Diamonds);
        return;
    }
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance(); missions && missions->PayMissionSkip(cost))
        UIRewardPage::skipMissionCounter = 0;
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    PopupButtons::Close();
}

void UISkipMissionPopup::Signal_OnCancelRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    PopupButtons::Close();
}

void UISkipMissionPopup::OnBackButtonAction() { PopupButtons::PressIfUsable(*this, "content/step1/OkButton"); }

/*
 * Shows a purchase's text, spinning icon and OK button, driven from outside through the show and
 * hide calls. The OK calls only set a flag; update applies it to the button each frame, so a
 * change is seen at the next update. The icon calls act at once, and the icon turns only while it
 * is active in the hierarchy.
 */
#include "game/ui/popups/UIInAppFeedbackPopup.h"

#include "core/TimeManager.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIInAppFeedbackPopup::awake() {
    Base::awake();
    purchaseAnimObj = SharedUI::Child(gameObject(), "icon_purchase");
    okButton = SharedUI::ChildComponent<UIButton>(gameObject(), "OkButton");
    if (okButton) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(okButton->gameObject(), "TextField"),
                          SharedUI::Translate("ok"));
        okButton->gameObject().setActive(false);
    }
    // Matches the button switched off above; otherwise the next update could turn it on again.
    hideOkButton = true;
}

void UIInAppFeedbackPopup::onEnable() {
    Base::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
}

void UIInAppFeedbackPopup::SetText(const std::string& text) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "popupTextField"), text);
}

void UIInAppFeedbackPopup::ShowPurchaseIcon() { SharedUI::SetActive(purchaseAnimObj.get(), true); }
void UIInAppFeedbackPopup::HidePurchaseIcon() { SharedUI::SetActive(purchaseAnimObj.get(), false); }

void UIInAppFeedbackPopup::update() {
    engine::GameObject* icon = purchaseAnimObj.get();
    const TimeManager* time = TimeManager::Instance();
    if (icon && time && icon->activeInHierarchy()) {
        // Scaled by frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
        // adds 3 degrees. The angle is kept while the icon is hidden, and the turn goes on from
        // there.
        zRotation += time->MasterSource()->DeltaTime() * kDegreesPerSecond;
        icon->transform().setLocalEulerAngles({0, 0, zRotation});
    }
    if (okButton) okButton->gameObject().setActive(!hideOkButton && okButton->transform().position().y != 0);
}

void UIInAppFeedbackPopup::Signal_OkButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

void UIInAppFeedbackPopup::OnBackButtonAction() {
    // The back key counts only while OK is switched on, so it cannot dismiss a purchase still in
    // progress. Invoking the release event runs the same handlers as a real press.
    if (okButton && okButton->gameObject().activeSelf()) okButton->onReleaseEvent.Invoke(okButton.get());
}

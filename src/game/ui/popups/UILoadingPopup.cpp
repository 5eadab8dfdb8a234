/*
 * Turns the waiting icon and writes the popup's text. awake finds the icon and clears the text;
 * update then advances one angle by the master time source and applies it to the icon. Without an
 * icon, a time manager or an active icon the angle stays as it is.
 */
#include "game/ui/popups/UILoadingPopup.h"

#include "core/TimeManager.h"
#include "game/ads/AdmobControl.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UILoadingPopup::awake() {
    Base::awake();
    purchaseAnimObj = SharedUI::Child(gameObject(), "content/icon_purchase");
    SetText({});
}

void UILoadingPopup::onEnable() {
    Base::onEnable();
    const UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsPopupInStack(*this)) return;  // only when pushed, not as the scene is built
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UILoadingPopup::SetText(const std::string& text) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/popupTextField"), text);
}

void UILoadingPopup::update() {
    engine::GameObject* icon = purchaseAnimObj.get();
    const TimeManager* time = TimeManager::Instance();
    if (!icon || !time || !icon->activeInHierarchy()) return;
    // At 150 degrees per second a step of 0.02 s adds 3 degrees.
    zRotation += time->MasterSource()->DeltaTime() * kDegreesPerSecond;
    icon->transform().setLocalEulerAngles({0, 0, -zRotation});
}

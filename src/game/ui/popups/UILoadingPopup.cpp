#include "game/ui/popups/UILoadingPopup.h"

#include "core/TimeManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UITextField.h"

void UILoadingPopup::awake() {
    Base::awake();
    purchaseAnimObj = SharedUI::Child(gameObject(), "content/icon_purchase");
    SetText({});
}

void UILoadingPopup::SetText(const std::string& text) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/popupTextField"), text);
}

void UILoadingPopup::update() {
    engine::GameObject* icon = purchaseAnimObj.get();
    const TimeManager* time = TimeManager::Instance();
    if (!icon || !time || !icon->activeInHierarchy()) return;
    zRotation += time->MasterSource()->DeltaTime() * kDegreesPerSecond;
    icon->transform().setLocalEulerAngles({0, 0, -zRotation});
}

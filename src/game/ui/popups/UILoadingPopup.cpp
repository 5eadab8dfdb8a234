#include "game/ui/popups/UILoadingPopup.h"

#include "platform/engine/GameObject.h"
#include "ui/framework/UITextField.h"

void UILoadingPopup::SetText(const std::string& text) {
    auto* field = gameObject().getComponentInChildren<UITextField>(true);
    if (!field) return;
    field->text = text;
    field->ApplyParameters();
}

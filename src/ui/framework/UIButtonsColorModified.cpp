/*
 * Keeps a list of the text fields below the object and repaints the active ones on button signals
 * and on enabling. Inactive fields stay in the list and get their colour at the next repaint that
 * finds them active.
 */
#include "ui/framework/UIButtonsColorModified.h"

#include "platform/engine/GameObject.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

void UIButtonsColorModified::awake() {
    if (UIButton* button = getComponent<UIButton>()) listenToButtonSignals(*button, gameObject());
    RefreshTextFields();
    if (enabled()) recolorLabels(colors.normal);
}

void UIButtonsColorModified::onEnable() { recolorLabels(buttonDisabled() ? colors.disabled : colors.normal); }

void UIButtonsColorModified::RefreshTextFields() {
    textFields_.clear();
    for (UITextField* field : gameObject().getComponentsInChildren<UITextField>()) textFields_.emplace_back(field);
    setEnabled(!textFields_.empty());
}

// Without a button on the object the answer is false, so the normal colours apply.
bool UIButtonsColorModified::buttonDisabled() const {
    const UIButton* button = getComponent<UIButton>();
    return button && button->State() == UIButton::StateType::Disabled;
}

// An earlier release handler may have disabled the button already; asking for the state now keeps
// this later message from painting the hover colour over the disabled one.
void UIButtonsColorModified::OnRelease() { recolorLabels(buttonDisabled() ? colors.disabled : colors.onHover); }

void UIButtonsColorModified::recolorLabels(engine::render::Color color) {
    for (const auto& ref : textFields_) {
        UITextField* field = ref.get();
        if (!field || !field->gameObject().activeInHierarchy()) continue;
        // The match is case-sensitive and works anywhere in the name.
        if (field->gameObject().name().find("stroke") != std::string::npos) continue;
        field->color = color;
        field->ApplyParameters();
    }
}

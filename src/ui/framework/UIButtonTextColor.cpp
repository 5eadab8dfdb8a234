/*
 * Hooks up to the button's signals, then gathers the text fields and paints them in the normal
 * colour. The list is a snapshot: fields added later are recoloured only after another
 * RefreshTextFields.
 */
#include "ui/framework/UIButtonTextColor.h"

#include "platform/engine/GameObject.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

void UIButtonTextColor::awake() {
    if (UIButton* button = getComponent<UIButton>()) listenToButtonSignals(*button, gameObject());
    RefreshTextFields();
    recolor(textFields_, colors.normal);
}

void UIButtonTextColor::RefreshTextFields() {
    textFields_.clear();
    for (UITextField* field : gameObject().getComponentsInChildren<UITextField>(true)) textFields_.emplace_back(field);
    setEnabled(!textFields_.empty());
}

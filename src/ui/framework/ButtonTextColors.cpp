/*
 * Subscribes an object by message name to a button's state signals, and paints a group of text
 * fields in one colour.
 */
#include "ui/framework/ButtonTextColors.h"

#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

void recolor(const std::vector<engine::Ref<UITextField>>& fields, engine::render::Color color) {
    for (const auto& ref : fields)
        if (UITextField* field = ref.get()) {
            field->color = color;
            // The colour is set first because this call re-applies the field with it.
            field->ApplyParameters();
        }
}

void listenToButtonSignals(UIButton& button, engine::GameObject& object) {
    // The targets are bound by string, so renaming a handler on the object means changing its name
    // here too.
    button.onPressedEvent.AddTarget(&object, "UIButtonTextColor_OnPressed");
    button.onReleaseEvent.AddTarget(&object, "UIButtonTextColor_OnRelease");
    button.onReleaseOutsideEvent.AddTarget(&object, "UIButtonTextColor_OnReleaseOutside");
    button.onMouseOverEvent.AddTarget(&object, "UIButtonTextColor_OnMouseOver");
    button.onMouseOutEvent.AddTarget(&object, "UIButtonTextColor_OnMouseOut");
    button.onEnableEvent.AddTarget(&object, "UIButtonTextColor_OnEnable");
    button.onDisableEvent.AddTarget(&object, "UIButtonTextColor_OnDisable");
}

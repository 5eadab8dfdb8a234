#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/framework/ButtonTextColors.h"

// Recolours the text fields on its object and below as the button on its object changes state.
class UIButtonTextColor : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("UIButtonTextColor_OnPressed", &UIButtonTextColor::OnPressed);
        c.message("UIButtonTextColor_OnRelease", &UIButtonTextColor::OnHover);
        c.message("UIButtonTextColor_OnReleaseOutside", &UIButtonTextColor::OnNormal);
        c.message("UIButtonTextColor_OnMouseOver", &UIButtonTextColor::OnHover);
        c.message("UIButtonTextColor_OnMouseOut", &UIButtonTextColor::OnNormal);
        c.message("UIButtonTextColor_OnEnable", &UIButtonTextColor::OnNormal);
        c.message("UIButtonTextColor_OnDisable", &UIButtonTextColor::OnDisabled);
    }

    ButtonTextColors colors;  // scene data

    // Collects the text fields again; the component is on exactly when there is one.
    void RefreshTextFields();
    const std::vector<engine::Ref<UITextField>>& TextFields() const { return textFields_; }

    void awake() override;

private:
    void OnPressed() { recolor(textFields_, colors.onPressed); }
    void OnHover() { recolor(textFields_, colors.onHover); }
    void OnNormal() { recolor(textFields_, colors.normal); }
    void OnDisabled() { recolor(textFields_, colors.disabled); }

    std::vector<engine::Ref<UITextField>> textFields_;
};

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/framework/ButtonTextColors.h"

class UIButton;

// Like UIButtonTextColor, for the active text fields below it, but outlines (objects named with
// "stroke") keep their colour, and a release or enable of a disabled button shows the disabled colour.
class UIButtonsColorModified : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("UIButtonTextColor_OnPressed", &UIButtonsColorModified::OnPressed);
        c.message("UIButtonTextColor_OnRelease", &UIButtonsColorModified::OnRelease);
        c.message("UIButtonTextColor_OnReleaseOutside", &UIButtonsColorModified::OnNormal);
        c.message("UIButtonTextColor_OnMouseOver", &UIButtonsColorModified::OnHover);
        c.message("UIButtonTextColor_OnMouseOut", &UIButtonsColorModified::OnNormal);
        c.message("UIButtonTextColor_OnEnable", &UIButtonsColorModified::OnNormal);
        c.message("UIButtonTextColor_OnDisable", &UIButtonsColorModified::OnDisabled);
    }

    ButtonTextColors colors;  // scene data

    void RefreshTextFields();

    void awake() override;
    void onEnable() override;

private:
    void OnPressed() { recolorLabels(colors.onPressed); }
    void OnRelease();
    void OnHover() { recolorLabels(colors.onHover); }
    void OnNormal() { recolorLabels(colors.normal); }
    void OnDisabled() { recolorLabels(colors.disabled); }
    void recolorLabels(engine::render::Color color);
    bool buttonDisabled() const;

    std::vector<engine::Ref<UITextField>> textFields_;
};

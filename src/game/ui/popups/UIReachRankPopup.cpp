/*
 * Fills the advice's first line and tap hint, then places that line and the stars from the length
 * of the text.
 */
#include "game/ui/popups/UIReachRankPopup.h"

#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

void UIReachRankPopup::ShowTexts() {
    SharedUI::SetText(tfText1.get(), SharedUI::Translate("unlock_tier_prefix"));
    OnResizeDone(tfText1.get());
    SharedUI::SetText(tfTap.get(), SharedUI::Translate("popup_tutorial_tap"));
}

void UIReachRankPopup::OnResizeDone(UITextField* field) {
    if (!field) return;
    engine::Transform& text = field->transform();
    const engine::Vec3 at = text.localPosition();
    // With 10 characters: (2.0 + 0.4) * 0.5 - 0.4 = 0.8, and the stars go 0.4 further, to 1.2.
    const float x = (static_cast<float>(field->text.size()) * 0.2f + 0.4f) * 0.5f - 0.4f;
    text.setLocalPosition({x, at.y, at.z});
    if (!starsGo) return;
    const engine::Vec3 stars = starsGo->transform().localPosition();
    starsGo->transform().setLocalPosition({x + 0.4f, stars.y, stars.z});
}

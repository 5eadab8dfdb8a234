/*
 * Gives a button a hover look and keeps an arrow beside its text. awake finds the button and text,
 * subscribes to the mouse events and creates the two arrow objects; the handlers then swap the
 * arrows and the text colour through ShowHover. update places both arrows from the text's current
 * bounds, so a swap does not move the arrow.
 */
#include "game/ui/widgets/UITavrixBtn.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

void UITavrixBtn::awake() {
    button = getComponent<UIButton>();
    textField = gameObject().getComponentInChildren<UITextField>();
    if (button) {
        button->onMouseOverEvent.AddTarget(&gameObject(), "TavrixMouseOver");
        button->onMouseOutEvent.AddTarget(&gameObject(), "TavrixMouseOut");
        // A release outside the button also ends the hover look.
        button->onReleaseOutsideEvent.AddTarget(&gameObject(), "TavrixMouseOut");
    }
    // The scene's colour is saved before a hover can overwrite it, and TavrixMouseOut restores it.
    if (textField) textColor = textField->color;
    if (arrow && textField) CreateArrows();
}

void UITavrixBtn::CreateArrows() {
    // The button's right offset grows by the arrow's width in whole pixels.
    if (button) button->resizeOffset.right += std::round(arrow->rect.width);
    // A sprite 50 pixels high and 0.5 units tall gives 0.01 units per pixel, so the 30-pixel gap
    // becomes 0.3 units; a zero height gives 0 instead of a division by zero.
    pixelsToUnit = arrow->rect.height > 0 ? arrow->size().y / arrow->rect.height : 0;
    arrowGO = &CreateArrow("arrow", arrow);
    arrowOverGO = &CreateArrow("arrowOver", arrowOver);
    arrowOverGO->setActive(false);
}

engine::GameObject& UITavrixBtn::CreateArrow(const char* name, const std::optional<engine::render::Sprite>& sprite) {
    engine::GameObject& object = engine::createObject(name, &transform());
    object.setLayer(gameObject().layer());
    // Without an arrowOver sprite the hover object still exists, holding a default sprite. The
    // text field must be present here, which awake checks before creating arrows.
    auto& renderer = object.addComponent<engine::render::SpriteRenderer>(sprite.value_or(engine::render::Sprite{}));
    renderer.sortingOrder = textField->sortingOrder;
    return object;
}

void UITavrixBtn::update() {
    if (!arrowGO || !textField) return;
    const engine::Aabb text = textField->GetRendererBounds();
    const engine::GameObject* normal = button ? button->normal.get() : nullptr;
    // The depth comes from the button's normal object when there is one, otherwise from this
    // object.
    const float z = (normal ? normal->transform() : transform()).position().z;
    const engine::Vec3 position{text.max.x + pixelsToUnit * arrowGapPixels, (text.min.y + text.max.y) * 0.5f, z};
    arrowGO->transform().setPosition(position);
    if (arrowOverGO) arrowOverGO->transform().setPosition(position);
}

void UITavrixBtn::TavrixMouseOver(UIButton*) { ShowHover(true, textColorOver); }

void UITavrixBtn::TavrixMouseOut(UIButton*) { ShowHover(false, textColor); }

void UITavrixBtn::ShowHover(bool hover, engine::render::Color color) {
    if (textField) {
        textField->color = color;
        textField->ApplyParameters();
    }
    if (arrowGO) arrowGO->setActive(!hover);
    if (arrowOverGO) arrowOverGO->setActive(hover);
}

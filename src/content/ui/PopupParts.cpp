/*
 * Assembles popup pieces as child objects under whatever parent it is handed, and keeps no state
 * of its own. Placing a text can be repeated, since an object already at that name is taken over
 * and laid out afresh; panels, buttons and burst holders are made without such a lookup first. A
 * button gets its release handler in a separate call, which needs the finished button.
 */
#include "content/ui/PopupParts.h"

#include <string>

#include "content/ui/UINodes.h"
#include "platform/engine/Component.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace popup_parts {

using engine::GameObject;
using engine::render::TextAnchor;

// The lookup is dereferenced unchecked, so the popup must already have its content child.
GameObject& Content(engine::Component& popup) { return popup.transform().find("content")->gameObject(); }

UITextField& TextAt(GameObject& parent, std::string_view name, engine::Vec3 at, int size, float width,
                    engine::render::Color tint) {
    engine::Transform* existing = parent.transform().find(name);
    GameObject& object = existing ? existing->gameObject() : ui_nodes::Node(name, parent);
    object.transform().setLocalPosition(at);
    UITextField* field = object.getComponent<UITextField>();
    if (!field) field = &ui_nodes::Label(object, "", size, width, TextAnchor::MiddleCenter, tint);
    field->size = size;
    field->width = width;
    // Half the field's size as pivot centres it on `at`; it reads the width, so it follows that
    // assignment.
    field->pivot = {width / 2, field->height / 2};
    field->alignment = TextAnchor::MiddleCenter;
    field->color = tint;
    field->sortingOrder = kTextOrder;
    field->dynamic = true;  // openers write their texts while it shows
    return *field;
}

void Panel(GameObject& content, engine::Vec2 size) {
    ui_nodes::Box(ui_nodes::Node("Panel", content, {0, 0, kPanelZ}), {size.x, size.y, 0.01f}, kPanel);
}

GameObject& PopupButton(GameObject& parent, std::string_view name, engine::Vec3 at, engine::render::Color color,
                        std::string_view caption) {
    // The z of `at` is ignored: the button stands at kTextZ.
    GameObject& button = ui_nodes::FacedButton(parent, name, {at.x, at.y, kTextZ}, {0.5f, 0.16f}, color, kFaceZ, 40,
                                               kTextOrder);
    GameObject& label = button.transform().find("TextField")->gameObject();
    label.getComponent<UITextField>()->dynamic = true;  // openers write it while the popup slides in
    // Renamed last, because the lookup above needs the default name.
    if (caption != "TextField") label.setName(std::string(caption));
    return button;
}

void Bind(GameObject& button, engine::Component& popup, std::string_view handler) {
    button.getComponent<UIButton>()->onReleaseEvent.AddTarget(&popup.gameObject(), handler);
}

GameObject& Fireworks(GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size, int count) {
    GameObject& holder = ui_nodes::Node(name, parent, at);
    constexpr int columns = 5;
    // Rounds up: 7 bursts take 2 rows, 5 take 1.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        // The columns fall at -0.5, -0.25, 0, 0.25 and 0.5 of the width; a short last row fills
        // from the left.
        const float x = (static_cast<float>(i % columns) / (columns - 1) - 0.5f) * size.x;
        // A single row sits at 0, since rows - 1 would divide by zero.
        const float y = rows > 1 ? (static_cast<float>(i / columns) / static_cast<float>(rows - 1) - 0.5f) * size.y : 0;
        ui_nodes::Node("burst" + std::to_string(i), holder, {x, y, 0});
    }
    return holder;
}

}  // namespace popup_parts

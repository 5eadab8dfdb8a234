/*
 * Passes placement, visibility and destruction on to the state pictures and the caption.
 * SetTransform and SetVisibility work as a pair through dirtyTransforms: the first marks pictures
 * that are hidden, the second brings the current state's picture up to date when it is shown.
 */
#include "ui/framework/legacy/Button.h"

namespace QRT::UI {

Button::Button()
    : onPressed(QRT::Core::Signal::Create<Button>()),
      onRelease(QRT::Core::Signal::Create<Button>()),
      onReleaseOutside(QRT::Core::Signal::Create<Button>()),
      onMouseOver(QRT::Core::Signal::Create<Button>()),
      onMouseOut(QRT::Core::Signal::Create<Button>()) {}

void Button::SetTransform(const QRT::Math::QRTMatrix4x4& m) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        if (elements[i]->Visibility()) elements[i]->SetTransform(m);
        else dirtyTransforms[i] = true;
    }
    text->SetTransform(m);
    // Kept so that a marked picture can later take the latest matrix, however many it missed.
    transform = m;
    invTransform = m.inverse();
}

std::vector<std::shared_ptr<UIElement>> Button::Elements() const {
    std::vector<std::shared_ptr<UIElement>> result;
    for (const auto& element : elements)
        if (element) result.push_back(element);
    // A caption without a font is left out, so callers get only non-null entries.
    if (text->font) result.push_back(text);
    return result;
}

void Button::SetVisibility(bool v) {
    if (v == visible) return;
    visible = v;
    const std::shared_ptr<UIElement> picture = current();
    if (!picture) return;
    text->SetVisibility(v);
    picture->SetVisibility(v);
    // A reference, so that clearing it below writes to the array; the other states keep their
    // marks.
    bool& dirty = dirtyTransforms[static_cast<std::size_t>(state)];
    if (v && dirty) {
        picture->SetTransform(transform);
        dirty = false;
    }
}

void Button::Destroy() {
    for (const auto& element : elements)
        if (element) element->Destroy();
    text->Destroy();
}

}  // namespace QRT::UI

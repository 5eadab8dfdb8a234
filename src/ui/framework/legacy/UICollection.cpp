/*
 * Holds elements and buttons in two maps keyed by name and passes each group call to the members,
 * skipping null entries. The two kinds end differently: an element is destroyed directly, while a
 * button goes through the old UI manager, which also drops its own references to it. Positions
 * given as screen fractions become a pixel matrix and then take the same path as any other
 * transform.
 */
#include "ui/framework/legacy/UICollection.h"

#include "core/math/QRTQuaternion.h"
#include "platform/engine/Log.h"
#include "ui/framework/legacy/UIManager_OLD.h"
#include "ui/framework/legacy/UIVector2.h"

namespace QRT::UI {

void UICollection::AddElement(std::string_view name, std::shared_ptr<UIElement> element) {
    // try_emplace leaves the existing entry alone when the name is taken and reports that in
    // second.
    if (!elements_.try_emplace(std::string(name), std::move(element)).second)
        engine::logError("UICollection: an element named ", name, " is already in the collection");
}

bool UICollection::RemoveElement(std::string_view name) {
    const auto found = elements_.find(name);
    if (found == elements_.end()) return false;
    if (found->second) found->second->Destroy();
    elements_.erase(found);
    return true;
}

UIElement* UICollection::GetElement(std::string_view name) const {
    const auto found = elements_.find(name);
    // Null means either an unknown name or an entry stored with a null pointer.
    return found == elements_.end() ? nullptr : found->second.get();
}

void UICollection::AddButton(std::string_view name, std::shared_ptr<Button> button) {
    if (!buttons_.try_emplace(std::string(name), std::move(button)).second)
        engine::logError("UICollection: a button named ", name, " is already in the collection");
}

bool UICollection::RemoveButton(std::string_view name) {
    const auto found = buttons_.find(name);
    if (found == buttons_.end()) return false;
    UIManager_OLD* manager = UIManager_OLD::Instance();
    // Checked before anything changes, so on failure the button stays in the collection and can be
    // removed later.
    if (!manager) {
        engine::logError("UICollection: no old UI manager to destroy the button ", name);
        return false;
    }
    // Must come before the erase: the manager gets a reference to the pointer held in this map
    // entry.
    manager->DestroyButton(found->second);
    buttons_.erase(found);
    return true;
}

Button* UICollection::GetButton(std::string_view name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void UICollection::SetTransform(const QRT::Math::QRTMatrix4x4& transform) {
    for (const auto& [name, element] : elements_)
        if (element) element->SetTransform(transform);
    for (const auto& [name, button] : buttons_)
        if (button) button->SetTransform(transform);
}

void UICollection::SetScissorRect(std::string_view name, engine::render::Rect rect) {
    for (const auto& [key, element] : elements_)
        if (element) element->SetScissorRect(name, rect);
    // Elements() returns no null pointers, so the inner loop needs no check.
    for (const auto& [key, button] : buttons_)
        if (button)
            for (const auto& element : button->Elements()) element->SetScissorRect(name, rect);
}

void UICollection::SetPosition(const QRT::Math::QRTVector3& pos) {
    // On an 800 x 600 screen, (0.5, 0.25) gives (400, 150). The custom rectangle's corner is not
    // added, and the new matrix replaces any earlier rotation.
    const engine::Vec2 offset = UIVector2(pos.x, pos.y).AsVector2Offset();
    SetTransform(QRT::Math::QRTMatrix4x4::TRS({offset.x, offset.y, 0}, QRT::Math::QRTQuaternion::identity, {1, 1, 1}));
}

void UICollection::SetVisibility(bool visible) {
    for (const auto& [name, element] : elements_)
        if (element) element->SetVisibility(visible);
    for (const auto& [name, button] : buttons_)
        if (button) button->SetVisibility(visible);
}

void UICollection::Destroy() {
    for (const auto& [name, element] : elements_)
        if (element) element->Destroy();
    if (UIManager_OLD* manager = UIManager_OLD::Instance())
        for (const auto& [name, button] : buttons_) manager->DestroyButton(button);
}

}  // namespace QRT::UI

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/math/QRTMatrix4x4.h"
#include "core/math/QRTVector3.h"
#include "platform/render/Rect.h"
#include "ui/framework/legacy/Button.h"
#include "ui/framework/legacy/UIElement.h"

namespace QRT::UI {

// Named elements and named buttons of the older UI system that move, show, clip and die together.
// Elements always go before buttons.
class UICollection {
public:
    virtual ~UICollection() = default;

    // A name already present is refused (logged) and changes nothing.
    virtual void AddElement(std::string_view name, std::shared_ptr<UIElement> element);
    virtual bool RemoveElement(std::string_view name);
    virtual UIElement* GetElement(std::string_view name) const;
    virtual void AddButton(std::string_view name, std::shared_ptr<Button> button);
    // Needs the old UI manager, which destroys the button.
    virtual bool RemoveButton(std::string_view name);
    virtual Button* GetButton(std::string_view name) const;
    virtual void SetTransform(const QRT::Math::QRTMatrix4x4& transform);
    virtual void SetScissorRect(std::string_view name, engine::render::Rect rect);
    // pos.x and pos.y as fractions of the screen; pos.z is not used.
    virtual void SetPosition(const QRT::Math::QRTVector3& pos);
    virtual void SetVisibility(bool visible);
    // Destroys every member; the maps keep their entries, so the owner drops the collection after.
    virtual void Destroy();

    std::size_t ElementCount() const { return elements_.size(); }
    std::size_t ButtonCount() const { return buttons_.size(); }

private:
    std::map<std::string, std::shared_ptr<UIElement>, std::less<>> elements_;
    std::map<std::string, std::shared_ptr<Button>, std::less<>> buttons_;
};

}  // namespace QRT::UI

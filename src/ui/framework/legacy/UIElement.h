#pragma once

#include <string>
#include <string_view>

#include "core/math/QRTMatrix4x4.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"

namespace QRT::UI {

// Anything drawable in the older UI system: placed by a matrix, on a pixel rectangle of the
// screen, with a colour, a visibility, a depth and an optional named clipping rectangle.
class UIElement {
public:
    virtual ~UIElement() = default;
    virtual const QRT::Math::QRTMatrix4x4& Transform() const = 0;
    virtual void SetTransform(const QRT::Math::QRTMatrix4x4& transform) = 0;
    virtual engine::render::Rect ScreenRect() const = 0;
    virtual void SetScreenRect(engine::render::Rect rect) = 0;
    virtual engine::render::Color Color() const = 0;
    virtual void SetColor(engine::render::Color color) = 0;
    virtual bool Visibility() const = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual int Depth() const = 0;
    virtual void SetDepth(int depth) = 0;
    virtual void SetScissorRect(std::string_view name, engine::render::Rect rect) = 0;
    virtual void SetScissorRectWithTransform(std::string_view name, engine::render::Rect rect,
                                             const QRT::Math::QRTMatrix4x4& transform) = 0;
    virtual void RemoveScissorRect() = 0;
    virtual const std::string& GetScissorRectName() const = 0;
    virtual void Destroy() = 0;
};

}  // namespace QRT::UI

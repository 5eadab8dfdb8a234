#include "ui/framework/legacy/BasicElement.h"

namespace QRT::UI {

void BasicElement::SetScissorRect(std::string_view name, engine::render::Rect rect) {
    scissorName_ = name;
    scissorRect_ = rect;
}

// The rectangle is given in the space of the matrix; the clip keeps its bounds on the screen.
void BasicElement::SetScissorRectWithTransform(std::string_view name, engine::render::Rect rect,
                                               const QRT::Math::QRTMatrix4x4& transform) {
    const QRT::Math::QRTVector3 origin = transform.position();
    SetScissorRect(name, {rect.x + origin.x, rect.y + origin.y, rect.width, rect.height});
}

void BasicElement::RemoveScissorRect() {
    scissorName_.clear();
    scissorRect_ = {};
}

}  // namespace QRT::UI

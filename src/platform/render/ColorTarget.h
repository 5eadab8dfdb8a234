#pragma once

#include "platform/render/Color.h"

namespace engine::render {

// A component with a colour that animation clips can drive (renderers, and any UI element
// that tints itself).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
};

}  // namespace engine::render

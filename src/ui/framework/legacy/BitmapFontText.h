#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "ui/framework/legacy/BasicElement.h"

namespace QRT::UI {

// A caption of the older system: a text in a font, drawn as an element.
class BitmapFontText : public BasicElement {
public:
    std::shared_ptr<engine::render::Font> font;
    std::string text;
};

}  // namespace QRT::UI

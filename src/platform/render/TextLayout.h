#pragma once

#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Rect.h"

namespace engine::render {

// Where the text block sits relative to the object's origin, in reading order.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// How the lines line up inside the block.
enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    float fontSize = 32.f;              // pixels from ascender to descender
    float characterSize = 1.f / 32.f;   // local units per pixel: the defaults give lines one unit high
    float lineSpacing = 1.f;            // times the font's line height
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

struct GlyphQuad {
    Rect box;  // local units
    Rect uv;
};

// A UTF-8 text set in lines (a line feed starts a new one; a tab is four spaces): one quad per
// visible character and the rectangle of the block, whose width is the widest line's advance.
class TextLayout {
public:
    void layout(const Font& font, std::string_view utf8, const TextStyle& style);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    const Rect& bounds() const { return bounds_; }
    const std::vector<float>& lineWidths() const { return lineWidths_; }

private:
    std::vector<GlyphQuad> quads_;
    std::vector<float> lineWidths_;
    Rect bounds_;
};

// The code point of a UTF-8 text that starts at `at` (inside the text), moving `at` past it;
// malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

}  // namespace engine::render

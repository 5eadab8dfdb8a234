#pragma once

#include <string_view>
#include <vector>

#include "platform/render/Color.h"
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
    FontStyle fontStyle = FontStyle::Normal;
    // Reads the tags <b>, <i>, <color=#rrggbb>, <color=#rrggbbaa>, <color=name> and <size=pixels>
    // with their closing tags; a tag that is not one of these is drawn as it stands.
    bool richText = false;

    constexpr bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Rect box;  // local units
    Rect uv;
    Color color = Color::white();  // a colour tag's, multiplied into the renderer's tint
    float slant = 0;               // italic: how far the top edge leans right of the bottom edge
    bool bold = false;             // drawn from the bold face's atlas
};

// A UTF-8 text set in lines (a line feed starts a new one; a tab is four spaces): one quad per
// visible character and the rectangle of the block, whose width is the widest line's advance.
// A line is as high as its largest character. Laying out again reuses the buffers.
class TextLayout {
public:
    void layout(const Font& font, std::string_view utf8, const TextStyle& style);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    const Rect& bounds() const { return bounds_; }
    const std::vector<float>& lineWidths() const { return lineWidths_; }

private:
    struct Line {
        float width = 0;
        float scale = 0;  // of its largest character; the text's own scale when it has none
    };

    void measureLines(const Font& font, std::string_view text, const TextStyle& style);

    std::vector<GlyphQuad> quads_;
    std::vector<float> lineWidths_;
    std::vector<Line> lines_;
    Rect bounds_;
};

// The code point of a UTF-8 text that starts at `at` (inside the text), moving `at` past it;
// malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

}  // namespace engine::render

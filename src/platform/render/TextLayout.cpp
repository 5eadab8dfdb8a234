/*
 * Turns UTF-8 text with optional style tags into positioned glyph quads. The text is walked twice
 * by the same kind of reader: measureLines() finds each line's width and largest scale, then
 * layout() uses them to place the block around its anchor and emit the quads. Both walks must
 * split lines and advance the pen alike, because the second indexes the lines the first one
 * stored. StyledReader keeps the tag state and nextCodepoint() does the decoding.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kSpacesPerTab = 4;
constexpr float kItalicLean = 0.2f;       // horizontal lean per unit of height
constexpr std::size_t kLongestTag = 24;   // "<color=#rrggbbaa>" and room for a name
constexpr int kNestedTags = 8;            // colour and size tags nested deeper are drawn as text

// The advance is in the font's own units, and callers multiply it by the reader's scale. A
// carriage return takes no width, so "\r\n" lays out like "\n".
float advanceOf(const Font& font, char32_t c) {
    if (c == U'\t') return font.glyph(U' ').advance * kSpacesPerTab;
    if (c == U'\r') return 0;
    return font.glyph(c).advance;
}

// These rely on the anchors being numbered row by row: 5 gives column 2 and row 1, the middle
// right.
int column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

bool parseHex(std::string_view digits, Color& out) {
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Alpha starts at 1 for the six-digit form, which fills only the first three channels:
    // "ff0000" gives (1, 0, 0, 1).
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, value, 16);
        // from_chars stops quietly at the first bad digit, so "1g" is caught only by checking that
        // both digits were used.
        if (ec != std::errc() || end != digits.data() + 2 * i + 2) return false;
        channels[i] = static_cast<float>(value) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool parseColor(std::string_view value, Color& out) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return parseHex(value.substr(1), out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 10> kNames{{{"black", {0, 0, 0, 1}},
                                                   {"blue", {0, 0, 1, 1}},
                                                   {"cyan", {0, 1, 1, 1}},
                                                   {"green", {0, 0.5f, 0, 1}},
                                                   {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                   {"magenta", {1, 0, 1, 1}},
                                                   {"orange", {1, 0.65f, 0, 1}},
                                                   {"red", {1, 0, 0, 1}},
                                                   {"white", {1, 1, 1, 1}},
                                                   {"yellow", {1, 0.92f, 0.016f, 1}}}};
    for (const Named& named : kNames)
        if (named.name == value) {
            out = named.color;
            return true;
        }
    return false;
}

bool parsePixels(std::string_view value, float& out) {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The whole value must be a number, so "12px" is refused, as are zero, negatives and NaN. The
    // output may have been written even on failure; the caller then discards it.
    return ec == std::errc() && end == value.data() + value.size() && out > 0;
}

// Walks a text character by character with the face, size, colour and lean its tags give.
class StyledReader {
public:
    // Entry 0 of each stack holds the style's own value and is never popped. Sizes are in pixels:
    // with a character size of 1 and a font 32 pixels high, size 16 gives a scale of 0.5. The font
    // and the text are only referred to, so both must outlive the reader.
    StyledReader(const Font& font, std::string_view text, const TextStyle& style)
        : font_(font), text_(text), rich_(style.richText), unitsPerPixel_(style.characterSize / font.pixelHeight()) {
        sizes_[0] = style.fontSize;
        colors_[0] = Color::white();
        bold_ = isBold(style.fontStyle) ? 1 : 0;
        italic_ = isItalic(style.fontStyle) ? 1 : 0;
    }

    // The next character, tags skipped; false at the end.
    bool next(char32_t& c) {
        while (at_ < text_.size()) {
            // After a tag the loop tests the end again, so adjacent tags and a tag that ends the
            // text both work. A refused tag leaves the position alone and its "<" is decoded as a
            // character.
            if (rich_ && text_[at_] == '<' && readTag()) continue;
            c = nextCodepoint(text_, at_);
            return true;
        }
        return false;
    }

    const Font& face() const { return font_.face(bold_ > 0); }
    bool bold() const { return bold_ > 0; }
    bool italic() const { return italic_ > 0; }
    float scale() const { return sizes_[static_cast<std::size_t>(sizeDepth_)] * unitsPerPixel_; }
    Color color() const { return colors_[static_cast<std::size_t>(colorDepth_)]; }

private:
    // At a "<": applies and skips a tag this reader knows; false leaves it to be drawn.
    bool readTag() {
        const std::size_t close = text_.find('>', at_);
        // The longest hex colour tag has its ">" 16 places after the "<", well within the limit.
        // The limit also keeps a stray "<" from pairing with a distant ">".
        if (close == std::string_view::npos || close - at_ > kLongestTag) return false;
        const std::string_view tag = text_.substr(at_ + 1, close - at_ - 1);
        if (!apply(tag)) return false;
        at_ = close + 1;
        return true;
    }

    bool apply(std::string_view tag) {
        // Bold and italic are counts, so in "<b><b>x</b>y</b>" the y is still bold. The style's
        // own bold counts as one, so an unmatched "</b>" turns it off.
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        if (tag == "/b") return bold_ = std::max(0, bold_ - 1), true;
        if (tag == "/i") return italic_ = std::max(0, italic_ - 1), true;
        if (tag == "/color") return colorDepth_ = std::max(0, colorDepth_ - 1), true;
        if (tag == "/size") return sizeDepth_ = std::max(0, sizeDepth_ - 1), true;
        // With entry 0 taken by the style, seven colours can be open at once; a further one falls
        // through to the final return and is drawn as text.
        if (tag.starts_with("color=") && colorDepth_ + 1 < kNestedTags) {
            Color color;
            if (!parseColor(tag.substr(6), color)) return false;
            colors_[static_cast<std::size_t>(++colorDepth_)] = color;
            return true;
        }
        if (tag.starts_with("size=") && sizeDepth_ + 1 < kNestedTags) {
            float pixels = 0;
            if (!parsePixels(tag.substr(5), pixels)) return false;
            sizes_[static_cast<std::size_t>(++sizeDepth_)] = pixels;
            return true;
        }
        return false;
    }

    const Font& font_;
    std::string_view text_;
    std::size_t at_ = 0;
    bool rich_;
    float unitsPerPixel_;
    std::array<float, kNestedTags> sizes_{};
    std::array<Color, kNestedTags> colors_{};
    int sizeDepth_ = 0, colorDepth_ = 0;
    int bold_ = 0, italic_ = 0;
};

}  // namespace

// Decodes one character from UTF-8, with the position required to be inside the text. At least one
// byte is consumed even on bad input, so callers looping to the end do finish. The bytes E2 82 AC
// give 2, then 0x82, then 0x20AC.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = -1;  // continuation bytes after the lead
    // Starting at C2 rules out overlong two-byte forms, which is why the check below looks only at
    // the longer ones.
    if (lead >= 0xC2 && lead < 0xE0) extra = 1;
    if (lead >= 0xE0 && lead < 0xF0) extra = 2;
    if (lead >= 0xF0 && lead < 0xF5) extra = 3;
    // For a sequence cut off by the end of the text only the lead byte is consumed.
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so E2 followed by "A" gives a replacement character
        // and then the A.
        if ((byte(at) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(at++) & 0x3F);
    }
    bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return overlong || surrogate || c > 0x10FFFF ? kReplacement : c;
}

void TextLayout::measureLines(const Font& font, std::string_view text, const TextStyle& style) {
    lines_.clear();
    StyledReader reader(font, text, style);
    Line line;
    char32_t c = 0;
    while (reader.next(c)) {
        if (c == U'\n') {
            // A line with no characters has no scale of its own and takes the one in force at its
            // end, so blank lines keep their height.
            lines_.push_back(line.scale > 0 ? line : Line{line.width, reader.scale()});
            line = {};
            continue;
        }
        line.width += advanceOf(reader.face(), c) * reader.scale();
        line.scale = std::max(line.scale, reader.scale());
    }
    // The last line has no newline to close it. This push also means there is at least one line
    // even for empty text, which layout() needs for front() and back().
    lines_.push_back(line.scale > 0 ? line : Line{line.width, reader.scale()});
}

void TextLayout::layout(const Font& font, std::string_view text, const TextStyle& style) {
    quads_.clear();
    measureLines(font, text, style);
    lineWidths_.clear();
    for (const Line& line : lines_) lineWidths_.push_back(line.width);

    const float lineFactor = (font.ascent() + font.descent() + font.lineGap()) * style.lineSpacing;
    // The height runs from the first line's ascent to the last line's descent, plus one step per
    // further line. With ascent 24, descent 8, no gap, spacing 1 and scale 1, two lines take 24 +
    // 8 + 32 = 64.
    float blockHeight = font.ascent() * lines_.front().scale + font.descent() * lines_.back().scale;
    for (std::size_t i = 1; i < lines_.size(); ++i) blockHeight += lineFactor * lines_[i].scale;
    const float blockWidth = *std::max_element(lineWidths_.begin(), lineWidths_.end());
    // Columns 0, 1 and 2 shift the block left by none, half or all of its width; rows raise its
    // top likewise.
    const float left = -blockWidth * 0.5f * static_cast<float>(column(style.anchor));
    const float top = blockHeight * 0.5f * static_cast<float>(row(style.anchor));
    bounds_ = {left, top - blockHeight, blockWidth, blockHeight};

    auto alignment = static_cast<float>(style.alignment);  // 0, 1 or 2 halves of the spare width
    std::size_t line = 0;
    // In a block 100 wide, a line of 60 with alignment 1 starts 20 from the left edge.
    float penX = left + (blockWidth - lines_[0].width) * 0.5f * alignment;
    float baseline = top - font.ascent() * lines_[0].scale;
    StyledReader reader(font, text, style);
    char32_t c = 0;
    while (reader.next(c)) {
        if (c == U'\n') {
            ++line;
            penX = left + (blockWidth - lines_[line].width) * 0.5f * alignment;
            // The step uses the scale of the line being entered, matching the sum in blockHeight.
            baseline -= lineFactor * lines_[line].scale;
            continue;
        }
        const Font& face = reader.face();
        const float scale = reader.scale();
        if (c != U'\t' && c != U'\r') {
            const Glyph& g = face.glyph(c);
            // A glyph with an empty box gets no quad, but the pen still moves past it below.
            if (g.box.width > 0 && g.box.height > 0) {
                GlyphQuad quad{{penX + g.box.x * scale, baseline + g.box.y * scale, g.box.width * scale,
                                g.box.height * scale},
                               g.uv, reader.color(), 0, reader.bold()};
                if (reader.italic()) {
                    // The lean is measured from the baseline: a box starting 5 above it moves
                    // right by 1, one starting below it moves left. The slant is the further shift
                    // of the top edge, 4 for a box 20 high.
                    quad.box.x += (quad.box.y - baseline) * kItalicLean;
                    quad.slant = quad.box.height * kItalicLean;
                }
                quads_.push_back(quad);
            }
        }
        penX += advanceOf(face, c) * scale;
    }
}

}  // namespace engine::render

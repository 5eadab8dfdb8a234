#include "platform/render/TextLayout.h"

#include <algorithm>

namespace engine::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kSpacesPerTab = 4;

float advanceOf(const Font& font, char32_t c) {
    if (c == U'\t') return font.glyph(U' ').advance * kSpacesPerTab;
    if (c == U'\r') return 0;
    return font.glyph(c).advance;
}

int column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = -1;  // continuation bytes after the lead
    if (lead >= 0xC2 && lead < 0xE0) extra = 1;
    if (lead >= 0xE0 && lead < 0xF0) extra = 2;
    if (lead >= 0xF0 && lead < 0xF5) extra = 3;
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(at++) & 0x3F);
    }
    bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return overlong || surrogate || c > 0x10FFFF ? kReplacement : c;
}

void TextLayout::layout(const Font& font, std::string_view text, const TextStyle& style) {
    quads_.clear();
    lineWidths_.clear();
    const float scale = style.fontSize / font.pixelHeight() * style.characterSize;

    float width = 0;
    for (std::size_t at = 0; at <= text.size();) {
        if (at == text.size() || text[at] == '\n') {
            lineWidths_.push_back(width);
            width = 0;
            ++at;
            continue;
        }
        width += advanceOf(font, nextCodepoint(text, at)) * scale;
    }

    const float blockWidth = *std::max_element(lineWidths_.begin(), lineWidths_.end());
    const float lineHeight = (font.ascent() + font.descent() + font.lineGap()) * scale * style.lineSpacing;
    const float blockHeight =
        (font.ascent() + font.descent()) * scale + static_cast<float>(lineWidths_.size() - 1) * lineHeight;
    const float left = -blockWidth * 0.5f * static_cast<float>(column(style.anchor));
    const float top = blockHeight * 0.5f * static_cast<float>(row(style.anchor));
    bounds_ = {left, top - blockHeight, blockWidth, blockHeight};

    auto alignment = static_cast<float>(style.alignment);  // 0, 1 or 2 halves of the spare width
    std::size_t line = 0;
    float penX = left + (blockWidth - lineWidths_[0]) * 0.5f * alignment;
    float baseline = top - font.ascent() * scale;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            ++at;
            ++line;
            penX = left + (blockWidth - lineWidths_[line]) * 0.5f * alignment;
            baseline -= lineHeight;
            continue;
        }
        char32_t c = nextCodepoint(text, at);
        if (c != U'\t' && c != U'\r') {
            const Glyph& g = font.glyph(c);
            if (g.box.width > 0 && g.box.height > 0)
                quads_.push_back({{penX + g.box.x * scale, baseline + g.box.y * scale, g.box.width * scale,
                                   g.box.height * scale},
                                  g.uv});
        }
        penX += advanceOf(font, c) * scale;
    }
}

}  // namespace engine::render

#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace engine::render {

// One character of a baked font, in pixels of the baked size.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;  // pen movement to the next character
    Rect box;           // the drawn rectangle relative to the pen on the baseline, y up
    Rect uv;            // where it lies in the atlas
};

// The faces a text can ask for; italic is drawn slanted from the upright face.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

constexpr bool isBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
constexpr bool isItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// A TrueType font baked once into an atlas texture at one pixel size (ascender to descender),
// covering Latin-1, Latin Extended-A and common punctuation. Characters it lacks draw as "?".
class Font {
public:
    static constexpr float kBakedPixelHeight = 48.f;

    // Nothing (and a logged error) when the file cannot be read or is no usable font.
    static std::shared_ptr<Font> load(const std::filesystem::path& file);
    static std::shared_ptr<Font> fromTrueType(std::span<const std::uint8_t> ttf, std::string name);

    const std::string& name() const { return name_; }
    float pixelHeight() const { return kBakedPixelHeight; }
    float ascent() const { return ascent_; }    // above the baseline
    float descent() const { return descent_; }  // below the baseline, positive
    float lineGap() const { return lineGap_; }
    bool hasGlyph(char32_t codepoint) const;
    const Glyph& glyph(char32_t codepoint) const;
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

    // The face bold text is drawn with: the bold face given, else this one.
    const Font& face(bool bold) const { return bold && bold_ ? *bold_ : *this; }
    void setBoldFace(std::shared_ptr<Font> bold) { bold_ = std::move(bold); }

private:
    Font() = default;

    std::string name_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::size_t fallback_ = 0;
    std::shared_ptr<Texture> atlas_;
    std::shared_ptr<Font> bold_;
};

// The game's font: assets/fonts/DejaVuSans.ttf, else the system's copy from fonts-dejavu-core,
// with DejaVuSans-Bold.ttf (found the same way) as its bold face. Loaded on first use; nothing
// (logged once) when the regular face cannot be read; without the bold face bold text is upright.
std::shared_ptr<Font> defaultFont();

}  // namespace engine::render

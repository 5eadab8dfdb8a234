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

private:
    Font() = default;

    std::string name_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::size_t fallback_ = 0;
    std::shared_ptr<Texture> atlas_;
};

// The game's font: assets/fonts/DejaVuSans.ttf, else the system's copy from fonts-dejavu-core.
// Loaded on first use; nothing (logged once) when neither can be read.
std::shared_ptr<Font> defaultFont();

}  // namespace engine::render

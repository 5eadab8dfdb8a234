/*
 * Turns TrueType data into a table of glyph metrics straight away and leaves the atlas pixels to
 * be painted later. Building a font first finds a rectangle for each character it has, then works
 * out metrics and atlas coordinates from those rectangles without drawing. The texture receives a
 * function that owns copies of the font data and rectangles and rasterises them when called. Both
 * halves must agree on where a glyph lies, so the painter compares its result with the metrics
 * handed out earlier.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine::render {
namespace {

// Ends the doubling in pack(): the sizes run 256x256, 512x256, 512x512 and so on up to 4096x4096.
constexpr int kMaxAtlasSide = 4096;
const char* const kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// The list has to contain "?" (63), because fromTrueType() refuses a font without it. The gap from
// 127 to 159 leaves out control characters.
std::vector<int> wantedCodepoints() {
    std::vector<int> codepoints;
    for (int c = 32; c <= 126; ++c) codepoints.push_back(c);
    for (int c = 160; c <= 383; ++c) codepoints.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) codepoints.push_back(c);
    return codepoints;
}

constexpr int kPadding = 1;

// Where each glyph goes in a square-ish atlas, doubling it until they all fit; no pixels yet.
bool pack(const stbtt_fontinfo& info, std::vector<int>& codepoints, std::vector<stbrp_rect>& rects, int& width,
          int& height) {
    width = height = 256;
    for (;;) {
        stbtt_pack_context context;
        // Null pixels are enough here, since this context only places rectangles.
        if (!stbtt_PackBegin(&context, nullptr, width, height, 0, kPadding, nullptr)) return false;
        stbtt_pack_range range{};
        range.font_size = Font::kBakedPixelHeight;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        // Each round starts with cleared rectangles, so no was_packed flag survives from the
        // smaller size.
        rects.assign(codepoints.size(), {});
        const int count = stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
        stbtt_PackFontRangesPackRects(&context, rects.data(), count);
        stbtt_PackEnd(&context);
        if (std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; })) return true;
        // Width doubles before height, so a height at the limit means the width is there too and
        // no larger size is left.
        if (height == kMaxAtlasSide) return false;
        if (width == height)
            width *= 2;
        else
            height *= 2;
    }
}

// A packed glyph's place and metrics, as painting it into its rectangle gives them (one sample a pixel).
stbtt_packedchar placed(const stbtt_fontinfo& info, int codepoint, float scale, stbrp_rect r) {
    const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
    // The packed rectangle includes padding on its left and top, which stb skips when painting. A
    // rectangle at (10, 20) of 13 by 9 becomes 12 by 8 pixels at (11, 21). r is a copy, so the
    // caller's rectangle keeps its padding.
    r.x += kPadding;
    r.y += kPadding;
    r.w -= kPadding;
    r.h -= kPadding;
    int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    stbtt_packedchar p{};
    p.x0 = static_cast<unsigned short>(r.x);
    p.y0 = static_cast<unsigned short>(r.y);
    p.x1 = static_cast<unsigned short>(r.x + r.w);
    p.y1 = static_cast<unsigned short>(r.y + r.h);
    // Font units times scale give pixels. The offsets below are whole pixels from the pen, because
    // one sample a pixel adds no subpixel shift.
    p.xadvance = scale * static_cast<float>(advance);
    p.xoff = static_cast<float>(x0);
    p.yoff = static_cast<float>(y0);
    p.xoff2 = static_cast<float>(x0 + r.w);
    p.yoff2 = static_cast<float>(y0 + r.h);
    return p;
}

// White everywhere with the coverage in alpha, so multiplying by a text colour tints the glyph and
// keeps its soft edges.
codec::Image atlasImage(const std::vector<std::uint8_t>& coverage, int width, int height) {
    codec::Image image{width, height, {}};
    image.rgba.resize(coverage.size() * codec::Image::channels);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        image.rgba[i * 4] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] = 255;
        image.rgba[i * 4 + 3] = coverage[i];
    }
    return image;
}

// Floats are compared exactly because placed() repeats stb's own arithmetic; a change to the
// scale, padding or oversampling on one side shows up here.
bool samePlace(const stbtt_packedchar& a, const stbtt_packedchar& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.xadvance == b.xadvance && a.xoff == b.xoff &&
           a.yoff == b.yoff && a.xoff2 == b.xoff2 && a.yoff2 == b.yoff2;
}

// Rasterises the glyphs into the rectangles packed for them.
codec::Image paintAtlas(const std::vector<std::uint8_t>& ttf, std::vector<int>& codepoints, std::vector<stbrp_rect> rects,
                        int width, int height, const std::string& name) {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_fontinfo info;
    stbtt_pack_context context;
    // A stbtt_fontinfo points into the font data, so it is set up afresh on this function's own
    // copy of the bytes. On failure the atlas comes back fully transparent.
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) ||
        !stbtt_PackBegin(&context, coverage.data(), width, height, 0, kPadding, nullptr)) {
        logError("font: cannot paint the glyphs of ", name);
        return atlasImage(coverage, width, height);
    }
    std::vector<stbtt_packedchar> painted(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = Font::kBakedPixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = painted.data();
    // Gathering rectangles normally fills these in. That step is skipped here, so they are set by
    // hand, to the one sample a pixel placed() assumes.
    range.h_oversample = range.v_oversample = 1;
    // Rendering moves the rectangles past their padding, so the comparison below needs them as
    // they were packed.
    const std::vector<stbrp_rect> packed = rects;
    stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data());
    stbtt_PackEnd(&context);
    const float scale = stbtt_ScaleForPixelHeight(&info, Font::kBakedPixelHeight);
    for (std::size_t i = 0; i < codepoints.size(); ++i)
        if (!samePlace(painted[i], placed(info, codepoints[i], scale, packed[i]))) {
            logError("font: the glyphs of ", name, " were painted away from their places");
            // One mismatch is logged for the whole font, and the painted atlas is still returned.
            break;
        }
    return atlasImage(coverage, width, height);
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("font: cannot read ", file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return fromTrueType(bytes, file.filename().string());
}

std::shared_ptr<Font> Font::fromTrueType(std::span<const std::uint8_t> ttf, std::string name) {
    stbtt_fontinfo info;
    // Empty data gets -1 without stb reading a header that is not there. Index 0 picks the first
    // face of a font collection.
    int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        logError("font: ", name, " is not a TrueType font");
        return nullptr;
    }
    std::vector<int> codepoints = wantedCodepoints();
    // Glyph 0 is TrueType's missing-character shape. Dropping those codepoints lets glyph() answer
    // with "?" instead.
    std::erase_if(codepoints, [&](int c) { return stbtt_FindGlyphIndex(&info, c) == 0; });
    if (std::find(codepoints.begin(), codepoints.end(), '?') == codepoints.end()) {
        logError("font: ", name, " has no \"?\" to stand in for missing characters");
        return nullptr;
    }

    std::vector<stbrp_rect> rects;
    int width = 0, height = 0;
    if (!pack(info, codepoints, rects, width, height)) {
        logError("font: the glyphs of ", name, " do not fit an atlas of ", kMaxAtlasSide, " pixels");
        return nullptr;
    }

    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale makes ascender to descender 48 pixels. With an ascent of 1900 and a descent of
    // -500 font units it is 48 / 2400 = 0.02, giving 38 above the baseline and 10 below; the line
    // gap comes on top of that.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(-descent) * scale;
    font->lineGap_ = static_cast<float>(lineGap) * scale;

    auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        // rects and codepoints run in parallel, so index i must mean the same character in both.
        const stbtt_packedchar p = placed(info, codepoints[i], scale, rects[i]);
        Glyph g;
        g.codepoint = static_cast<char32_t>(codepoints[i]);
        g.advance = p.xadvance;
        // stb measures y downwards from the baseline; the atlas rows run from the top.
        g.box = {p.xoff, -p.yoff2, p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        // v runs up from the bottom while atlas rows run down, so the glyph's last row gives its
        // lower edge. Rows 64 to 80 of a 256-pixel atlas give v = 1 - 80/256 = 0.6875 and a height
        // of 0.0625.
        g.uv = {p.x0 / w, 1.f - p.y1 / h, (p.x1 - p.x0) / w, (p.y1 - p.y0) / h};
        font->glyphs_.push_back(g);
    }
    // hasGlyph() and glyph() search by halves and need this order. The fallback index is taken
    // after sorting so that it stays right.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    font->fallback_ = static_cast<std::size_t>(
        std::find_if(font->glyphs_.begin(), font->glyphs_.end(), [](const Glyph& g) { return g.codepoint == U'?'; }) -
        font->glyphs_.begin());

    // The span belongs to the caller, so the function keeps its own copy of the bytes. It is
    // mutable because paintAtlas() takes the codepoints by non-const reference, as stb wants a
    // plain int pointer.
    font->atlas_ = std::make_shared<Texture>(
        width, height,
        [ttf = std::vector<std::uint8_t>(ttf.begin(), ttf.end()), codepoints, rects, width, height, name = font->name_]() mutable {
            return paintAtlas(ttf, codepoints, rects, width, height, name);
        });
    // Clamping keeps samples at one edge of the atlas from picking up texels of the opposite edge.
    font->atlas_->wrap = TextureWrap::Clamp;
    return font;
}

// False for a character that glyph() would draw as "?", which lets a caller tell the two apart.
bool Font::hasGlyph(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == codepoint;
}

// The reference points into this font's table and lasts as long as the font does.
const Glyph& Font::glyph(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == codepoint ? *it : glyphs_[fallback_];
}

namespace {

// A bundled face, else the system's copy; nothing (logged) when neither exists.
std::shared_ptr<Font> loadFace(const char* file) {
    std::filesystem::path bundled = assetFolder() / "fonts" / file;
    std::filesystem::path system = std::filesystem::path(kSystemFonts) / file;
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ignored;
    // Existence decides, not loading: a bundled file that fails to load is not followed by the
    // system's copy.
    if (std::filesystem::exists(bundled, ignored)) return Font::load(bundled);
    if (std::filesystem::exists(system, ignored)) return Font::load(system);
    logError("font: ", file, " is neither at ", bundled.string(), " nor at ", system.string(),
             " (install fonts-dejavu-core)");
    return nullptr;
}

}  // namespace

std::shared_ptr<Font> defaultFont() {
    // A static is initialised once, even with several threads calling. A failure is kept as well,
    // so later calls return null without trying again.
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> regular = loadFace("DejaVuSans.ttf");
        if (!regular) {
            logError("font: text will not be drawn");
            return regular;
        }
        // A null bold face is fine here: face(true) then returns the regular font.
        regular->setBoldFace(loadFace("DejaVuSans-Bold.ttf"));
        return regular;
    }();
    return font;
}

}  // namespace engine::render

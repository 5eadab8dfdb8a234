/*
 * Checks how text becomes glyph quads, from loading a font and laying out a string to the draws
 * that reach the backend. The layout tests share a fixture that keeps one font and one layout, and
 * mostly work at the baked size, so that expected widths are plain sums of glyph advances. The
 * renderer tests run whole frames and then read the recorded draws, the world bounds and the count
 * of vertex builds. Font files that cannot be loaded are checked by the null result and the
 * captured log.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "RenderTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"

namespace {

using engine::render::Font;
using engine::render::Rect;
using engine::render::TextAlignment;
using engine::render::TextAnchor;
using engine::render::TextLayout;
using engine::render::TextStyle;

// The baked pixel size at one unit per pixel: widths read in the atlas's own pixels.
TextStyle pixels() {
    TextStyle style;
    style.fontSize = Font::kBakedPixelHeight;
    style.characterSize = 1;
    return style;
}

class Text : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font) << "the bundled font did not load"; }
    float advance(char32_t c) const { return font->glyph(c).advance; }
    // The returned bounds belong to the fixture's layout, which the next call lays out again. Copy
    // the Rect or the number if it must outlive that call.
    const Rect& layOut(std::string_view text, TextStyle style = pixels()) {
        layout.layout(*font, text, style);
        return layout.bounds();
    }

    std::shared_ptr<Font> font = engine::render::defaultFont();
    TextLayout layout;
};

TEST_F(Text, TheBundledFontCoversGermanLettersInOneAtlas) {
    for (char32_t c : {U'a', U'Z', U'?', U'ä', U'ß', U'Ü', U'€'}) EXPECT_TRUE(font->hasGlyph(c));
    // Descent counts as a positive distance below the baseline, so the two add up to the baked
    // height.
    EXPECT_NEAR(font->ascent() + font->descent(), Font::kBakedPixelHeight, 1e-3f);
    EXPECT_GT(font->atlas()->width(), 0);
}

// The glyphs are placed when the font loads and painted into the atlas when it is first drawn.
TEST_F(Text, EachGlyphIsPaintedWhereItsPlaceInTheAtlasSays) {
    // The capture starts before the atlas image is asked for, so that errors logged while painting
    // are caught by the last check.
    testing_support::LogCapture log;
    const engine::codec::Image& atlas = font->atlas()->image();
    ASSERT_EQ(atlas.width, font->atlas()->width());
    const auto coverage = [&](const Rect& uv) {
        int covered = 0;
        const int x0 = static_cast<int>(uv.x * atlas.width), x1 = static_cast<int>((uv.x + uv.width) * atlas.width);
        // Texture coordinates count upwards from the bottom while the image's rows start at the
        // top, so y is flipped. In an atlas 100 rows high, y = 0 with height 0.25 covers rows 75
        // to 99.
        const int y0 = static_cast<int>((1 - uv.y - uv.height) * atlas.height), y1 = static_cast<int>((1 - uv.y) * atlas.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                covered += atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3] > 128;
        return covered;
    };
    // The cast makes a failure print the code point as a number.
    for (char32_t c : {U'A', U'g', U'W', U'?', U'ß', U'€'}) EXPECT_GT(coverage(font->glyph(c).uv), 20) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(coverage(font->glyph(U' ').uv), 0);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "font:"));
}

TEST_F(Text, ALineIsAsWideAsTheAdvancesOfItsCharacters) {
    EXPECT_FLOAT_EQ(layOut("a").width, advance('a'));
    EXPECT_FLOAT_EQ(layOut("a a").width, 2 * advance('a') + advance(' '));
    EXPECT_EQ(layout.quads().size(), 2u);  // a space draws nothing
    // A tab advances by four spaces.
    EXPECT_FLOAT_EQ(layOut("a\tb").width, advance('a') + 4 * advance(' ') + advance('b'));

    TextStyle half = pixels();
    half.fontSize = Font::kBakedPixelHeight / 2;
    half.characterSize = 0.01f;  // half the pixels, a hundredth of a unit each
    // Both sizes multiply: 1/2 from the font size times 1/100 from the character size gives 0.005.
    EXPECT_FLOAT_EQ(layOut("a a", half).width, (2 * advance('a') + advance(' ')) * 0.005f);
}

TEST_F(Text, LineFeedsStackLinesOneLineHeightApart) {
    const float lineHeight = font->ascent() + font->descent() + font->lineGap();
    const Rect& block = layOut("ab\ncde");
    EXPECT_THAT(layout.lineWidths(),
                testing::ElementsAre(advance('a') + advance('b'), advance('c') + advance('d') + advance('e')));
    EXPECT_FLOAT_EQ(block.width, layout.lineWidths()[1]);
    // The line gap counts only between lines: two lines are one baked height plus one step, not
    // two steps.
    EXPECT_FLOAT_EQ(block.height, Font::kBakedPixelHeight + lineHeight);
    // Quad 0 is the "a" and quad 2 the "c". Taking each glyph's own offset out of its box leaves
    // the distance between the baselines, which is negative because y points up.
    EXPECT_NEAR(layout.quads()[2].box.y - layout.quads()[0].box.y + font->glyph('a').box.y - font->glyph('c').box.y,
                -lineHeight, 1e-3f);

    EXPECT_EQ(layOut("ab\n").height, block.height);  // a trailing line feed still opens a line
    TextStyle spaced = pixels();
    spaced.lineSpacing = 2;
    // Line spacing stretches the step between lines, while the first line keeps its height.
    EXPECT_FLOAT_EQ(layOut("ab\ncde", spaced).height, Font::kBakedPixelHeight + 2 * lineHeight);
    EXPECT_FLOAT_EQ(layOut("").width, 0);
    // Empty text has no width but still the height of one line, so a caller can't take zero height
    // as the sign of emptiness.
    EXPECT_FLOAT_EQ(layout.bounds().height, Font::kBakedPixelHeight);
}

TEST_F(Text, AnchorPlacesTheBlockAndAlignmentPlacesTheLines) {
    struct Case {
        TextAnchor anchor;
        float left, bottom;  // in block widths and heights from the origin
    };
    // With y pointing up, an upper left anchor puts the origin at the block's top, so its bottom
    // lies one whole height below.
    for (Case c : {Case{TextAnchor::UpperLeft, 0, -1}, Case{TextAnchor::MiddleCenter, -0.5f, -0.5f},
                   Case{TextAnchor::LowerRight, -1, 0}}) {
        TextStyle style = pixels();
        style.anchor = c.anchor;
        Rect block = layOut("wide line\nab", style);
        EXPECT_NEAR(block.x, c.left * block.width, 1e-3f);
        EXPECT_NEAR(block.y, c.bottom * block.height, 1e-3f);
    }

    TextStyle right = pixels();
    right.alignment = TextAlignment::Right;
    Rect block = layOut("wide line\nab", right);
    const auto& b = layout.quads().back();  // the "b" of the short line ends at the block's right edge
    // Subtracting the glyph's own offset gives the pen position before the "b", and its advance
    // then leads to the end of the line. The box alone would miss the edge by the space around the
    // letter.
    EXPECT_NEAR(b.box.x - font->glyph('b').box.x + advance('b'), block.xMax(), 1e-3f);
}

TEST_F(Text, CharactersTheFontLacksAndBrokenBytesDrawAsQuestionMarks) {
    // Three bytes make one character here, so one question mark is expected rather than three.
    EXPECT_FLOAT_EQ(layOut("\xe4\xb8\xad").width, advance('?'));  // a CJK character
    // The literal is split because a hex escape takes every hex digit that follows: "\xffa" would
    // be read as one escape.
    EXPECT_FLOAT_EQ(layOut("\xff" "a").width, advance('?') + advance('a'));

    std::string text = "\xc3\xbc\xe2\x82\xac\xf0\x9f\x9a\x97\xc0\xaf";  // ü, €, a car, an overlong "/"
    std::vector<char32_t> decoded;
    // The loop has no step of its own: nextCodepoint moves the position on, and must do so for
    // broken bytes too or the loop would not end.
    for (std::size_t at = 0; at < text.size();) decoded.push_back(engine::render::nextCodepoint(text, at));
    // The overlong pair gives two replacement characters, one for each of its bytes.
    EXPECT_THAT(decoded, testing::ElementsAre(U'ü', U'€', U'\U0001F697', 0xFFFD, 0xFFFD));
}

TEST_F(Text, RichTextTagsColourSizeAndEmboldenWhatTheyEnclose) {
    TextStyle rich = pixels();
    rich.richText = true;
    const Font& bold = font->face(true);
    // Had both faces been the same object, the widths below could not show which one was used.
    ASSERT_NE(&bold, font.get()) << "the bundled bold face did not load";

    EXPECT_FLOAT_EQ(layOut("a<b>a</b>", rich).width, advance('a') + bold.glyph('a').advance);
    ASSERT_EQ(layout.quads().size(), 2u);
    EXPECT_FALSE(layout.quads()[0].bold);
    EXPECT_TRUE(layout.quads()[1].bold);

    // The first tag's last two digits are alpha: 0x80 is 128 of 255. The closing tag brings back
    // white, and the tag left open holds to the end of the text.
    layOut("<color=#ff000080>a</color>a<color=red>a", rich);
    ASSERT_EQ(layout.quads().size(), 3u);
    EXPECT_EQ(layout.quads()[0].color, (engine::render::Color{1, 0, 0, 128.f / 255.f}));
    EXPECT_EQ(layout.quads()[1].color, engine::render::Color::white());
    EXPECT_EQ(layout.quads()[2].color, (engine::render::Color{1, 0, 0, 1}));

    // A size tag scales its characters and makes its line as high as they are.
    const float doubled = layOut("a<size=96>a</size>", rich).width;
    // Size 96 is twice the baked height, so the second "a" counts double: 1 + 2 = 3 advances.
    EXPECT_FLOAT_EQ(doubled, 3 * advance('a'));
    EXPECT_FLOAT_EQ(layout.bounds().height, 2 * Font::kBakedPixelHeight);

    // Tags that are not tags, and any tag while rich text is off, are drawn as they stand.
    for (std::string_view text : {"<u>a</u>", "<color=#zz0000>a", "<size=-3>a", "a<b"})
        EXPECT_EQ(layOut(text, rich).width, layOut(text).width) << text;
    // With rich text off the tags are drawn as ordinary characters, which makes the line far wider
    // than its one letter.
    EXPECT_GT(layOut("<b>a</b>").width, advance('a') * 2);
}

TEST_F(Text, ItalicLeansTheTopOfEachGlyphAndBoldStyleUsesTheBoldFace) {
    TextStyle italic = pixels();
    italic.fontStyle = engine::render::FontStyle::Italic;
    layOut("H", italic);
    ASSERT_EQ(layout.quads().size(), 1u);
    // The slant grows with the glyph's box: one 30 high leans by 6.
    EXPECT_NEAR(layout.quads()[0].slant, layout.quads()[0].box.height * 0.2f, 1e-4f);
    EXPECT_FALSE(layout.quads()[0].bold);

    TextStyle bold = pixels();
    bold.fontStyle = engine::render::FontStyle::Bold;
    EXPECT_FLOAT_EQ(layOut("H", bold).width, font->face(true).glyph('H').advance);
    EXPECT_EQ(layout.quads()[0].slant, 0);
}

TEST(Fonts, UnreadableOrBrokenFontFilesAreLoggedAndGiveNoFont) {
    testing_support::LogCapture log;
    EXPECT_EQ(Font::load("/no/such/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "font: cannot read /no/such/font.ttf"));
    std::vector<std::uint8_t> garbage(64, 7);
    EXPECT_EQ(Font::fromTrueType(garbage, "garbage.ttf"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "garbage.ttf is not a TrueType font"));
}

using TextRenderers = render_test::RenderTest;

TEST_F(TextRenderers, DrawsOneQuadPerVisibleCharacterFromTheAtlasAndRelaysOutOnChange) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto& object = engine.createObject("Label");
    object.transform().setPosition({0, 0, 10});
    object.transform().setLocalScale({2, 2, 2});
    auto& text = object.addComponent<engine::render::TextRenderer>("go go");
    text.setAnchor(TextAnchor::MiddleCenter);
    frames(1);
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].quads, 4);
    EXPECT_EQ(backend->draws[0].texture, text.font()->atlas().get());

    float width = text.worldBounds().max.x - text.worldBounds().min.x;
    EXPECT_NEAR(width, 2 * text.layout().bounds().width, 1e-4f);
    EXPECT_NEAR(text.worldBounds().min.x + text.worldBounds().max.x, 0, 1e-4f);  // centred
    EXPECT_NEAR(text.worldBounds().max.y - text.worldBounds().min.y, 2, 1e-4f);  // default: one unit a line

    text.setText("go");
    text.setCharacterSize(text.style().characterSize * 2);
    frames(1);
    EXPECT_EQ(backend->draws[0].quads, 2);
    EXPECT_NEAR(text.worldBounds().max.y - text.worldBounds().min.y, 4, 1e-4f);
}

TEST_F(TextRenderers, BuildGlyphVerticesOnlyWhenTextTintOrPlacementChanges) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto& object = engine.createObject("Label");
    object.transform().setPosition({0, 0, 10});
    auto& text = object.addComponent<engine::render::TextRenderer>("score 120");
    frames(10);
    EXPECT_EQ(text.vertexBuilds(), 1);

    text.setText("score 120");  // the same text
    // Setting a value that is already in place must not cause a rebuild either.
    text.setFontSize(text.style().fontSize);
    frames(3);
    EXPECT_EQ(text.vertexBuilds(), 1);

    // Each change below gets a frame of its own, so each must add one build. Several changes
    // before a single frame could not be told apart by the counter.
    const int before = text.vertexBuilds();
    text.setText("score 130");
    frames(1);
    text.setColor({1, 0, 0, 1});
    frames(1);
    object.transform().translate({0.5f, 0, 0});
    frames(1);
    text.setFontStyle(engine::render::FontStyle::Bold);
    frames(1);
    EXPECT_EQ(text.vertexBuilds(), before + 4);
    EXPECT_EQ(backend->draws.back().color, (engine::render::Color{1, 0, 0, 1}));
}

TEST_F(TextRenderers, BoldCharactersDrawFromTheBoldFacesAtlas) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto& object = engine.createObject("Label");
    object.transform().setPosition({0, 0, 10});
    auto& text = object.addComponent<engine::render::TextRenderer>("go <b>go</b>");
    text.setRichText(true);
    frames(1);
    // The two faces have separate atlases and a draw has one texture, so the text splits into a
    // regular draw followed by a bold one.
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[0].texture, text.font()->atlas().get());
    EXPECT_EQ(backend->draws[1].texture, text.font()->face(true).atlas().get());
    EXPECT_EQ(backend->draws[1].quads, 2);
}

}  // namespace

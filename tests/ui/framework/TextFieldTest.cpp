/*
 * Checks how a text field lays out its text: wrapping, shrinking, anchoring, and resizing a button
 * around it. The field draws through a separate text object, reached with TextMesh(), which is
 * made once a font is set and shares the field's active state and its end. Changes to a field that
 * is not dynamic show only after ApplyParameters, so tests set the members first and then call it.
 * Expected widths are measured from the font itself and not written down as fixed numbers.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::render::TextAnchor;

class TextFieldTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A field without a font makes no text object, so the tests cannot go on if the default
        // font is missing.
        ASSERT_TRUE(engine::render::defaultFont());
    }
    // Returns an active field whose text object already exists with these values. Members changed
    // on it afterwards need ApplyParameters to take effect.
    UITextField& field(std::string text, float width = 1, float height = 1, engine::Transform* parent = nullptr) {
        auto& object = engine.createObject("Label", parent);
        object.setActive(false);
        object.setLayer(ui_test::kUILayer);
        auto& result = object.addComponent<UITextField>();
        result.font = engine::render::defaultFont();
        result.text = std::move(text);
        result.size = 32;
        result.width = width;
        result.height = height;
        object.setActive(true);
        return result;
    }
    // Widths at a field's base size, as its wrapping measures them.
    static float widthOf(const UITextField& f, std::string_view text) { return f.TextMesh()->measureWidth(text); }
};

TEST_F(TextFieldTest, WrappingBreaksAtLineEndingCharactersAndNeverSplitsAWord) {
    UITextField& probe = field("a");
    const float a = widthOf(probe, "a");
    // The width of a space is what remains of "a a" once both letters are taken away.
    const float space = widthOf(probe, "a a") - 2 * a;
    const float hyphen = widthOf(probe, "-");
    // Room for exactly "aa aa". The small extra keeps rounding in the sums from pushing a fitting
    // line over the edge.
    const float fourAndASpace = 4 * a + space + 1e-5f;
    struct Case {
        std::string text;
        float width;  // of the box, in local units
        std::string lines;
    };
    const Case cases[] = {
        {"aa aa aa", fourAndASpace, "aa aa\naa"},            // the space at the break is dropped
        {"aaaaaaaa aa", fourAndASpace, "aaaaaaaa \naa"},      // a word wider than the box stands alone
        {"aa aa\n\naa", fourAndASpace, "aa aa\naa"},          // both paragraphs wrap; the empty line adds nothing
        {"aa aa\n", fourAndASpace, "aa aa"},                  // no empty last line
        {"aa-aa aa", 4 * a + hyphen + 1e-5f, "aa-aa\naa"},    // a hyphen closes a word too
        {"aa aa aa", 20 * a, "aa aa aa"},                     // fits as it is
    };
    for (const Case& c : cases) {
        UITextField& f = field(c.text, c.width);
        // The field was made without wrapping, so the second ApplyParameters is what breaks the
        // lines.
        f.wordWrap = true;
        f.ApplyParameters();
        EXPECT_EQ(f.DisplayedText(), c.lines) << c.text;
    }
}

TEST_F(TextFieldTest, ScaleToFitShrinksTextToTheBoxAndNeverEnlargesIt) {
    UITextField& probe = field("wide wide text");
    // The size at which the text is drawn before any fitting: 0.5 * 32 / 320 = 0.05 units.
    const float base = probe.BaseCharacterSize();
    EXPECT_FLOAT_EQ(base, 0.5f * 32 / 320);
    const float textWidth = probe.GetTextBounds().width;
    struct Case {
        float width, height;
        float size;  // times the base size
    };
    // The tighter of the two limits decides. A box of double width keeps the base size, one of
    // half width halves it, and the last has width to spare but only a quarter of the height, so
    // the text shrinks to a quarter.
    for (Case c : {Case{textWidth * 2, 1, 1}, Case{textWidth / 2, 1, 0.5f}, Case{textWidth * 4, base / 4, 0.25f}}) {
        UITextField& f = field("wide wide text", c.width, c.height);
        f.scaleToFit = true;
        f.ApplyParameters();
        EXPECT_NEAR(f.CharacterSize(), c.size * base, 1e-4f * base) << c.width << " x " << c.height;
        EXPECT_LE(f.GetTextBounds().width, c.width + 1e-4f);
    }
}

TEST_F(TextFieldTest, TheAnchorPlacesTheTextInTheBoxAroundThePivot) {
    struct Case {
        TextAnchor anchor;
        float x, y;  // the text object's position for a 2 x 1 box with pivot (1, 0.5)
    };
    for (Case c : {Case{TextAnchor::UpperLeft, -1, 0.5f}, Case{TextAnchor::MiddleCenter, 0, 0},
                   Case{TextAnchor::LowerRight, 1, -0.5f}}) {
        UITextField& f = field("go", 2, 1);
        f.alignment = c.anchor;
        // The pivot is measured in units from the box's lower left corner. A 2 x 1 box with pivot
        // (1, 0.5) reaches from -1 to 1 and from -0.5 to 0.5 around the field, so the upper left
        // anchor lies at (-1, 0.5).
        f.pivot = {1, 0.5f};
        // Moving the field shows that the text object is placed relative to it: the upper left
        // anchor ends at x = 0.25 - 1 = -0.75.
        f.transform().setPosition({0.25f, 0, 0});
        f.ApplyParameters();
        const engine::Vec3 at = f.TextMesh()->transform().position();
        EXPECT_NEAR(at.x, 0.25f + c.x, 1e-5f);
        EXPECT_NEAR(at.y, c.y, 1e-5f);
    }
}

TEST_F(TextFieldTest, ANonDynamicFieldKeepsItsTextUntilAppliedAndADynamicOneFollowsEveryFrame) {
    UITextField& still = field("120");
    still.text = "130";
    frames(2);
    EXPECT_EQ(still.DisplayedText(), "120");
    still.ApplyParameters();
    EXPECT_EQ(still.DisplayedText(), "130");

    UITextField& live = field("1");
    live.dynamic = true;
    live.text = "2";
    live.transform().setPosition({0.5f, 0, 0});
    // No ApplyParameters here: a single frame must bring over both the new text and the new
    // position.
    frames(1);
    EXPECT_EQ(live.DisplayedText(), "2");
    EXPECT_NEAR(live.TextMesh()->transform().position().x, 0.5f, 1e-5f);
}

TEST_F(TextFieldTest, RichTextTagsAreReadOnlyWithoutWrapping) {
    UITextField& f = field("<b>go</b>", 4);
    EXPECT_TRUE(f.TextMesh()->style().richText);
    f.wordWrap = true;
    f.ApplyParameters();
    EXPECT_FALSE(f.TextMesh()->style().richText);
}

TEST_F(TextFieldTest, ResizingWrapsTheButtonAndItsFramesAroundTheTextWithMargins) {
    auto& buttonObject = engine.createObject("Play");
    buttonObject.setLayer(ui_test::kUILayer);
    auto& box = buttonObject.addComponent<engine::HitBox2D>(engine::Vec2{1, 1});
    auto& button = buttonObject.addComponent<UIButton>();
    // Margins and smallest size are in screen pixels, and 320 of them make one unit in the box's
    // size.
    button.resizeOffset = {10, 10, 4, 4};
    button.minSize = {0, 100};
    auto& frameObject = engine.createObject("Frame", &buttonObject.transform());
    auto& frame = frameObject.addComponent<UINineSlice>();
    frame.sprite = engine::render::Sprite::of(engine::render::Texture::solid(64, 64, {1, 1, 1, 1}), 100);
    // A core of 32 starting at 16 in a 64 pixel texture leaves a border of 16 on each side, which
    // the button's size has to include.
    frame.coreRect = {16, 16, 32, 32};

    UITextField& label = field("", 2, 1, &buttonObject.transform());
    label.alignment = TextAnchor::MiddleCenter;
    label.pivot = {1, 0.5f};  // the box centred on the button
    label.resizeButton = true;
    label.ApplyParameters();
    EXPECT_EQ(box.size(), (engine::Vec2{1, 1}));  // nothing to wrap

    label.text = "PLAY";
    label.ApplyParameters();
    const float textWidth = label.GetTextBounds().width;
    // Across, each side adds 16 of border and 10 of margin: 52 pixels, or 0.1625 units, on top of
    // the text's width.
    EXPECT_NEAR(box.size().x, textWidth + (16 + 10 + 16 + 10) / 320.f, 1e-4f);
    EXPECT_NEAR(box.size().y, 100 / 320.f, 1e-4f);  // lifted to its smallest height
    EXPECT_NEAR(box.offset().x, 0, 1e-4f);
    EXPECT_NEAR(frame.width, box.size().x, 1e-5f);
    // The frame takes the box's width and puts its pivot in the middle, so it stays centred on the
    // button.
    EXPECT_NEAR(frame.pivot.x, frame.width / 2, 1e-4f);
}

TEST_F(TextFieldTest, WithoutAFontNothingIsMadeAndTheTextObjectDiesWithTheField) {
    auto& object = engine.createObject("Silent");
    auto& silent = object.addComponent<UITextField>();
    silent.text = "x";
    silent.ApplyParameters();
    frames(1);
    EXPECT_EQ(silent.TextMesh(), nullptr);

    UITextField& f = field("go");
    engine::GameObject* textObject = &f.TextMesh()->gameObject();
    EXPECT_EQ(textObject->name(), "Label_text");
    f.gameObject().setActive(false);
    // activeSelf reads the object's own flag, so the field has to switch its text object off
    // itself.
    EXPECT_FALSE(textObject->activeSelf());
    const std::size_t before = engine.objectCount();
    engine.destroyImmediate(f.gameObject());
    // The field's object and its text object both go at once, hence two fewer. textObject must not
    // be used after this.
    EXPECT_EQ(engine.objectCount(), before - 2);
}

}  // namespace

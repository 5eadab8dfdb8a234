/*
 * Checks how UI objects authored for a 960 x 640 screen are placed and scaled on other screens. A
 * test sets the screen size, which is global state, runs a frame so that the layouts respond, and
 * compares transforms with values worked out from the aspect and the pixel height. The same
 * approach covers single widgets, a text that must follow its moved panel, and a letterboxed root
 * whose buttons must still be found under a press.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/render/Screen.h"
#include "platform/render/Font.h"
#include "platform/render/TextRenderer.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UILayoutAndScaling.h"
#include "ui/framework/UILetterbox.h"
#include "ui/framework/UITextField.h"

namespace {

using Layout = UILayoutAndScaling::LayoutType;
using Scaling = UILayoutAndScaling::ScalingType;

class LayoutTest : public ui_test::UITest {
protected:
    // The screen size outlives the fixture, so it is put back here even when a test stops at a
    // failed assertion.
    void TearDown() override { engine::render::setScreen({}); }
    // Creates a widget whose position is given as authored for the 3:2 screen. The object stays
    // inactive until its position and rules are set, because the layout takes them up when it is
    // activated; activating it first would lay it out with default rules.
    UILayoutAndScaling& laidOut(engine::Vec3 at, Layout x, Layout y, Scaling scaling = Scaling::None) {
        auto& object = engine.createObject("Widget");
        object.setActive(false);
        object.transform().setPosition(at);
        auto& layout = object.addComponent<UILayoutAndScaling>();
        layout.xLayout = x;
        layout.yLayout = y;
        layout.scalingType = scaling;
        object.setActive(true);
        return layout;
    }
    // Changes the screen and runs one frame, in which existing layouts notice the new size. A
    // caller can read transforms straight afterwards.
    void screen(int width, int height) {
        engine::render::setScreen({width, height, 96});
        frames(1);
    }
};

struct Aspect {
    const char* name;
    int width, height;
    // The view is two units high, so half its width equals the aspect: 960 / 720 gives 1.333 and
    // 960 / 640 gives 1.5.
    float halfWidth;    // of the UI camera's view, units
    float aspectScale;  // the screen's aspect over 3:2
    float heightScale;  // 640 over the pixel height
};

const Aspect kAspects[] = {{"4:3", 960, 720, 4.f / 3, 0.8888889f, 0.8888889f},
                           {"3:2", 960, 640, 1.5f, 1, 1},
                           {"19.5:9", 1386, 640, 1386.f / 640, 1386.f / 640 / 1.5f, 1}};

TEST_F(LayoutTest, OuterKeepsTheDistanceToTheNearerEdgeAndInnerKeepsTheFractionAtEveryAspect) {
    for (const Aspect& a : kAspects) {
        // The screen is set before the widgets are made, so this covers the first layout of a
        // widget that wakes on a screen other than 3:2. Later changes of the screen are covered by
        // the tests below.
        screen(a.width, a.height);
        EXPECT_NEAR(manager->AspectScale(), a.aspectScale, 1e-4f) << a.name;
        EXPECT_NEAR(manager->HeightScale(), a.heightScale, 1e-4f) << a.name;
        auto& right = laidOut({1.4f, 0.9f, 0}, Layout::Outer, Layout::Outer);
        auto& left = laidOut({-1.4f, -0.9f, 0}, Layout::Outer, Layout::None);
        auto& inner = laidOut({1.2f, 0.5f, 0}, Layout::Inner, Layout::Inner);
        // At 3:2 the right edge is at 1.5, so a widget authored at 1.4 is 0.1 away from it. At 4:3
        // the edge is at 1.333 and the widget goes to 1.233; at 19.5:9 it goes to about 2.066.
        EXPECT_NEAR(right.transform().position().x, a.halfWidth - 0.1f, 1e-4f) << a.name;
        EXPECT_NEAR(left.transform().position().x, -(a.halfWidth - 0.1f), 1e-4f) << a.name;
        EXPECT_NEAR(left.transform().position().y, -0.9f, 1e-5f) << a.name;
        // Inner multiplies the authored x by the aspect scale: 1.2 becomes 1.067 at 4:3 and about
        // 1.733 at 19.5:9.
        EXPECT_NEAR(inner.transform().position().x, 1.2f * a.aspectScale, 1e-4f) << a.name;
        EXPECT_NEAR(inner.transform().position().y, 0.5f / a.heightScale, 1e-4f) << a.name;
        // Outer in y: the authored distance from the top edge in base pixels stays.
        EXPECT_NEAR(right.transform().position().y, 1 / a.heightScale - (1 - 0.9f), 1e-4f) << a.name;
    }
}

TEST_F(LayoutTest, ScalingRulesReplaceTheScaleAndKeepScreenSizeMinNeverEnlarges) {
    struct Case {
        Scaling rule;
        engine::Vec3 at4x3, at19x9;
    };
    // About 1.444 and 0.889. At 4:3 the aspect scale and the height scale are both 0.889, so
    // KeepPixelSize and KeepScreenSize agree there and it takes the wide screen to tell them
    // apart.
    const float wide = kAspects[2].aspectScale, narrow = kAspects[0].aspectScale;
    for (Case c : {Case{Scaling::KeepPixelSize, {narrow, narrow, 1}, {1, 1, 1}},
                   Case{Scaling::KeepScreenSize, {narrow, narrow, 1}, {wide, wide, 1}},
                   Case{Scaling::Scale, {narrow, 1, 1}, {wide, 1, 1}},
                   Case{Scaling::KeepScreenSizeMin, {narrow, narrow, 1}, {1, 1, 1}}}) {
        screen(960, 640);
        auto& layout = laidOut({0, 0, 0}, Layout::None, Layout::None, c.rule);
        layout.transform().setLocalScale({2, 2, 2});  // authored scale, replaced by the rule
        // Switching the object off and on enables the component again with the scale of 2 in
        // place, so the checks below would show any trace of it, in z as well.
        layout.gameObject().setActive(false);
        layout.gameObject().setActive(true);
        screen(960, 720);
        const engine::Vec3 s = layout.transform().localScale();
        EXPECT_NEAR(s.x, c.at4x3.x, 1e-4f);
        EXPECT_NEAR(s.y, c.at4x3.y, 1e-4f);
        EXPECT_FLOAT_EQ(s.z, 1);
        screen(1386, 640);
        EXPECT_NEAR(layout.transform().localScale().x, c.at19x9.x, 1e-4f);
        EXPECT_NEAR(layout.transform().localScale().y, c.at19x9.y, 1e-4f);
        // Removed so that the next rule starts without the previous widget.
        engine.destroyImmediate(layout.gameObject());
    }
}

TEST_F(LayoutTest, ChangingScreensBackAndForthEndsExactlyAtTheAuthoredPlacement) {
    auto& layout = laidOut({1.4f, 0.2f, 0}, Layout::Outer, Layout::Inner, Scaling::KeepScreenSize);
    layout.transform().setLocalScale({1, 1, 1});
    // On the way x goes from 1.4 to about 2.066, then 1.233, then 1.4 again. A layout that started
    // from its current position instead of the authored one would carry the error of each step
    // into the next.
    screen(1386, 640);
    screen(960, 720);
    screen(960, 640);
    EXPECT_NEAR(layout.transform().position().x, 1.4f, 1e-5f);
    EXPECT_NEAR(layout.transform().position().y, 0.2f, 1e-5f);
    EXPECT_NEAR(layout.transform().localScale().x, 1, 1e-5f);

    layout.ResetLayoutAndScaling();
    EXPECT_EQ(layout.transform().localPosition(), layout.InitialPivot());
    auto& plain = laidOut({0.3f, 0.4f, 0}, Layout::None, Layout::None);
    screen(1386, 640);
    // Compared exactly, not within a tolerance: with both axes on None the position must not be
    // recomputed at all.
    EXPECT_EQ(plain.transform().position(), (engine::Vec3{0.3f, 0.4f, 0}));
    EXPECT_EQ(plain.InitialPivot(), (engine::Vec3{0.3f, 0.4f, 0}));
}

// A text that does not follow its object every frame is drawn where a layout pass put the object,
// also after a later screen change.
TEST_F(LayoutTest, AStaticTextIsDrawnWhereTheLayoutMovedItsPanel) {
    screen(960, 640);
    auto& panel = laidOut({1.4f, 0.9f, 0}, Layout::Outer, Layout::None);
    auto& label = engine.createObject("Label", &panel.transform()).addComponent<UITextField>();
    label.font = engine::render::defaultFont();
    label.text = "Coins";
    frames(1);
    ASSERT_NE(label.TextMesh(), nullptr);
    // Fetches the mesh on each call, so a text that replaced its mesh after a screen change would
    // still be measured correctly.
    const auto drawnX = [&] { return label.TextMesh()->transform().position().x; };
    const float atReference = drawnX();
    for (const Aspect& a : kAspects) {
        screen(a.width, a.height);
        frames(1);
        // Measured against the position at 3:2, which cancels any offset of the text within its
        // label. What remains is the shift of the edge: -0.167 at 4:3, 0 at 3:2 and about 0.666 at
        // 19.5:9.
        EXPECT_NEAR(drawnX() - atReference, a.halfWidth - 1.5f, 1e-4f) << a.name;
    }
}

// A UI root authored for 3:2 shrinks about the centre into a window narrower than 3:2, so that a
// button and a text near its side edge stay inside and a press still finds the button; its
// child that keeps to the screen's edges keeps its full size; on wider windows nothing changes.
TEST_F(LayoutTest, TheLetterboxShrinksTheRootIntoNarrowerWindowsButNotItsEdgeChild) {
    screen(960, 640);
    auto& root = engine.createObject("Root");
    root.setLayer(ui_test::kUILayer);
    auto& button = engine.createObject("Button", &root.transform());
    button.setLayer(ui_test::kUILayer);
    button.transform().setLocalPosition({1.3f, -0.8f, 0});
    button.addComponent<engine::HitBox2D>(engine::Vec2{0.3f, 0.2f});
    button.addComponent<UIButton>();
    auto& label = engine.createObject("Label", &button.transform()).addComponent<UITextField>();
    label.font = engine::render::defaultFont();
    label.text = "Play";
    auto& hud = engine.createObject("Hud", &root.transform());
    auto& corner = engine.createObject("Corner", &hud.transform());
    corner.setActive(false);
    corner.transform().setLocalPosition({1.4f, 0.9f, 0});
    auto& layout = corner.addComponent<UILayoutAndScaling>();
    layout.xLayout = Layout::Outer;
    layout.scalingType = Scaling::KeepScreenSizeMin;
    corner.setActive(true);
    auto& letterbox = root.addComponent<UILetterbox>();
    // The corner widget is exempt through its parent: the letterbox is given the Hud object, and
    // the corner's own layout then works beneath it.
    letterbox.fullScreen = {&hud};
    frames(1);
    ASSERT_NE(label.TextMesh(), nullptr);

    // The scale is the window's aspect over 1.5, capped at 1: 600 / 800 is 0.75 and gives 0.5, a
    // square window gives 0.667, and 1200 / 520 is wider than 3:2 and stays at 1.
    const struct {
        int width, height;
        float scale;
    } windows[] = {{600, 800, 0.5f}, {640, 640, 2.f / 3}, {1200, 520, 1}, {960, 640, 1}};
    for (const auto& window : windows) {
        screen(window.width, window.height);
        frames(1);
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        EXPECT_NEAR(letterbox.Scale(), window.scale, 1e-4f) << size;
        // In the 600 x 800 window the half width is 0.75, so an unshrunk button at 1.3 would be
        // off the screen; shrunk it is at 0.65.
        EXPECT_NEAR(button.transform().position().x, 1.3f * window.scale, 1e-4f) << size;
        EXPECT_NEAR(label.TextMesh()->transform().position().x - button.transform().position().x, 0, 0.2f * window.scale)
            << size << ": the text is drawn on its button";
        const float halfWidth = static_cast<float>(window.width) / static_cast<float>(window.height);
        const engine::Vec3 centre = button.transform().position();
        // Turns the button's world position back into a pixel, with y counted upwards from the
        // bottom. For x at 600 x 800: 0.65 / 0.75 + 1 is 1.867, and half of that times 600 is
        // pixel 560.
        const engine::Vec2 pixel{(centre.x / halfWidth + 1) * 0.5f * static_cast<float>(window.width),
                                 (centre.y + 1) * 0.5f * static_cast<float>(window.height)};
        EXPECT_EQ(manager->GetButton(pixel), button.getComponent<UIButton>()) << size;
        // The edge child lays itself out as it would without the letterbox.
        EXPECT_NEAR(corner.transform().position().x, halfWidth - 0.1f, 1e-4f) << size;
        // At 600 x 800 this is 0.5, from the widget's own KeepScreenSizeMin rule alone. If the
        // root's shrinking reached it too, the two would multiply to 0.25.
        EXPECT_NEAR(corner.transform().lossyScale().x, std::min(manager->AspectScale(), 1.f), 1e-4f) << size;
    }
}

}  // namespace

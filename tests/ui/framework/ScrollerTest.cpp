/*
 * Exercises the scroller through direct offset and velocity calls, scripted touches and a
 * controller that scrolls by itself. Tests build an inactive list, hang content pieces under it
 * and then activate it, after which the allowed offsets can be read back. An offset of 0 leaves
 * the content where it was placed, and a positive y offset moves it up. Time passes either through
 * whole engine frames or through UpdateScroller with a chosen step, which lets single steps be
 * checked against exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UIScrollerController.h"

namespace {

using Drag = UIScroller::DragActions;

// Builds lists and content on the shared UI scene. The list is returned inactive, so a test can
// add pieces and set snapping before it calls setActive(true).
class ScrollerTest : public ui_test::UITest {
protected:
    // A scroller at the origin on the UI layer; content pieces are unit sprites stretched to a rectangle.
    UIScroller& scroller(engine::render::Rect window, Drag x, Drag y) {
        auto& object = engine.createObject("List");
        object.setActive(false);
        object.setLayer(ui_test::kUILayer);
        object.addComponent<engine::HitBox2D>();
        auto& result = object.addComponent<UIScroller>();
        result.xDragSets = x;
        result.yDragSets = y;
        result.SetScrollArea(window);
        return result;
    }
    engine::GameObject& piece(UIScroller& owner, engine::render::Rect area, const char* name = "Piece") {
        auto& object = engine.createObject(name, &owner.transform());
        object.setLayer(ui_test::kUILayer);
        object.transform().setLocalPosition({area.x, area.y, 0});
        object.transform().setLocalScale({area.width, area.height, 1});
        // A 1 x 1 texture at one pixel per unit gives a unit sprite, and the pivot at its lower
        // left corner makes the position that corner and the scale the size.
        engine::render::Sprite sprite = engine::render::Sprite::of(engine::render::Texture::solid(1, 1, {1, 1, 1, 1}), 1);
        sprite.pivot = {0, 0};
        object.addComponent<engine::render::SpriteRenderer>(sprite);
        return object;
    }
    static bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    engine::Input& input() { return engine.input(); }
};

TEST_F(ScrollerTest, ATallListRestsInItsRangeReachesOneWindowBeyondAndSpringsBack) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Locked, Drag::Free);
    // The content spans y from -20 to 10 and the window 0 to 10. The tops already meet at offset
    // 0, and the bottoms meet at 20, which gives the resting range 0 to 20. One window height of
    // 10 on either side gives -10 to 30.
    piece(list, {0, -20, 10, 30});
    list.gameObject().setActive(true);
    EXPECT_EQ(list.OffsetRect(), (UIScroller::Area{0, 0, 0, 20}));
    EXPECT_EQ(list.OffsetRectExtra(), (UIScroller::Area{0, -10, 0, 30}));

    // 35 lies past the outer limit and is cut to 30. That is still beyond the resting range, so
    // the spring has 10 units to pull back.
    list.SetOffset({3, 35});
    EXPECT_EQ(list.Offset(), (engine::Vec2{0, 30}));  // the locked axis stays at 0
    frames(90);
    EXPECT_LT(list.Offset().y, 20.5f);
    EXPECT_GT(list.Offset().y, 19);
    EXPECT_NEAR(list.OffsetVelocity().y, 0, 0.5f);
}

TEST_F(ScrollerTest, ShortContentRestsAgainstTheTopAndLeftOfTheWindow) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Free, Drag::Free);
    // The piece touches the window's left edge and its top, 6 + 4 = 10. Being smaller than the
    // window it has no room to scroll, so the resting range shrinks to the single point 0.
    piece(list, {0, 6, 4, 4});
    list.gameObject().setActive(true);
    EXPECT_EQ(list.OffsetRect(), (UIScroller::Area{0, 0, 0, 0}));
    list.SetOffset({-2, -3});
    frames(120);
    EXPECT_NEAR(list.Offset().x, 0, 0.05f);
    EXPECT_NEAR(list.Offset().y, 0, 0.05f);
}

TEST_F(ScrollerTest, InertiaDampsEachFrameCapsTheStepAndStopsBelowASpeed) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Locked, Drag::Free);
    // The resting range is 0 to 100, so offset 50 is far from both ends and only inertia acts in
    // the steps below.
    piece(list, {0, -100, 10, 110});
    list.gameObject().setActive(true);
    list.SetDamping(0.8f);
    list.SetOffset({0, 50});
    list.SetOffsetVelocity({0, 10});
    list.UpdateScroller(0.02f, true);  // held: no springs
    // Damping 0.8 leaves a fifth of the speed after a second, so a step of 0.02 s multiplies it by
    // 0.2 to the power 0.02: 10 becomes about 9.68. The offset moves by the speed from before the
    // damping, 10 * 0.02 = 0.2.
    EXPECT_NEAR(list.OffsetVelocity().y, 10 * std::pow(0.2f, 0.02f), 1e-4f);
    EXPECT_NEAR(list.Offset().y, 50 + 10 * 0.02f, 1e-4f);

    list.SetOffsetVelocity({0, 10});
    const float before = list.Offset().y;
    list.UpdateScroller(0.1f, false);  // treated as 0.04 s
    EXPECT_NEAR(list.Offset().y, before + 10 * 0.04f, 1e-4f);

    // 0.39 is just under the stopping speed of 0.4, so the velocity becomes exactly zero instead
    // of fading on.
    list.SetOffsetVelocity({0, 0.39f});
    list.UpdateScroller(0.02f, true);
    EXPECT_EQ(list.OffsetVelocity(), (engine::Vec2{0, 0}));
}

TEST_F(ScrollerTest, SnapIndicesRoundHalvesDownStayInTheirIntervalAndSpringsSettleOnThem) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Snap, Drag::Locked);
    piece(list, {-40, 0, 50, 10});
    list.snapStartXInterval = -5;
    list.snapEndXInterval = 5;
    list.SetSnapSpace({2, 0});
    list.gameObject().setActive(true);
    // With a spacing of 2, offset 3.0 is 1.5 steps and the half goes down to 1, while 3.02 is 1.51
    // steps and goes up to 2.
    list.SetOffset({3.0f, 0});
    EXPECT_EQ(list.SnapX(), 1);
    list.SetOffset({3.02f, 0});
    EXPECT_EQ(list.SnapX(), 2);
    // 3.01 would round to index 2, but the interval now ends at 0 and the index is held there.
    list.snapEndXInterval = 0;
    list.SetOffset({3.01f, 0});
    EXPECT_EQ(list.SnapX(), 0);

    list.snapEndXInterval = 5;
    // 5.3 is 2.65 steps, so the nearest index is 3 and the spring must settle on 3 * 2 = 6.
    list.SetOffset({5.3f, 0});
    frames(600);  // the last hundredth creeps: speeds below 0.4 stop each frame
    EXPECT_EQ(list.SnapX(), 3);
    EXPECT_FLOAT_EQ(list.Offset().x, 6);

    // Index -2 stands for the offset -2 * 2 = -4. IsEasing stays true on the way and must be false
    // again once the content has arrived.
    list.EaseToSnapX(-2);
    EXPECT_TRUE(list.IsEasing());
    frames(600);
    EXPECT_FALSE(list.IsEasing());
    EXPECT_FLOAT_EQ(list.Offset().x, -4);
}

TEST_F(ScrollerTest, AScriptedDragMovesTheContentAndAZeroTimeReleaseLeavesNoNaN) {
    UIScroller& list = scroller({-0.5f, -0.5f, 1, 1}, Drag::Locked, Drag::Free);
    // The content is 3 high in a window of 1, so offsets from 0 to 2 are at rest and the drag
    // below meets no spring.
    piece(list, {-0.5f, -2.5f, 1, 3});
    list.gameObject().setActive(true);
    frames(1);
    input().touchDown(0, pixel(0, 0));
    frames(1);
    input().touchMove(0, pixel(0, 0.02f));  // 6.4 base pixels: not yet a drag
    frames(1);
    EXPECT_FALSE(list.IsDragging());
    EXPECT_FLOAT_EQ(list.Offset().y, 0);
    // 0.1 units are 32 pixels from the touch's start, enough to begin the drag.
    input().touchMove(0, pixel(0, 0.1f));
    frames(1);
    EXPECT_TRUE(list.IsDragging());
    input().touchMove(0, pixel(0, 0.3f));
    frames(1);
    // The content follows the finger only from the point where the drag began: 0.3 - 0.1 = 0.2.
    // The distance used up in starting the drag is not made up for.
    EXPECT_NEAR(list.Offset().y, 0.2f, 1e-4f);

    input().touchMove(0, pixel(0, 0.5f));
    frames(1);
    input().touchUp(0, pixel(0, 0.5f));
    // A speed taken from distance over time would divide by zero in this frame, so the release has
    // to leave both offset and velocity finite.
    engine.step(0);  // a frame without time
    EXPECT_TRUE(finite(list.Offset()));
    EXPECT_TRUE(finite(list.OffsetVelocity()));
    EXPECT_FALSE(list.IsDragging());
    list.UpdateScroller(0, false);
    EXPECT_TRUE(finite(list.Offset()));
}

TEST_F(ScrollerTest, AFlickKeepsTheContentMovingAfterTheRelease) {
    UIScroller& list = scroller({-0.5f, -0.5f, 1, 1}, Drag::Locked, Drag::Free);
    // The resting range is 0 to 4. The flick covers about half a unit, so movement after the
    // release comes from inertia and not from a spring.
    piece(list, {-0.5f, -4.5f, 1, 5});
    list.gameObject().setActive(true);
    frames(1);
    input().touchDown(0, pixel(0, -0.4f));
    frames(1);
    for (float y : {-0.3f, -0.2f, 0.f, 0.2f}) {
        input().touchMove(0, pixel(0, y));
        frames(1);
    }
    input().touchUp(0, pixel(0, 0.2f));
    frames(1);
    // The offset is read one frame after the release, so the later comparison covers only movement
    // made without a finger.
    const float released = list.Offset().y;
    EXPECT_GT(list.OffsetVelocity().y, 1);
    frames(10);
    EXPECT_GT(list.Offset().y, released + 0.1f);
}

TEST_F(ScrollerTest, DraggingReleasesTheButtonUnderTheFingerAndATapIsAClick) {
    UIScroller& list = scroller({-0.5f, -0.5f, 1, 1}, Drag::Locked, Drag::Free);
    piece(list, {-0.5f, -2.5f, 1, 3});
    auto& item = engine.createObject("Item", &list.transform());
    item.setLayer(ui_test::kUILayer);
    // The button lies under the first touch at the origin, so that touch presses the button and
    // may also become a drag of the list.
    item.addComponent<engine::HitBox2D>(engine::Vec2{0.8f, 0.3f});
    item.addComponent<ui_test::SignalRecorder>();
    auto& button = item.addComponent<UIButton>();
    button.onReleaseOutsideEvent.AddTarget(&item, "OnReleaseOutside");
    button.onReleaseEvent.AddTarget(&item, "OnRelease");
    // The list's click is sent to the item's recorder as OnShow, a name that sets it apart from
    // the button's own signals.
    list.onClickEvent.AddTarget(&item, "OnShow");
    list.gameObject().setActive(true);
    frames(1);

    input().touchDown(0, pixel(0, 0));
    frames(1);
    EXPECT_EQ(button.State(), UIButton::StateType::Pressed);
    input().touchMove(0, pixel(0, 0.1f));
    frames(1);
    input().touchMove(0, pixel(0, 0.2f));
    frames(1);
    input().touchUp(0, pixel(0, 0.2f));
    frames(1);
    EXPECT_EQ(button.State(), UIButton::StateType::Normal);
    // The drag takes the press away from the button, which reports a release outside. OnRelease
    // must be absent, or scrolling would trigger the buttons it starts on.
    EXPECT_EQ(takeHeard(), std::vector<std::string>{"Item.OnReleaseOutside"});

    // These frames let the movement left from the drag die down before the tap.
    frames(120);
    // This touch goes up where it came down, so no drag starts and the list reports a click. The
    // button hears nothing.
    input().touchDown(0, pixel(0.3f, 0.3f));
    frames(1);
    input().touchUp(0, pixel(0.3f, 0.3f));
    frames(1);
    EXPECT_EQ(takeHeard(), std::vector<std::string>{"Item.OnShow"});
}

TEST_F(ScrollerTest, ElementsAddedAtRunTimeWidenTheContentAndRaiseTheirButtons) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Locked, Drag::Free);
    // The list's input layer is added to that of the buttons it takes in: 3 + 1 = 4, as checked at
    // the end.
    list.inputLayer = 3;
    list.gameObject().setActive(true);
    list.BeginAddElements();
    for (int i = 0; i < 4; ++i) {
        auto& row = engine.createObject("Row");
        row.transform().setPosition({0, -5.f * static_cast<float>(i), 0});
        // One pixel at 0.2 pixels per unit makes a sprite 5 units wide and high. Rows start at 0,
        // -5, -10 and -15, so together they cover y from -15 to 5.
        engine::render::Sprite sprite = engine::render::Sprite::of(engine::render::Texture::solid(1, 1, {1, 1, 1, 1}), 0.2f);
        sprite.pivot = {0, 0};
        row.addComponent<engine::render::SpriteRenderer>(sprite);
        row.addComponent<engine::HitBox2D>();
        row.addComponent<UIButton>().inputLayer = 1;
        list.AddElement(row.transform());
    }
    list.EndAddElements();
    EXPECT_EQ(list.NumberOfElements(), 4);
    EXPECT_FLOAT_EQ(list.TotalArea().yMin, -15);
    EXPECT_FLOAT_EQ(list.TotalArea().yMax, 5);
    // The content's bottom at -15 has to rise 15 units to reach the window's bottom at 0.
    EXPECT_FLOAT_EQ(list.OffsetRect().yMax, 15);
    for (UIButton* b : list.gameObject().getComponentsInChildren<UIButton>()) EXPECT_EQ(b->inputLayer, 4);
}

TEST_F(ScrollerTest, AControlledScrollerClimbsByItselfStartsOverAtTheEndAndWaitsForAFinger) {
    UIScroller& credits = scroller({-0.5f, -0.5f, 1, 1}, Drag::Locked, Drag::Free);
    // The resting range is 0 to 0.5. Half of it is covered in 30 frames, so the end comes after
    // about 60 and the check at frame 62 finds the content back near the start.
    piece(credits, {-0.5f, -1.0f, 1, 1.5f});  // half a unit taller than the window
    credits.gameObject().addComponent<UIScrollerController>();
    credits.gameObject().setActive(true);
    frames(30);
    EXPECT_NEAR(credits.Offset().y, 0.25f, 0.02f);
    frames(32);
    EXPECT_LT(credits.Offset().y, 0.05f);  // reached the end and started over

    input().touchDown(0, pixel(0.9f, 0.9f));  // outside the window: it only holds the climb
    frames(1);
    const float held = credits.Offset().y;
    frames(20);
    EXPECT_FLOAT_EQ(credits.Offset().y, held);
    input().touchUp(0, pixel(0.9f, 0.9f));
    frames(20);
    EXPECT_GT(credits.Offset().y, held + 0.1f);
}

TEST_F(ScrollerTest, AScrollBarMapsTheOffsetToItsTrackAndBack) {
    UIScroller& list = scroller({0, 0, 10, 10}, Drag::Locked, Drag::Free);
    // The window shows 10 of 40 units, so the thumb takes a quarter of the track, 2.5, and has 7.5
    // left to travel. Offsets 0 to 30 map to that travel in reverse, because the thumb goes down
    // as the content goes up.
    piece(list, {0, -30, 10, 40});  // a quarter of the content shows
    list.gameObject().setActive(true);
    list.SetOffset({0, 0});
    EXPECT_NEAR(list.GetScrollerY().y, 7.5f, 1e-4f);  // the thumb at the top of its track
    list.SetOffset({0, 30});
    EXPECT_NEAR(list.GetScrollerY().y, 0, 1e-4f);
    EXPECT_NEAR(list.GetScrollerY().x, 10, 1e-4f);  // along the window's right edge
    // 3.75 is the middle of the thumb's travel and gives the middle of the offsets, 15.
    EXPECT_NEAR(list.GetOffsetYFromPosition({10, 3.75f, 0}), 15, 1e-4f);
    EXPECT_NEAR(list.GetOffsetYFromPosition({10, 100, 0}), 0, 1e-4f);  // clamped to the track
}

}  // namespace

/*
 * Checks a panel drawn as nine slices of one sprite, where the corners keep their size and the
 * rest stretches to fill the panel. A panel is configured while inactive and built after
 * activation; the tests then compare the world rectangles, transforms and active state of its
 * slices. Later changes to the pivot or the object's transform are picked up in the next frame.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UINineSlice.h"

namespace {

using engine::render::Rect;

// A 64 x 64 pixel sprite at 100 pixels per unit with a 16-pixel border.
class NineSliceTest : public ui_test::UITest {
protected:
    // The core is the stretchable middle of the sprite in pixels; the default leaves 16 pixels on
    // each side of the 64. Width and height are in world units. Sprite and sizes are set before
    // activation, so the component wakes with its final values.
    UINineSlice& panel(float width, float height, Rect core = {16, 16, 32, 32}) {
        auto& object = engine.createObject("Panel");
        object.setActive(false);
        object.setLayer(ui_test::kUILayer);
        auto& slice = object.addComponent<UINineSlice>();
        slice.sprite = engine::render::Sprite::of(engine::render::Texture::solid(64, 64, {1, 1, 1, 1}), 100);
        slice.coreRect = core;
        slice.width = width;
        slice.height = height;
        object.setActive(true);
        return slice;
    }
    // The world rectangle a slice covers.
    static Rect covered(const UINineSlice& slice, int index) {
        const engine::Aabb box = slice.SliceRenderer(index)->worldBounds();
        return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
    }
};

TEST_F(NineSliceTest, CornersKeepTheirPixelSizeAndTheMiddleStretchesToTheSize) {
    UINineSlice& slice = panel(2, 1);
    frames(1);
    ASSERT_TRUE(slice.Built());
    // Slices are numbered row by row from the lower left, so 0 and 8 are opposite corners and 4 is
    // the middle.
    EXPECT_EQ(slice.GetSliceRect(0), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(slice.GetSliceRect(4), (Rect{16, 16, 32, 32}));
    EXPECT_EQ(slice.GetSliceRect(8), (Rect{48, 48, 16, 16}));
    for (int corner : {0, 2, 6, 8}) {
        // 16 pixels at 100 pixels per unit are 0.16 units, whatever the size of the panel.
        EXPECT_NEAR(covered(slice, corner).width, 0.16f, 1e-5f) << corner;
        EXPECT_NEAR(covered(slice, corner).height, 0.16f, 1e-5f) << corner;
    }
    // The two borders take 0.32 of each side, which leaves a middle of 1.68 by 0.68.
    EXPECT_NEAR(covered(slice, 4).width, 2 - 0.32f, 1e-5f);
    EXPECT_NEAR(covered(slice, 4).height, 1 - 0.32f, 1e-5f);
    EXPECT_NEAR(covered(slice, 8).xMax(), 2, 1e-5f);
    EXPECT_NEAR(covered(slice, 8).yMax(), 1, 1e-5f);
    EXPECT_NEAR(slice.GetBounds().max.x, 2, 1e-5f);
}

TEST_F(NineSliceTest, APanelAsWideAsItsSpriteIsThePlainSpriteAndScalingTheObjectScalesEverySlice) {
    UINineSlice& slice = panel(0.64f, 0.64f);
    frames(1);
    // 0.64 minus the borders leaves 0.32, which is just what the 32 core pixels cover, so nothing
    // is stretched.
    EXPECT_FLOAT_EQ(slice.SliceTransform(4)->localScale().x, 1);
    EXPECT_FLOAT_EQ(slice.SliceTransform(4)->localScale().y, 1);

    slice.transform().setLocalScale({2, 2, 1});
    slice.transform().setPosition({0.5f, 0.25f, 0});
    frames(1);  // followed in the same frame's late update
    for (int corner : {0, 8}) EXPECT_NEAR(covered(slice, corner).width, 0.32f, 1e-5f);
    EXPECT_NEAR(covered(slice, 0).x, 0.5f, 1e-5f);
    // The panel's height of 0.64 doubles to 1.28, counted from the new position.
    EXPECT_NEAR(covered(slice, 8).yMax(), 0.25f + 1.28f, 1e-5f);
}

TEST_F(NineSliceTest, MovingThePivotShiftsEverySliceAndScalesNone) {
    UINineSlice& slice = panel(2, 1);
    frames(1);
    std::vector<engine::Vec3> positions, scales;
    for (int i = 0; i < UINineSlice::kSlices; ++i) {
        positions.push_back(slice.SliceTransform(i)->localPosition());
        scales.push_back(slice.SliceTransform(i)->localScale());
    }
    slice.pivot = {1, 0.5f};
    frames(1);
    for (int i = 0; i < UINineSlice::kSlices; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The pivot is in units, not a fraction of the size: a pivot of 1 on a panel 2 wide moves
        // the slices by 1.
        EXPECT_NEAR(slice.SliceTransform(i)->localPosition().x, positions[index].x - 1, 1e-5f);
        EXPECT_NEAR(slice.SliceTransform(i)->localPosition().y, positions[index].y - 0.5f, 1e-5f);
        EXPECT_EQ(slice.SliceTransform(i)->localScale(), scales[index]);
    }
}

TEST_F(NineSliceTest, ACoreBeyondTheTextureIsClampedAndNoSpriteBuildsNothing) {
    UINineSlice& clamped = panel(1, 1, {-8, 16, 100, 60});
    // The core is cut to the texture on activation, before any frame. In x, -8 to 92 becomes 0 to
    // 64; in y, 16 to 76 becomes 16 to 64, a height of 48.
    EXPECT_EQ(clamped.coreRect, (Rect{0, 16, 64, 48}));

    auto& object = engine.createObject("Empty");
    auto& empty = object.addComponent<UINineSlice>();
    frames(1);
    EXPECT_FALSE(empty.Built());
    // Without a sprite there are no slices, and disabling, enabling and destroying the component
    // must cope with that.
    object.setActive(false);
    object.setActive(true);
    engine.destroyImmediate(object);
    frames(1);
}

TEST_F(NineSliceTest, TheSlicesShowExactlyWhileTheComponentIsEnabledAndDieWithIt) {
    UINineSlice& slice = panel(1, 1);
    slice.gameObject().setActive(false);
    // This is the slice object's own flag, so the component has to switch its slices itself when
    // it is disabled.
    EXPECT_FALSE(slice.SliceRenderer(0)->gameObject().activeSelf());
    slice.gameObject().setActive(true);
    EXPECT_TRUE(slice.SliceRenderer(0)->gameObject().activeSelf());
    const std::size_t before = engine.objectCount();
    engine.destroyImmediate(slice.gameObject());
    EXPECT_EQ(engine.objectCount(), before - 11);  // the panel, the holder and nine slices
}

}  // namespace

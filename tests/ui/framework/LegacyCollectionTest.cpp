/*
 * Checks the older UI collection, which moves, shows, clips and removes named elements and buttons
 * as a group. Positions go in as fractions of the screen and come out as pixels, with the screen
 * fixed at 960 x 640 or replaced by a custom rectangle. Buttons are also listed in the manager, so
 * removing one has to clean up there as well. The last test drives a collection through a scene
 * node instead of by direct calls.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "platform/render/Screen.h"
#include "ui/framework/legacy/BasicElement.h"
#include "ui/framework/legacy/UICollectionNode.h"
#include "ui/framework/legacy/UIManager_OLD.h"
#include "ui/framework/legacy/UIVector2.h"

namespace {

using QRT::Math::QRTMatrix4x4;
using QRT::UI::BasicElement;
using QRT::UI::Button;
using QRT::UI::UICollection;
using QRT::UI::UIVector2;

class LegacyCollectionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::render::setScreen({960, 640, 96});
        manager = &engine.createObject("OldUI").addComponent<UIManager_OLD>();
    }
    // The custom rectangle switch is static and the screen is global, so both would leak into
    // later tests if they were not reset.
    void TearDown() override {
        UIManager_OLD::useCustomScreenRect = false;
        engine::render::setScreen({});
    }
    // Gives a button a BasicElement in each picture slot and lists it with the manager by hand.
    // The test shares ownership, so it can still inspect a button that the collection has removed.
    std::shared_ptr<Button> button() {
        auto b = std::make_shared<Button>();
        for (auto& element : b->elements) element = std::make_shared<BasicElement>();
        manager->buttons.push_back(b);
        return b;
    }
    // The cast is unchecked, so pass only elements known to be a BasicElement, such as those that
    // button() creates.
    static const BasicElement& basic(const std::shared_ptr<QRT::UI::UIElement>& e) {
        return static_cast<const BasicElement&>(*e);
    }

    UIManager_OLD* manager = nullptr;
};

TEST_F(LegacyCollectionTest, SetPositionTakesScreenFractionsAsAPixelOffset) {
    UICollection collection;
    auto panel = std::make_shared<BasicElement>();
    collection.AddElement("panel", panel);
    auto play = button();
    collection.AddButton("play", play);
    // 0.5 of 960 is 480 and 0.25 of 640 is 160. The z of 9 is dropped: the transforms below have z
    // 0.
    collection.SetPosition({0.5f, 0.25f, 9});
    EXPECT_EQ(panel->Transform().position(), (QRT::Math::QRTVector3{480, 160, 0}));
    EXPECT_EQ(play->transform.position(), (QRT::Math::QRTVector3{480, 160, 0}));
    // The inverse is kept in step with the transform; for a plain offset it is the negated offset.
    EXPECT_EQ(play->invTransform.position(), (QRT::Math::QRTVector3{-480, -160, 0}));
}

TEST_F(LegacyCollectionTest, AHiddenButtonKeepsItsTransformPendingUntilShown) {
    UICollection collection;
    auto play = button();
    collection.AddButton("play", play);
    collection.SetVisibility(false);
    EXPECT_FALSE(play->elements[0]->Visibility());
    collection.SetPosition({0.25f, 0, 0});
    // The new offset of 240 pixels waits behind this flag while the picture itself keeps the
    // identity. Showing the button applies the offset and clears the flag.
    EXPECT_TRUE(play->dirtyTransforms[0]);
    EXPECT_EQ(play->elements[0]->Transform(), QRTMatrix4x4::identity);
    collection.SetVisibility(true);
    EXPECT_EQ(play->elements[0]->Transform().position(), (QRT::Math::QRTVector3{240, 0, 0}));
    EXPECT_FALSE(play->dirtyTransforms[0]);
}

TEST_F(LegacyCollectionTest, FractionsConvertThroughACustomScreenRectangleAndBack) {
    UIManager_OLD::useCustomScreenRect = true;
    UIManager_OLD::customScreenRect = {100, 50, 800, 600};
    // The origin of the rectangle is included: 100 + 0.5 * 800 is 500 and 50 + 0.5 * 600 is 350.
    // The offsets below leave it out, so a fraction near 0 gives 0 and not 100.
    EXPECT_EQ(UIVector2(0.5f, 0.5f).ToVector2(), (engine::Vec2{500, 350}));
    const UIVector2 back = UIVector2::FromVector2({500, 350});
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
    EXPECT_EQ(UIVector2(0.5f / 800, 0).AsVector2Offset(), (engine::Vec2{0, 0}));  // half a pixel rounds to even
    EXPECT_EQ(UIVector2(1.5f / 800, 0).AsVector2Offset(), (engine::Vec2{2, 0}));
}

TEST_F(LegacyCollectionTest, NamesAreUniqueAndRemovingDestroysOnlyWhatItNames) {
    testing_support::LogCapture log;
    UICollection collection;
    auto first = std::make_shared<BasicElement>();
    collection.AddElement("logo", first);
    collection.AddElement("logo", std::make_shared<BasicElement>());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "an element named logo is already in the collection"));
    // The refused duplicate leaves the first element in place under the name.
    EXPECT_EQ(collection.GetElement("logo"), first.get());
    EXPECT_FALSE(collection.RemoveElement("nothing"));
    EXPECT_FALSE(first->Destroyed());
    EXPECT_TRUE(collection.RemoveElement("logo"));
    EXPECT_TRUE(first->Destroyed());

    auto play = button();
    // Simulates a finger resting on the button. Removal must clear this slot too, or the manager
    // would go on pointing at a button that is gone.
    manager->buttonUnderFinger[2] = play;
    collection.AddButton("play", play);
    EXPECT_TRUE(collection.RemoveButton("play"));
    EXPECT_EQ(manager->buttonUnderFinger[2], nullptr);
    EXPECT_TRUE(manager->buttons.empty());
    EXPECT_TRUE(basic(play->elements[1]).Destroyed());
}

TEST_F(LegacyCollectionTest, AClipReachesEveryElementAndEveryButtonPicture) {
    UICollection collection;
    auto panel = std::make_shared<BasicElement>();
    collection.AddElement("panel", panel);
    auto play = button();
    collection.AddButton("play", play);
    collection.SetScissorRect("list", {0, 0, 100, 50});
    EXPECT_EQ(panel->GetScissorRectName(), "list");
    for (const auto& element : play->elements) EXPECT_EQ(element->GetScissorRectName(), "list");
    EXPECT_EQ(play->Elements().size(), 4u);  // a caption without a font is no element
}

TEST_F(LegacyCollectionTest, ANodeMovesShowsAndDestroysItsCollection) {
    auto& object = engine.createObject("Node");
    auto& node = object.addComponent<UICollectionNode>();
    auto panel = std::make_shared<BasicElement>();
    node.Collection().AddElement("panel", panel);
    object.transform().setPosition({0.5f, 0.5f, 2});
    frames(1);
    // The node passes its world position on during a frame, hence the frame above. Unlike
    // SetPosition, it keeps the z of 2.
    EXPECT_EQ(panel->Transform().position(), (QRT::Math::QRTVector3{480, 320, 2}));
    // Visibility and destruction follow the object at once, with no frame in between.
    object.setActive(false);
    EXPECT_FALSE(panel->Visibility());
    object.setActive(true);
    EXPECT_TRUE(panel->Visibility());
    engine.destroyImmediate(object);
    EXPECT_TRUE(panel->Destroyed());
}

}  // namespace

/*
 * Checks picking of flat hit boxes through their shared registry: which boxes lie under a point,
 * in which order they are listed, and how layers, activity and transforms affect the answer. Boxes
 * enter the registry through their components, and queries are answered with no frame run in
 * between.
 */
#include <array>

#include "EngineFixture.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/physics2d/HitBoxRegistry.h"

namespace {

using engine::HitBox2D;
using engine::HitBoxRegistry;
using engine::Vec2;
using engine::Vec3;

class HitBoxes : public testing_support::EngineTest {
protected:
    HitBox2D& box(Vec3 position, Vec2 size, int order = 0, int layer = 5) {
        auto& object = engine.createObject("box");
        object.transform().setPosition(position);
        object.setLayer(layer);
        auto& hitBox = object.addComponent<HitBox2D>(size);
        hitBox.setOrder(order);
        return hitBox;
    }

    const HitBoxRegistry& registry = HitBoxRegistry::instance();
};

// The higher order wins first, so raised leads despite its z of 0.9. Then the smaller z comes
// first, and at equal z the box created earlier, so back precedes later.
TEST_F(HitBoxes, PointQueriesListTheBoxesUnderThePointTopmostFirst) {
    auto& back = box({0, 0, 0.5f}, {4, 4});
    auto& front = box({0, 0, 0.1f}, {4, 4});
    auto& raised = box({1, 0, 0.9f}, {2, 2}, 1);
    auto& otherLayer = box({0, 0, 0}, {4, 4}, 5, 6);
    auto& later = box({0, 0, 0.5f}, {4, 4});
    std::array<HitBox2D*, 8> results{};

    ASSERT_EQ(registry.overlapPoint({0.5f, 0.5f}, engine::layerBit(5), results), 4u);
    EXPECT_EQ(results[0], &raised);
    EXPECT_EQ(results[1], &front);
    EXPECT_EQ(results[2], &back);
    EXPECT_EQ(results[3], &later);
    EXPECT_EQ(registry.topmostAt({-1.5f, 0}, engine::layerBit(5)), &front);
    // Without a layer mask the box on layer 6 counts too, and its z of 0 puts it in front.
    EXPECT_EQ(registry.topmostAt({-1.5f, 0}), &otherLayer);

    // A buffer that is too small receives the topmost boxes, and the returned count is the number
    // written, 2, not the 4 that match.
    std::array<HitBox2D*, 2> room{};
    ASSERT_EQ(registry.overlapPoint({0.5f, 0.5f}, engine::layerBit(5), room), 2u);
    EXPECT_EQ(room[1], &front);
    EXPECT_EQ(registry.overlapPoint({10, 0}, engine::kAllLayers, results), 0u);
}

TEST_F(HitBoxes, DisabledInactiveAndDestroyedBoxesAreNotHit) {
    auto& disabled = box({0, 0, 0}, {2, 2});
    auto& inactive = box({0, 0, 0}, {2, 2});
    auto& destroyed = box({0, 0, 0}, {2, 2});
    // The registry is a single shared instance, so the test compares with its size beforehand and
    // not with a fixed number.
    std::size_t before = registry.size();
    disabled.setEnabled(false);
    inactive.gameObject().setActive(false);
    engine.destroyImmediate(destroyed.gameObject());
    EXPECT_EQ(registry.size(), before - 3);
    EXPECT_EQ(registry.topmostAt({0, 0}), nullptr);
    disabled.setEnabled(true);
    EXPECT_EQ(registry.topmostAt({0, 0}), &disabled);
}

TEST_F(HitBoxes, ContainmentFollowsOffsetRotationAndScale) {
    auto& hitBox = box({1, 1, 3}, {2, 1});
    hitBox.setOffset({1, 0});  // spans x 0..2, y -0.5..0.5 locally
    // The box covers world x 1 to 3 and y 0.5 to 1.5; the point's z of -7 plays no part.
    EXPECT_TRUE(hitBox.contains({2.9f, 1.4f, -7}));
    EXPECT_FALSE(hitBox.contains({0.9f, 1, 0}));

    hitBox.transform().setEulerAngles({0, 0, 90});
    hitBox.transform().setLocalScale({2, 2, 1});
    EXPECT_TRUE(hitBox.contains({1, 4.9f, 0}));   // local x 0..2 now runs up world y 1..5
    // The box's height of 1 now runs along world x and is doubled, covering 0 to 2, so 3 is
    // outside and 1.9 inside.
    EXPECT_FALSE(hitBox.contains({3, 3, 0}));
    EXPECT_TRUE(hitBox.contains({1.9f, 3, 0}));
}

}  // namespace

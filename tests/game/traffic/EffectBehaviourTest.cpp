/*
 * Checks how DurvantObjectsPool lends out effects and gets them back. Each kind has a single
 * pooled effect: sparks without particles and smoke with a one-second cycle, which gives the two
 * release times. A request places the effect, attached to an object or free, and it returns by
 * itself after its time or at once when the run ends. An effect under an inactive parent stays
 * taken.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/EffectBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

class PooledEffects : public testing_support::EngineTest {
protected:
    PooledEffects() {
        pools = &engine.createObject("Pools").addComponent<DurvantObjectsPool>();
        pools->poolList.push_back(Entry(ObjectType::Sparks, false));
        pools->poolList.push_back(Entry(ObjectType::Smoke, true));
        // The pool entries have to be in poolList before this call, which makes the pools the
        // tests look up.
        pools->AddNewItems({});
    }

    // A kind with one effect; with particles, their cycle lasts 1 s.
    DurvantObjectsPool::PoolData Entry(ObjectType type, bool particles) {
        auto& effect = engine.createObject("effect");
        if (particles) {
            auto& system = effect.addComponent<engine::render::ParticleSystem>();
            system.duration = 1.0f;
            system.loop = false;
        }
        effect.setActive(false);
        DurvantObjectsPool::PoolData data;
        data.objType = type;
        data.obj_Prefab.emplace_back(effect);
        data.quantity = 1;
        return data;
    }
    // With a quantity of 1, index 0 is the effect that every request of this kind gets.
    engine::GameObject& Effect(ObjectType type) const { return *pools->PoolOf(type)->pool[0].Object(); }
    bool IsFree(ObjectType type) const { return pools->PoolOf(type)->pool[0].isFree; }

    DurvantObjectsPool* pools = nullptr;
    engine::GameObject& car = engine.createObject("car");
};

// The offset is added to the car's position: z 10 + 2 = 12. After the car moves to z 30, the
// attached sparks are at 32 while the free smoke stays at 12.
TEST_F(PooledEffects, AParentedEffectFollowsItsObjectAndAnUnparentedOneStays) {
    car.transform().setPosition({1, 0, 10});
    pools->RequestEffect(car, {0, 0, 2}, ObjectType::Sparks, true);
    pools->RequestEffect(car, {0, 0, 2}, ObjectType::Smoke, false);
    EXPECT_EQ(Effect(ObjectType::Sparks).transform().position(), engine::Vec3(1, 0, 12));
    EXPECT_EQ(Effect(ObjectType::Smoke).transform().position(), engine::Vec3(1, 1, 12));  // smoke is raised 1 m

    car.transform().setPosition({1, 0, 30});
    EXPECT_EQ(Effect(ObjectType::Sparks).transform().position(), engine::Vec3(1, 0, 32));
    EXPECT_EQ(Effect(ObjectType::Smoke).transform().position(), engine::Vec3(1, 1, 12));
}

TEST_F(PooledEffects, EffectsGoBackAfterTheirParticlesAndTailOrAfterTwoSeconds) {
    pools->RequestEffectInPoint({0, 0, 5}, {}, ObjectType::Smoke);
    pools->RequestEffect(car, {}, ObjectType::Sparks, false);
    // Smoke requested at a point is not raised, unlike smoke requested for an object.
    EXPECT_EQ(Effect(ObjectType::Smoke).transform().position(), engine::Vec3(0, 0, 5));
    EXPECT_TRUE(Effect(ObjectType::Smoke).getComponent<engine::render::ParticleSystem>()->isPlaying());

    frames(70, 0.02);  // 1.4 s: particles 1 s + 0.5 s not over yet
    EXPECT_FALSE(IsFree(ObjectType::Smoke));
    // 80 frames make 1.6 s, past the smoke's 1.5 s but short of the 2 s that sparks wait without
    // particles. The 25 frames further down bring it to 2.1 s.
    frames(10, 0.02);
    EXPECT_TRUE(IsFree(ObjectType::Smoke));
    EXPECT_FALSE(Effect(ObjectType::Smoke).activeSelf());
    EXPECT_FALSE(IsFree(ObjectType::Sparks));
    frames(25, 0.02);
    EXPECT_TRUE(IsFree(ObjectType::Sparks));
}

TEST_F(PooledEffects, TheRunEndReturnsEveryActiveEffectAtOnce) {
    pools->RequestEffect(car, {}, ObjectType::Sparks, true);
    pools->RequestEffect(car, {}, ObjectType::Smoke, true);
    testing_support::LogCapture log;
    // The broadcast starts at the car and reaches the effects because both were requested as its
    // children.
    engine::broadcast(car, "OnGameover");
    EXPECT_TRUE(IsFree(ObjectType::Sparks));
    EXPECT_TRUE(IsFree(ObjectType::Smoke));
    EXPECT_TRUE(log.contains("FREEING EFFECTS"));
    EXPECT_EQ(Effect(ObjectType::Sparks).transform().parent(), nullptr);
    // 3 s is longer than either release time, so a release still pending would have come by now.
    frames(150, 0.02);  // the pending releases died with the deactivation
    EXPECT_TRUE(IsFree(ObjectType::Sparks));
}

TEST_F(PooledEffects, AnEffectUnderAnInactiveParentNeitherPlaysNorReleases) {
    auto& hidden = engine.createObject("hidden");
    auto& child = engine.createObject("child");
    child.transform().setParent(&hidden.transform());
    hidden.setActive(false);
    pools->RequestEffect(child, {}, ObjectType::Smoke, true);
    EXPECT_FALSE(Effect(ObjectType::Smoke).getComponent<engine::render::ParticleSystem>()->isPlaying());
    // 4 s is well past the 1.5 s after which playing smoke would have gone back.
    frames(200, 0.02);
    EXPECT_FALSE(IsFree(ObjectType::Smoke));
}

}  // namespace

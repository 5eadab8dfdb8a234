/*
 * Tests two components that do their work once, on the first frame after being added: one starts
 * an animation at a random point, the other sets the sorting order of a particle system. Each test
 * therefore creates the objects, runs a frame and then looks at the result. Both components are
 * also tried on an object that lacks what they act on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/AnimationRandomTime.h"
#include "core/ChangeParticleSystemSortingOrder.h"
#include "core/RandomSeeds.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::render::Animation;
using engine::render::AnimationClip;

class SceneStartersTest : public testing_support::EngineTest {
protected:
    // Fixed seeds apply beyond this fixture, so they are released here, even after a failed
    // assertion. Otherwise later tests would draw from the seeded sequence.
    ~SceneStartersTest() override { QRT::Core::UnfixRandomSeeds(); }

    // A looping one-second bob, not started by itself.
    Animation& Bobbing(engine::GameObject& object) {
        auto clip = std::make_shared<AnimationClip>("bob", engine::render::WrapMode::Loop);
        clip->track(engine::render::AnimatedProperty::LocalPosition).key(0, engine::Vec3{0, 0, 0}).key(1, engine::Vec3{0, 1, 0});
        auto& animation = object.addComponent<Animation>();
        // With automatic play off, a playing clip can only be the work of the component under
        // test.
        animation.playAutomatically = false;
        animation.addClip(clip);
        return animation;
    }
};

TEST_F(SceneStartersTest, AnimationsSharingAClipStartPlayingAtRandomPointsOfIt) {
    // The fixed seed makes the five starting points the same on every run, so the check for five
    // different ones can't fail by chance.
    QRT::Core::FixRandomSeeds(7);
    std::set<float> starts;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& object = engine.createObject("sign");
        Animation& animation = Bobbing(object);
        object.addComponent<AnimationRandomTime>();
        frames(1, 0);  // start runs; a zero step keeps the clip where it was put
        // ASSERT and not EXPECT, because the next line uses the state of this clip.
        ASSERT_TRUE(animation.isPlaying("bob"));
        const float start = animation.state("bob")->normalizedTime();
        EXPECT_GE(start, 0.f);
        EXPECT_LE(start, 0.99f);
        // Normalised time is a fraction of the clip, here between 0 and 0.99. The set drops equal
        // values, so its size counts the distinct starts.
        starts.insert(start);
    }
    EXPECT_EQ(starts.size(), 5u);
}

TEST_F(SceneStartersTest, WithoutAnAnimationTheRandomStartWarnsAndDoesNothing) {
    testing_support::LogCapture log;
    engine.createObject("sign").addComponent<AnimationRandomTime>();
    frames(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "AnimationRandomTime -> animation component not found!"));
}

TEST_F(SceneStartersTest, AParticleSystemTakesItsNewSortingOrderOnStart) {
    engine::GameObject& sparks = engine.createObject("sparks");
    auto& particles = sparks.addComponent<engine::render::ParticleSystem>();
    auto& order = sparks.addComponent<ChangeParticleSystemSortingOrder>();
    // Set before the first frame, since the component applies the value when it starts. Until then
    // the particle system keeps its order of 0.
    order.NewSortingOrder = 12;
    EXPECT_EQ(particles.sortingOrder, 0);
    frames(1);
    EXPECT_EQ(particles.sortingOrder, 12);

    // Without a particle system there is nothing to change.
    engine.createObject("empty").addComponent<ChangeParticleSystemSortingOrder>();
    // There is nothing to compare; the test passes if the frame runs through.
    frames(1);
}

}  // namespace

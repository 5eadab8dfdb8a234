/*
 * Steps a particle emitter through exact fractions of a second and checks how many particles live,
 * how they are drawn and what box encloses them. The fixture creates one emitter on one object;
 * each test changes its settings, advances frames and reads the count, the recorded quads or the
 * world bounds. Because a step is an eighth of a second and the rate is eight a second, one
 * particle is born in each step unless a test changes the rate, so the expected counts can be read
 * off the number of steps.
 */
#include <gmock/gmock.h>

#include "RenderTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::render::Color;
using engine::render::ParticleSystem;

// Eight particles a second living one second, stepped in eighths of a second (exact in binary).
class Particles : public render_test::RenderTest {
protected:
    ParticleSystem& makeEmitter(engine::GameObject& object) {
        auto& emitter = object.addComponent<ParticleSystem>();
        emitter.emissionRate = 8;
        emitter.startLifetime = 1;
        return emitter;
    }
    engine::GameObject& object = engine.createObject("Exhaust");
    // Members are initialised in the order they are declared, so this has to stay below the object
    // it is added to.
    ParticleSystem& emitter = makeEmitter(object);
    static constexpr double kStep = 0.125;
};

TEST_F(Particles, CountRisesWithTheRateUntilLifetimeBalancesItAndDrainsAfterStop) {
    EXPECT_TRUE(emitter.isPlaying());  // plays on waking
    frames(4, kStep);
    EXPECT_EQ(emitter.particleCount(), 4);
    // Sixteen steps have now passed, two lifetimes; without deaths the count would be 16.
    frames(12, kStep);
    EXPECT_EQ(emitter.particleCount(), 8);  // one born and one dying each step
    emitter.stop();
    frames(4, kStep);
    EXPECT_EQ(emitter.particleCount(), 4);
    EXPECT_TRUE(emitter.isAlive());
    frames(4, kStep);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isAlive());
}

TEST_F(Particles, WithoutLoopEmissionEndsAfterTheDurationAndTheCapHolds) {
    emitter.loop = false;
    emitter.duration = 0.5f;
    emitter.startLifetime = 10;
    frames(8, kStep);
    // Half a second at eight a second gives 4 births, and the lifetime of 10 seconds keeps all of
    // them through the full second stepped.
    EXPECT_EQ(emitter.particleCount(), 4);
    EXPECT_FALSE(emitter.isPlaying());

    emitter.clear();
    emitter.maxParticles = 3;
    // This would be 125 births in a single step, so only the cap can hold the count at 3.
    emitter.emissionRate = 1000;
    emitter.play();
    frames(2, kStep);
    EXPECT_EQ(emitter.particleCount(), 3);
}

TEST_F(Particles, PausedTimeFreezesThem) {
    frames(4, kStep);
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    // These 20 steps add no game time; at normal speed the count would have climbed to 8.
    frames(20, kStep);
    EXPECT_EQ(emitter.particleCount(), 4);
}

TEST_F(Particles, PlayStopAndClearReachChildSystemsInactiveOnesIncluded) {
    auto& child = engine.createObject("Sparks", &object.transform());
    auto& sparks = makeEmitter(child);
    sparks.playOnAwake = false;
    // The child is switched off before the parent plays, so the call has to reach it through the
    // hierarchy and not through the active objects alone.
    child.setActive(false);
    emitter.play();
    EXPECT_TRUE(sparks.isPlaying());
    emitter.stop();
    EXPECT_FALSE(sparks.isPlaying());
    frames(2, kStep);
    emitter.clear();
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST_F(Particles, DrawnAsCameraFacingQuadsColouredOverTheirLife) {
    auto& camera = engine.createObject("Camera").addComponent<engine::render::Camera>();
    camera.transform().setPosition({0, 0, -10});
    // Without speed each particle stays at the emitter's origin, so a quad of size 2 has its
    // corner at -1, -1.
    emitter.startSpeed = 0;
    emitter.startSize = 2;
    emitter.colorOverLifeStart = Color{1, 1, 1, 1};
    emitter.colorOverLifeEnd = Color{1, 1, 1, 0};
    frames(1, kStep);
    frames(4, kStep);  // the first particle is 0.5 s old
    ASSERT_EQ(backend->draws.size(), 1u);
    // Five steps, one birth in each.
    EXPECT_EQ(backend->draws[0].quads, 5);
    const auto& corner = backend->lastQuads[0];  // lower-left corner of the oldest particle
    EXPECT_FLOAT_EQ(corner.position.x, -1);
    EXPECT_FLOAT_EQ(corner.position.y, -1);
    // Halfway through a life of one second, alpha is halfway from 1 to 0.
    EXPECT_FLOAT_EQ(corner.color.a, 0.5f);
}

// A world-space system's box covers each particle at the size it was born with, as sizes change.
TEST_F(Particles, TheBoxCoversEachParticleAtItsBirthSize) {
    emitter.startSpeed = 0;
    emitter.localSpace = false;
    // Size and number of steps for each stage. The last runs 16 steps, two seconds, so the
    // particle of size 4 with its life of one second is dead and the box must have shrunk back
    // from 2 to 0.5.
    const std::pair<float, int> sizesAndSteps[] = {{1, 2}, {4, 1}, {1, 16}};
    const float halfWidths[] = {0.5f, 2, 0.5f};  // the big one is gone after its second
    for (int i = 0; i < 3; ++i) {
        emitter.startSize = sizesAndSteps[i].first;
        frames(sizesAndSteps[i].second, kStep);
        EXPECT_NEAR(emitter.worldBounds().max.x, halfWidths[i], 1e-5f) << "stage " << i;
    }
    // After clearing, the box must follow the new size alone: half of 3 is 1.5.
    emitter.clear();
    emitter.startSize = 3;
    frames(1, kStep);
    EXPECT_NEAR(emitter.worldBounds().max.x, 1.5f, 1e-5f);
}

// Emitted from a moving emitter, world-space particles stay behind; local-space ones ride along.
TEST_F(Particles, LocalSpaceParticlesMoveWithTheirEmitter) {
    auto& camera = engine.createObject("Camera").addComponent<engine::render::Camera>();
    camera.transform().setPosition({0, 0, -10});
    emitter.startSpeed = 0;
    for (bool local : {false, true}) {
        // Emptied before the space changes, so no particle born in one space is counted in the
        // other.
        emitter.clear();
        emitter.localSpace = local;
        object.transform().setPosition({0, 0, 0});
        frames(1, kStep);
        ASSERT_EQ(emitter.particleCount(), 1);
        object.transform().setPosition({0, 0, 5});  // the car drove on
        frames(1, kStep);
        backend->draws.clear();
        frames(1, kStep);
        ASSERT_FALSE(backend->lastQuads.empty());
        // Corners 0 and 2 lie opposite each other, so their mean is the particle's centre.
        const float oldest = (backend->lastQuads[0].position.z + backend->lastQuads[2].position.z) / 2;
        EXPECT_FLOAT_EQ(oldest, local ? 5.0f : 0.0f) << (local ? "local space" : "world space");
        const engine::Aabb box = emitter.worldBounds();
        // Half a particle's size of 1 is added around the centres. In world space the box still
        // reaches back to the particle left at z 0, hence -0.5; in local space all of them sit at
        // z 5, hence 4.5.
        EXPECT_NEAR(box.min.z, local ? 4.5f : -0.5f, 1e-4f);
    }
}

}  // namespace

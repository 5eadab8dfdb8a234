/*
 * Steps the time effects frame by frame and checks the master time source's multiplier, the
 * engine's time scale and the physics step. The fixture holds one TimeManager and one
 * InterpolatedTimeEffects, and run() turns seconds into whole frames. A test queues effects, runs
 * the clock and compares with points on a straight line between an effect's start and end factor.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "game/run/InterpolatedTimeEffects.h"

namespace {

constexpr double kFrame = 0.0625;  // exact in binary, below the time sources' step cap

class InterpolatedTimeEffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        time = &engine.createObject("time").addComponent<TimeManager>();
        effects = &engine.createObject("GameplayManagers").addComponent<InterpolatedTimeEffects>();
        frames(1, kFrame);
    }
    // Frames of kFrame until the effects' clock has run `seconds` more.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    float multiplier() const { return time->MasterSource()->TimeMultiplier(); }
    float physicsStep() { return engine.time().fixedDeltaTime; }

    TimeManager* time = nullptr;
    InterpolatedTimeEffects* effects = nullptr;
};

TEST_F(InterpolatedTimeEffectsTest, ASlowDownDrivesTheMasterMultiplierAndPhysicsStepThenHoldsItsEnd) {
    const float step = physicsStep();
    // Halfway through 0.75 seconds the factor is 1 - 0.95 * 0.5 = 0.525, and the physics step
    // shrinks by the same factor.
    effects->AddInterpEffect(0.75f, 1.0f, 0.05f);
    run(0.375);
    EXPECT_FLOAT_EQ(multiplier(), 0.525f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.525f);
    EXPECT_FLOAT_EQ(physicsStep(), 0.525f * step);
    run(0.375);
    EXPECT_FLOAT_EQ(multiplier(), 0.05f);
    EXPECT_FLOAT_EQ(physicsStep(), 0.05f * step);
    EXPECT_EQ(effects->QueuedEffects(), 0u);
    run(0.5);
    EXPECT_FLOAT_EQ(multiplier(), 0.05f);
}

TEST_F(InterpolatedTimeEffectsTest, AQueuedEffectCountsTheTimeItWaitedAndASpeedUpEndsAtOne) {
    effects->AddInterpEffect(0.5f, 1.0f, 0.2f);
    effects->AddInterpEffect(0.25f, 0.2f, 1.0f);  // its clock runs while it waits
    // The first effect is done, the second still queued. Its 0.25 seconds passed while it waited,
    // so its first frame jumps straight to 1.
    run(0.5);
    EXPECT_FLOAT_EQ(multiplier(), 0.2f);
    EXPECT_EQ(effects->QueuedEffects(), 1u);
    run(kFrame);
    EXPECT_FLOAT_EQ(multiplier(), 1.0f);
    EXPECT_EQ(effects->QueuedEffects(), 0u);
}

TEST_F(InterpolatedTimeEffectsTest, RemovingAllRestoresMultiplierOneAndThePhysicsStepOfBeforeTheFirstEffect) {
    const float step = physicsStep();
    effects->RemoveAllInterpEffects();
    EXPECT_FLOAT_EQ(multiplier(), 1.0f);
    EXPECT_FLOAT_EQ(physicsStep(), step);

    effects->AddInterpEffect(1.0f, 1.0f, 0.5f);
    run(0.5);
    // The factor is 0.75 by now and the step is scaled with it. Saving the step again here would
    // restore a slow one at the end.
    effects->AddInterpEffect(1.0f, 0.5f, 0.1f);  // made at a slower step
    run(1.0);
    effects->RemoveAllInterpEffects();
    EXPECT_FLOAT_EQ(multiplier(), 1.0f);
    EXPECT_FLOAT_EQ(physicsStep(), step);
    EXPECT_EQ(effects->QueuedEffects(), 0u);
}

TEST_F(InterpolatedTimeEffectsTest, TheFactorNeverGoesBelowZeroAndAnEffectWithoutDurationEndsAtOnce) {
    const float step = physicsStep();
    effects->AddInterpEffect(0.5f, 1.0f, -1.0f);
    // Without the floor the line would give 1 - 2 * 0.75 = -0.5 here.
    run(0.375);
    EXPECT_FLOAT_EQ(multiplier(), 0.0f);
    EXPECT_FLOAT_EQ(physicsStep(), 0.0f);
    effects->RemoveAllInterpEffects();

    effects->AddInterpEffect(0.0f, 0.3f, 0.6f);
    run(kFrame);
    EXPECT_FLOAT_EQ(multiplier(), 0.6f);
    EXPECT_FLOAT_EQ(physicsStep(), 0.6f * step);  // a number, not the quotient of nothing
}

TEST_F(InterpolatedTimeEffectsTest, WhileTheMasterIsPausedNothingMovesAndTheEffectCatchesUpOnResume) {
    effects->AddInterpEffect(0.5f, 1.0f, 0.2f);
    run(0.125);
    const float before = multiplier();
    time->MasterSource()->Pause();
    run(0.25);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    time->MasterSource()->Resume();
    EXPECT_FLOAT_EQ(multiplier(), before);
    // The effect's clock ran through the pause, so 0.4375 of its 0.5 seconds are gone and the
    // factor lands on 1 - 0.8 * 0.875 = 0.3.
    run(kFrame);
    EXPECT_FLOAT_EQ(multiplier(), 1.0f - 0.8f * (0.125f + 0.25f + 0.0625f) / 0.5f);
    run(0.25);
    EXPECT_FLOAT_EQ(multiplier(), 0.2f);
}

}  // namespace

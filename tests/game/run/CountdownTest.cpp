/*
 * Checks the race clock: how checkpoints refill it, when it stands still, when it warns, and how
 * it ends the race. Most tests set the clock directly, send the refill message themselves and then
 * run frames, with the real gate moved out of reach. The later fixtures feed in unusable
 * configuration values and check the fallbacks together with the warnings logged for them. Each
 * fixture supplies its configuration through Edits, which RunTest works with, so the expected
 * numbers in a test belong to the edits of its own fixture.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RunWorld.h"

namespace {

using run_testing::RunTest;

// A list of three: the start, then two listed checkpoints; beyond them 30 s less 1 s per
// checkpoint, never under 27 s.
class Countdown : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        MoveGateTo(10000);  // out of reach: these tests pass gates by hand
    }

    run_testing::ConfigEdits Edits() const override {
        return {{"checkpoints",
                 R"(distance="1000" time_list="20,25,22" init_time="30" decrease_time="1" min_time="27")"}};
    }

    // A gate passed with `left` seconds on the clock; gives the time after the refill.
    float RefillWith(float left) {
        // The time has to be set before the message is sent, because the refill carries over the
        // whole seconds it finds on the clock.
        gameplay->SetGameplayTime(left);
        engine::send(gameplay->gameObject(), "OnUpdateGameplayTime", false);
        return gameplay->GameplayTime();
    }

    // With the position frozen, the distance to the next gate stays exactly what a test gives the
    // spawner.
    void CarDoesNotMove() { Car().PlayerRigidbody()->setConstraints(engine::RigidbodyConstraints::FreezeAll); }
};

TEST_F(Countdown, RefillsFromTheListThenFromTheBaseTimeDownToTheFloor) {
    StartRace();
    // The start has used the first list entry, 20, so the counter stands at 1 and refill k,
    // counted from 0, leaves it at k + 2.
    ASSERT_EQ(gameplay->CheckpointCounter(), 1);
    // Each refill gives the configured time plus 1, and the 0.4 s left adds nothing. After 25 and
    // 22 from the list come 30, 29, 28 and 27; the next step would be 30 - 4 = 26, which the floor
    // lifts to 27 again.
    const std::vector<float> expected = {25 + 1, 22 + 1, 30 + 1, 29 + 1, 28 + 1, 27 + 1, 27 + 1};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(RefillWith(0.4f), expected[k]) << "checkpoint " << k + 1;
        EXPECT_EQ(gameplay->CheckpointCounter(), static_cast<int>(k) + 2);
    }
}

TEST_F(Countdown, ARefillKeepsTheWholeSecondsLeftAndDropsTheFraction) {
    StartRace();
    // These two refills use up 25 and 22, the rest of the list.
    RefillWith(0);
    RefillWith(0);  // the next checkpoint adds the base time, 30 s
    EXPECT_FLOAT_EQ(RefillWith(7.9f), 38);  // 7 + 30 + 1
    EXPECT_FLOAT_EQ(gameplay->InitGameplayTime(), 38);
    EXPECT_FLOAT_EQ(gameplay->GameplayTimeForCheckpoint(), 38);
    EXPECT_EQ(page->ShownMultiplier(), 0);
}

TEST_F(Countdown, StandsStillAfterTheStartAndEachRefillAndThroughoutTheTutorial) {
    StartRace();
    // The clock holds for about 1.5 s: after 1.4 s it still shows 20, and after 2.5 s in all just
    // one second has gone.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 20);
    Seconds(1.1f);
    EXPECT_NEAR(gameplay->GameplayTime(), 19, 0.05);
    const float refilled = RefillWith(gameplay->GameplayTime());
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), refilled);
    tutorial->SetTutorialActive(true);
    // Three seconds outlast the hold after the refill, so only the tutorial can be what keeps the
    // clock still.
    Seconds(3);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), refilled);
    tutorial->SetTutorialActive(false);
    Seconds(1);
    EXPECT_LT(gameplay->GameplayTime(), refilled);
}

TEST_F(Countdown, HurriesOnlyWhenTheNextGateIsFarAndWarnsOncePerRefill) {
    StartRace();
    CarDoesNotMove();
    // Waits out the hold after the start, so that the times set below begin to run at once.
    Seconds(1.6f);
    const float carZ = Car().transform().position().z;
    spawner->SetNextCheckpointPosition(carZ + 100);
    // From 5.5 the clock falls to 4.5 after one second, which is under the 5 s mark, and to 2.9
    // after another 1.6 s, which is under 3 s.
    gameplay->SetGameplayTime(5.5f);
    Seconds(1);
    EXPECT_TRUE(interfaceSounds->EndingTimeSource()->isPlaying());  // below 5 s
    Seconds(1.6f);  // below 3 s, the gate 100 m ahead
    EXPECT_FALSE(SpeechIs(DurvantSounds::Speech::Hurry));
    // Only the distance changes here. The hurry call follows within a frame, so the gate 100 m
    // ahead was what held it back.
    spawner->SetNextCheckpointPosition(carZ + 200);
    frames(1);
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::Hurry));

    // Both sounds are silenced by hand; if the clock triggered them again before a refill, they
    // would be playing after the next half second.
    interfaceSounds->EndingTimeSource()->stop();
    Speech().stop();
    Seconds(0.5f);
    EXPECT_FALSE(interfaceSounds->EndingTimeSource()->isPlaying());  // once per refill
    EXPECT_FALSE(Speech().isPlaying());
    RefillWith(2);
    // The refill has raised the clock again, so it is put back under the warning mark. The 1.6 s
    // that follow outlast the hold.
    gameplay->SetGameplayTime(2);
    Seconds(1.6f);
    EXPECT_TRUE(interfaceSounds->EndingTimeSource()->isPlaying());
}

TEST_F(Countdown, ATurboHoldsTheTimeOutUntilItEndsThenItComesOnce) {
    StartRace();
    Seconds(1.6f);
    // Half a second runs out early in the turbo. The clock then stays at 0 instead of going
    // negative, and the race goes on until the turbo is over.
    gameplay->SetGameplayTime(0.5f);
    gameplay->ActivateTurbo();
    Seconds(2);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 0);
    EXPECT_TRUE(gameplay->Gameplaystarted());
    EXPECT_EQ(log->count("OnTimeEnded"), 0);
    ASSERT_TRUE(FramesUntil([&] { return !gameplay->IsTurboActive(); }, 60 * 5));
    Seconds(0.5f);
    EXPECT_EQ(log->count("OnTimeEnded"), 1);
    EXPECT_FALSE(gameplay->Gameplaystarted());
    // Two further seconds show that the time-out is not sent again while the clock remains at 0.
    Seconds(2);
    EXPECT_EQ(log->count("OnTimeEnded"), 1);
}

TEST_F(Countdown, ATurboBeforeTheRaceRunsTheWorldWithoutATimeOut) {
    // Even with an empty clock the turbo makes the world count as started. StartRace is never
    // called here, so there is no race for a time-out to end.
    gameplay->SetGameplayTime(0);
    gameplay->ActivateTurbo();
    EXPECT_TRUE(gameplay->Gameplaystarted());
    Seconds(1);
    EXPECT_EQ(log->count("OnTimeEnded"), 0);
    ASSERT_TRUE(FramesUntil([&] { return !gameplay->IsTurboActive(); }, 60 * 6));
    frames(1);
    EXPECT_FALSE(gameplay->Gameplaystarted());  // the car's turbo end closed the extension
    EXPECT_EQ(log->count("OnTimeEnded"), 0);
}

TEST_F(Countdown, TheGateRefillsOncePerPassageOfTheCarOnly) {
    StartRace();
    auto* gate = engine::findObject("Checkpoint")->getComponent<CheckpointTrigger>();
    auto* carCollider = Car().getComponent<engine::Collider>();
    auto& stranger = engine.createObject("stranger");
    auto* strangerCollider = &stranger.addComponent<engine::BoxCollider>();

    gate->onTriggerEnter(*strangerCollider);
    EXPECT_EQ(gameplay->CheckpointCounter(), 1);
    gate->onTriggerEnter(*carCollider);
    gate->onTriggerEnter(*carCollider);
    EXPECT_EQ(gameplay->CheckpointCounter(), 2);
    // Another object's exit must not rearm the gate. If it did, the car's next enter would count
    // as a new passage although the car never left.
    gate->onTriggerExit(*strangerCollider);
    gate->onTriggerEnter(*carCollider);
    EXPECT_EQ(gameplay->CheckpointCounter(), 2);
    gate->onTriggerExit(*carCollider);
    gate->onTriggerEnter(*carCollider);
    EXPECT_EQ(gameplay->CheckpointCounter(), 3);

    using Event = std::pair<AchievementType, float>;
    // Two passages were counted, and each reports one easy and one hard event; the ignored enters
    // add none.
    EXPECT_EQ(progression.events, (std::vector<Event>{{AchievementType::CHECKPOINT_EASY, 1},
                                                      {AchievementType::CHECKPOINT_HARD, 1},
                                                      {AchievementType::CHECKPOINT_EASY, 1},
                                                      {AchievementType::CHECKPOINT_HARD, 1}}));
    // The car's last enter had no exit, so the gate is still marked as entered until it is
    // switched off and on.
    gate->gameObject().setActive(false);
    gate->gameObject().setActive(true);
    EXPECT_FALSE(gate->entered);  // handed out again by the pool
}

TEST_F(Countdown, ACheckpointTellsTheCarTheSpawnerAndTheMissions) {
    StartRace();
    Car().ResumeInStoppingState();
    uiRoot->OnCheckpointEnter();
    EXPECT_FALSE(Car().PlayerIsStopping());  // a gate reached while braking lets the car go on
    EXPECT_EQ(log->missions, (std::vector<MissionType>{MissionType::CheckpointPassed}));
    gameplay->ActivateTurbo();
    // Cleared so that the next comparison covers the second passage alone, which in a turbo raises
    // a further mission event after the usual one.
    log->missions.clear();
    uiRoot->OnCheckpointEnter();
    EXPECT_EQ(log->missions,
              (std::vector<MissionType>{MissionType::CheckpointPassed, MissionType::CheckpointPassedInTurbo}));
    // The flyer may take some frames to show the text, so the test polls for up to 60 of them.
    ASSERT_TRUE(FramesUntil([&] { return FlyerText().starts_with(Text("time_extended")); }, 60));
    const int given = static_cast<int>(gameplay->GameplayTimeForCheckpoint());
    EXPECT_EQ(FlyerText(), Text("time_extended") + " " + std::to_string(given));
}

// Configured durations and spacings the run divides by may be zero or negative.
class BrokenRunConfiguration : public RunTest {
protected:
    void SetUp() override {
        // Created before the base set-up, because the configuration warnings are logged while that
        // runs.
        capture = std::make_unique<testing_support::LogCapture>();
        RunTest::SetUp();
        MoveGateTo(10000);
    }
    std::unique_ptr<testing_support::LogCapture> capture;

    run_testing::ConfigEdits Edits() const override {
        return {{"checkpoints", R"(distance="0" time_list="15" init_time="15" decrease_time="1" min_time="5")"},
                {"turbo_duration", R"(seconds="0")"},
                {"slipstream_from_truck_duration", R"(seconds="-2")"}};
    }
};

TEST_F(BrokenRunConfiguration, FallsBackToUsableValuesAndSaysWhich) {
    // Zero and negative durations are both replaced: the turbo gets 5 s and the slipstream 4 s.
    EXPECT_EQ(gameplay->turboDuration, 5);
    EXPECT_EQ(gameplay->slipstreamDuration, 4);
    EXPECT_EQ(spawner->checkpointDistance, DurvantSpawnManager::kDefaultCheckpointDistance);
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "turbo duration"));
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "truck turbo duration"));
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "checkpoint distance"));
    StartRace();
    gameplay->ActivateTurbo();
    engine::send(gameplay->gameObject(), "ActivateTruckTurbo", true);
    Seconds(0.5f);
    EXPECT_TRUE(gameplay->IsTurboActive());
    EXPECT_TRUE(gameplay->IsTruckTurboActive());
    // Half a second of 5 s leaves 0.9 of the bar. Measured against the truck turbo's 4 s it would
    // be 0.875, which is outside the tolerance.
    EXPECT_NEAR(page->TurboBarRatio(), 0.9f, 0.02f);
}

// A configuration document the loader refused leaves no checkpoint section at all; one with a
// broken rule beyond the list is as good as none.
struct RefusedCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    const char* checkpoints;
};

// Takes over the log capture of its base but replaces its edits, so only the checkpoint section is
// changed here.
class RefusedRunConfiguration : public BrokenRunConfiguration, public testing::WithParamInterface<RefusedCase> {
protected:
    run_testing::ConfigEdits Edits() const override { return {{"checkpoints", GetParam().checkpoints}}; }
};

TEST_P(RefusedRunConfiguration, KeepsTheBuiltInCountdownAndRunsOnIt) {
    // One unusable value discards the whole rule: ZeroBase gives a minimum of 5, yet the built-in
    // 10 is expected.
    EXPECT_EQ(gameplay->checkpointInitTime, 120);
    EXPECT_EQ(gameplay->checkpointDecreaseTime, 1);
    EXPECT_EQ(gameplay->checkpointMinTime, 10);
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "checkpoint times"));
    StartRace();
    Seconds(3);
    EXPECT_EQ(log->count("OnTimeEnded"), 0);
    EXPECT_GT(gameplay->GameplayTime(), 20);
    // Beyond the list the built-in rule refills.
    gameplay->SetGameplayTime(2);
    engine::send(gameplay->gameObject(), "OnUpdateGameplayTime", false);
    // Only the built-in base of 120 reaches this. A refill from the configured list entry of 30
    // would give 2 + 30 + 1 = 33.
    EXPECT_GT(gameplay->GameplayTime(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRunConfiguration,
    testing::Values(RefusedCase{"Refused", R"(distance="1000" time_list="" init_time="15" decrease_time="1" min_time="5")"},
                    RefusedCase{"ZeroBase", R"(distance="1000" time_list="30" init_time="0" decrease_time="1" min_time="5")"},
                    RefusedCase{"NegativeStep", R"(distance="1000" time_list="30" init_time="15" decrease_time="-3" min_time="5")"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace

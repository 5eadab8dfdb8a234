/*
 * Plays through the powers of a run: bolt turbo, truck turbo, magnet, shield, coins, boosters and
 * the helicopter's trucks. The fixture starts a race in the shared run world; a test then collects
 * items or sends messages to the gameplay object and steps frames. The outcome is read from the
 * gameplay's flags and counters and from the car, page, spawner and logs that have to agree with
 * them. Turbo, magnet and countdown follow the master clock, so a paused clock must hold them.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

class Powers : public run_testing::RunTest {
protected:
    void SetUp() override {
        // The base comes first, as it builds the world that the next two calls work on. The gate
        // is put far ahead, away from the stretch these tests drive.
        RunTest::SetUp();
        MoveGateTo(10000);
        StartRace();
    }

    // Seconds of master time until the running turbo ends.
    float TurboLength() {
        // Counts frames of a sixtieth of a second. The cap of 1200 frames makes a turbo that does
        // not end return 20 instead of hanging the test.
        int frameCount = 0;
        while (gameplay->IsTurboActive() && frameCount < 60 * 20) {
            frames(1);
            ++frameCount;
        }
        return static_cast<float>(frameCount) / 60.0f;
    }

    void Pause() { TimeManager::Instance()->MasterSource()->Pause(); }
    void Resume() { TimeManager::Instance()->MasterSource()->Resume(); }
};

TEST_F(Powers, ThreeBoltsMakeATurboThatRunsDownAndHandsTheSpawnsBack) {
    Collect(ObjectType::BonusTurbo);
    Collect(ObjectType::BonusTurbo);
    EXPECT_EQ(gameplay->TurboCounter(), 2);
    EXPECT_EQ(page->LitBolts(), 2);
    EXPECT_FALSE(gameplay->IsTurboActive());
    // Where the turbo starts; the distance driven from here to its end is the expected shift of
    // the special events.
    const float savedAt = Car().PlayerRigidbody()->position().z;
    enemies->nextPoliceDistance = 5000;  // far off, pushed back by the turbo
    Collect(ObjectType::BonusTurbo);
    EXPECT_EQ(gameplay->TurboCounter(), 0);
    EXPECT_TRUE(gameplay->IsTurboActive());
    EXPECT_TRUE(Car().TurboOn());
    EXPECT_TRUE(page->TurboBarVisible());
    // Traffic is cut to almost nothing at first. After 0.6 of the turbo 0.4 is left, less than
    // half, and the multiplier is back at 1.
    EXPECT_EQ(spawner->TurboTrafficMultiplier(), 0.002f);
    EXPECT_TRUE(camera->IsShaking());
    EXPECT_EQ(camera->Shake().duration, gameplay->turboDuration);
    EXPECT_EQ(camera->Shake().noise, 0.4f);
    EXPECT_EQ(std::count(log->missions.begin(), log->missions.end(), MissionType::CollectBolt), 3);

    Collect(ObjectType::BonusTurbo);
    EXPECT_EQ(gameplay->TurboCounter(), 1);  // a fourth bolt counts toward the next turbo
    Seconds(gameplay->turboDuration * 0.6f);
    EXPECT_EQ(spawner->TurboTrafficMultiplier(), 1);  // below half the turbo
    EXPECT_LT(page->TurboBarRatio(), 0.5f);

    ASSERT_TRUE(FramesUntil([&] { return !gameplay->IsTurboActive(); }, 60 * 5));
    frames(1);
    EXPECT_FALSE(Car().TurboOn());
    EXPECT_FALSE(page->TurboBarVisible());
    // The end of the turbo sets the counter to 0, so the bolt collected while it ran is gone too.
    EXPECT_EQ(gameplay->TurboCounter(), 0);
    EXPECT_EQ(page->LitBolts(), 0);
    EXPECT_EQ(CarLog().steadyShows, 1);
    EXPECT_NEAR(spawner->SpecialEventsShift(), Car().PlayerRigidbody()->position().z - savedAt, 1.0f);
    // The police point moves by the same shift, so the distance driven on turbo does not bring it
    // nearer.
    EXPECT_NEAR(enemies->nextPoliceDistance, 5000 + spawner->SpecialEventsShift(), 0.01f);
}

TEST_F(Powers, ATurboStartedDuringATurboStartsOver) {
    gameplay->ActivateTurbo();
    Seconds(gameplay->turboDuration / 2);
    gameplay->ActivateTurbo();
    // Measured from the second start: ignoring it would leave half the duration, adding it on
    // would leave one and a half.
    EXPECT_NEAR(TurboLength(), gameplay->turboDuration, 0.05f);
}

// A tutorial turbo is 0.7 of a turbo; the turbos after it keep their configured length.
TEST_F(Powers, ATutorialTurboIsShorterWithoutShorteningTheNextOnes) {
    tutorial->SetTutorialActive(true);
    // Locked beforehand, so that the check below shows the turbo unlocking the inputs.
    tutorial->SetDeactivatePlayerInputs(true);
    gameplay->ActivateTurbo();
    EXPECT_FALSE(tutorial->DeactivatePlayerInputs());
    EXPECT_TRUE(page->LeftArrowShown());
    EXPECT_NEAR(TurboLength(), 0.7f * gameplay->turboDuration, 0.05f);
    tutorial->SetTutorialActive(false);
    gameplay->ActivateTurbo();
    EXPECT_NEAR(TurboLength(), gameplay->turboDuration, 0.05f);
}

TEST_F(Powers, TheTruckTurboRunsItsOwnLengthIsNotExtendedAndEndsWithABoltTurbo) {
    engine::send(gameplay->gameObject(), "ActivateTruckTurbo", true);
    EXPECT_TRUE(Car().SlipstreamOn());
    Seconds(1);
    engine::send(gameplay->gameObject(), "ActivateTruckTurbo", true);  // another ramp
    // The total is the full length plus 0.1. Had the second ramp restarted the clock, 0.9 seconds
    // would still be left.
    Seconds(gameplay->slipstreamDuration - 1 + 0.1f);
    EXPECT_FALSE(gameplay->IsTruckTurboActive());
    EXPECT_FALSE(Car().SlipstreamOn());

    engine::send(gameplay->gameObject(), "ActivateTruckTurbo", true);
    gameplay->ActivateTurbo();
    EXPECT_FALSE(gameplay->IsTruckTurboActive());
    EXPECT_FALSE(Car().SlipstreamOn());
}

TEST_F(Powers, TheCarsTimeOutEndsBothTurbos) {
    gameplay->ActivateTurbo();
    engine::send(gameplay->gameObject(), "ActivateTruckTurbo", true);
    // Sent to the car and not to the gameplay, so the turbos depend on the word getting through
    // from there.
    engine::send(Car().gameObject(), "OnTimeEnded");
    EXPECT_FALSE(gameplay->IsTurboActive());
    EXPECT_FALSE(gameplay->IsTruckTurboActive());
}

TEST_F(Powers, TheMagnetRunsOnTheMasterClockAndRestartsWithEachPickUp) {
    Collect(ObjectType::BonusMagnet);
    EXPECT_TRUE(gameplay->MagnetActive());
    EXPECT_TRUE(CarLog().magnetFx);
    Pause();
    Seconds(20);
    EXPECT_TRUE(gameplay->MagnetActive());  // a paused clock advances nothing
    Resume();
    Seconds(5);
    Collect(ObjectType::BonusMagnet);
    // This is 12.5 seconds after the first pick-up but 7.5 after the second, so the magnet runs
    // on; at 8.1 it is over.
    Seconds(7.5f);
    EXPECT_TRUE(gameplay->MagnetActive());
    Seconds(0.6f);
    EXPECT_FALSE(gameplay->MagnetActive());
    EXPECT_FALSE(CarLog().magnetFx);
}

TEST_F(Powers, APausedClockHoldsTheTurboAndTheCountdown) {
    Seconds(1.6f);
    gameplay->ActivateTurbo();
    const float left = gameplay->GameplayTime();
    Pause();
    Seconds(10);
    EXPECT_TRUE(gameplay->IsTurboActive());
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), left);
    Resume();
    // The turbo began right before the pause, so its whole length must be left after ten paused
    // seconds.
    EXPECT_NEAR(TurboLength(), gameplay->turboDuration, 0.05f);
}

TEST_F(Powers, AShieldGoesToTheCarAndWaitsForARunningTurbo) {
    Collect(ObjectType::BonusShield);
    EXPECT_TRUE(Car().ShieldOn());
    gameplay->ActivateTurbo();
    EXPECT_FALSE(Car().ShieldOn());  // the turbo takes its place
    Collect(ObjectType::BonusShield);
    EXPECT_FALSE(Car().ShieldOn());
    // Called to run the turbo out; its result is not needed. The shield that waited is on by the
    // next frame.
    TurboLength();
    frames(1);
    EXPECT_TRUE(Car().ShieldOn());
    EXPECT_EQ(std::count(log->missions.begin(), log->missions.end(), MissionType::CollectShield), 2);
}

TEST_F(Powers, CoinsCountWithTheMultiplierAndReportTheCoinsAdded) {
    Collect(ObjectType::BonusMoney, 10);
    engine::send(gameplay->gameObject(), "OnEquipBooster", BoosterType::DoubleCoins);
    Collect(ObjectType::BonusMoneyBig, 50);
    // 10 at multiplier 1 plus 50 at 2 makes 110. The achievements get the doubled 100 too, while
    // the missions list one entry per pick-up.
    EXPECT_EQ(gameplay->CoinsCollected(), 110);
    EXPECT_EQ(page->ShownCoins(), 110);
    using Event = std::pair<AchievementType, float>;
    EXPECT_EQ(progression.events, (std::vector<Event>{{AchievementType::COINS_MEDIUM, 10},
                                                      {AchievementType::COINS_HARD, 10},
                                                      {AchievementType::COINS_MEDIUM, 100},
                                                      {AchievementType::COINS_HARD, 100}}));
    EXPECT_EQ(log->missions, (std::vector<MissionType>{MissionType::CollectCoins, MissionType::CollectBigCoins}));
    // A time bonus goes through the same Collect but adds no coins.
    Collect(ObjectType::BonusTime);
    EXPECT_EQ(gameplay->CoinsCollected(), 110);
}

TEST_F(Powers, ADeadCarCollectsNothing) {
    Car().SetPlayerIsDead(true);
    Collect(ObjectType::BonusMoney, 10);
    Collect(ObjectType::BonusTurbo);
    Collect(ObjectType::BonusMagnet);
    EXPECT_EQ(gameplay->CoinsCollected(), 0);
    EXPECT_EQ(gameplay->TurboCounter(), 0);
    EXPECT_FALSE(gameplay->MagnetActive());
}

TEST_F(Powers, BoostersSetTheirFlagsAndTheInRunPageResetsTheMultipliers) {
    for (BoosterType type : {BoosterType::Turbo, BoosterType::SpecialCar, BoosterType::DoubleCoins,
                             BoosterType::DoubleExp, BoosterType::MoreCheckpointTime})
        engine::send(gameplay->gameObject(), "OnEquipBooster", type);
    EXPECT_TRUE(gameplay->boosterEquipped);
    EXPECT_TRUE(gameplay->StartWithTurbo());
    EXPECT_TRUE(gameplay->StartWithSpecialCar());
    EXPECT_EQ(gameplay->MoneyMultiplier(), 2);
    EXPECT_EQ(gameplay->ExperienceMultiplier(), 2);
    // The extra-time booster gives more than the second every refill adds anyway.
    EXPECT_EQ(gameplay->BoosterMoreCheckpointTimeSeconds(), DurvantGameplay::kMoreCheckpointTimeBoosterSeconds);
    // The refill starts from whole seconds, so 3.2 counts as 3 and the fraction is dropped.
    gameplay->SetGameplayTime(3.2f);
    const int added = static_cast<int>(gameplay->checkpointTimeList[1]);
    engine::send(gameplay->gameObject(), "OnUpdateGameplayTime", false);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(),
                    static_cast<float>(3 + added + DurvantGameplay::kMoreCheckpointTimeBoosterSeconds));

    engine::send(gameplay->gameObject(), "OnInitGameplayTime");
    EXPECT_EQ(gameplay->MoneyMultiplier(), 1);
    EXPECT_EQ(gameplay->ExperienceMultiplier(), 1);
    // Back to the one extra second that applies without the booster, not to zero.
    EXPECT_EQ(gameplay->BoosterMoreCheckpointTimeSeconds(), 1);
}

TEST_F(Powers, RunStatisticsAddUpAndReset) {
    // Slipstreams add up to 2 + 1 = 3, whereas MaxCombo keeps the largest value, so the later 2
    // leaves 4 in place.
    gameplay->UpdateRunParameter(RunParameters::Slipstream, 2);
    gameplay->UpdateRunParameter(RunParameters::Slipstream, 1);
    gameplay->UpdateRunParameter(RunParameters::MaxCombo, 4);
    gameplay->UpdateRunParameter(RunParameters::MaxCombo, 2);
    gameplay->UpdateRunParameter(RunParameters::HitsCount, 5);
    gameplay->UpdateRunParameter(RunParameters::Booster, static_cast<int>(BoosterType::Shield));
    // It has no slot in InitBoosters, so it must be dropped and not used as an index.
    gameplay->UpdateRunParameter(RunParameters::Booster, 99);  // no such booster
    EXPECT_EQ(gameplay->SlipstreamRunCount(), 3);
    EXPECT_EQ(gameplay->MaxRunCombo(), 4);
    EXPECT_EQ(gameplay->HitsRunCount(), 5);
    EXPECT_TRUE(gameplay->InitBoosters()[static_cast<std::size_t>(BoosterType::Shield)]);
    gameplay->ResetRunParameter();
    EXPECT_EQ(gameplay->SlipstreamRunCount() + gameplay->MaxRunCombo() + gameplay->HitsRunCount(), 0);
    EXPECT_FALSE(gameplay->InitBoosters()[static_cast<std::size_t>(BoosterType::Shield)]);
}

TEST_F(Powers, AHelicopterLeavingTakesItsExtraTrucksAlong) {
    spawner->MoreTrucksActivated();
    // The extra trucks are on already and outlast the helicopter's arrival; the change back to
    // false is what clears them.
    gameplay->SetIsHelicopterActive(true);
    EXPECT_TRUE(spawner->MoreTrucksActive());
    gameplay->SetIsHelicopterActive(false);
    EXPECT_FALSE(spawner->MoreTrucksActive());
    EXPECT_FALSE(gameplay->IsHelicopterActive());
}

}  // namespace

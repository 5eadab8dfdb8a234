/*
 * Checks the run counters in UISharedData: shown distance, score, distance to the checkpoint,
 * combo multiplier with its coins, and the remembered garage location. The fixture starts a race
 * and freezes the car, so its position changes only when a test moves it. DriveTo then places the
 * car and runs one frame, in which the counters catch up. The coin curve is a static function and
 * is tested apart, from a table.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"
#include "game/ui/pages/UIRankingsPage.h"

namespace {

class RunCounters : public run_testing::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The gate is moved far beyond the longest drive here, 1300.5 m, so no test sets it off by
        // accident.
        MoveGateTo(10000);
        StartRace();
        // The car stands where the tests put it.
        Car().PlayerRigidbody()->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        // At one point a metre, the score shows the multipliers directly.
        shared->scoreForMeter = 1;
    }

    // Puts the car `metres` (raw) past its race start and lets one frame count it.
    void DriveTo(float metres) {
        // Distances are measured from the race start, not from the last stop: DriveTo(13.2f) after
        // DriveTo(10.5f) moves the car 2.7 m.
        engine::Vec3 at = Car().StartDistance();
        at.z += metres;
        Car().PlayerRigidbody()->setPosition(at);
        frames(1);
    }
};

TEST_F(RunCounters, ScoresEveryWholeMetreWithTheComboAndTheWrongWayMultipliers) {
    DriveTo(10.5f);  // no combo yet: the distance grows, the score does not
    EXPECT_EQ(shared->InterfaceDistance(), static_cast<int>(10.5f * 0.6666667f));
    EXPECT_EQ(shared->InterfaceDistanceScore(), 0);
    shared->IncreaseScoreMultiplier();
    shared->IncreaseScoreMultiplier();
    shared->IncreaseWrongDirectionMultiplier();
    DriveTo(13.2f);  // the mark at 11 moves to 14: 2 x 3 x 1 x 2
    EXPECT_EQ(shared->InterfaceDistanceScore(), 12);
    DriveTo(14.5f);  // one more metre
    EXPECT_EQ(shared->InterfaceDistanceScore(), 16);
    // The mark goes from 15 to 17, and two metres at combo 2 without the wrong-way factor add 4.
    // AddScore below is not multiplied: 5 adds 5.
    shared->ResetWrongDirectionMultiplier();
    DriveTo(16.5f);
    EXPECT_EQ(shared->InterfaceDistanceScore(), 20);
    shared->AddScore(5);
    EXPECT_EQ(shared->InterfaceDistanceScore(), 25);
}

// The same 30 m is tried in three states, so only the state can explain the result. Once counting
// is allowed, the distance is 30 * 2/3 = 20.
TEST_F(RunCounters, CountNothingWhilePausedOrBeforeTheRaceButGoOnWhileTheCarBrakes) {
    TimeManager::Instance()->MasterSource()->Pause();
    DriveTo(30);
    EXPECT_EQ(shared->InterfaceDistance(), 0);
    TimeManager::Instance()->MasterSource()->Resume();
    engine::send(gameplay->gameObject(), "OnGameover");  // the countdown stands
    DriveTo(30);
    EXPECT_EQ(shared->InterfaceDistance(), 0);
    Car().SetPlayerIsDead(true);  // keeps the car from ending its stop at once
    Car().SetPlayerIsStopping(true);
    DriveTo(30);
    EXPECT_EQ(shared->InterfaceDistance(), 20);
}

// This counter uses raw metres, not the 2/3 of the shown distance: 1000 - 400.5 is shown as 600.
// After the target moves to 2000, 1300.5 m leaves 700.
TEST_F(RunCounters, TheCheckpointDistanceShrinksToZeroAndMovesOnAtEachGate) {
    EXPECT_EQ(shared->BaseCheckPointDistance(), 1000);
    DriveTo(400.5f);
    EXPECT_EQ(shared->CheckpointDistance(), 600);
    DriveTo(1200.5f);  // past the gate before its trigger moved the target on
    EXPECT_EQ(shared->CheckpointDistance(), 0);
    shared->IncCheckpointDistance();
    DriveTo(1300.5f);
    EXPECT_EQ(shared->CheckpointDistance(), 700);
    EXPECT_EQ(shared->MaxCheckpointDistance(), 2000);
}

// With the ceiling at 3, five increases give 1, 2, 3, 3, 3. Steps at the ceiling still log the
// event and pay, hence three times coins(3).
TEST_F(RunCounters, TheComboClimbsToItsCeilingAndPaysCoinsForEachStep) {
    shared->maxSlipstreamMultiplier = 3;
    const int coinsBefore = gameplay->CoinsCollected();
    for (int i = 0; i < 5; ++i) shared->IncreaseScoreMultiplier();
    EXPECT_EQ(shared->ScoreDistanceMultiplier(), 3);
    EXPECT_EQ(page->ShownMultiplier(), 3);
    EXPECT_EQ(gameplay->MaxRunCombo(), 3);
    EXPECT_EQ(log->count("OnReachCombo"), 5);
    const auto coins = [&](int multiplier) {
        return UISharedData::ComboCoins(multiplier, gameplay->coinsBase, gameplay->coinsStep, gameplay->coinsExponent);
    };
    EXPECT_EQ(gameplay->CoinsCollected() - coinsBefore, coins(1) + coins(2) + 3 * coins(3));
    shared->ResetScoreMultiplier();
    EXPECT_EQ(page->ShownMultiplier(), 0);
    shared->IncreaseScoreMultiplier();
    EXPECT_EQ(shared->ScoreDistanceMultiplier(), 1);
}

TEST_F(RunCounters, NoComboInASpecialVehicle) {
    Car().SetTransformInto(TrasformType::Bigfoot);
    // The event is sent after the vehicle type is set, so its receivers find the new type.
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    const int coins = gameplay->CoinsCollected();
    shared->IncreaseScoreMultiplier();
    EXPECT_EQ(shared->ScoreDistanceMultiplier(), 0);
    EXPECT_EQ(gameplay->CoinsCollected(), coins);
}

struct ComboCoinsCase {
    int multiplier;
    float base, step, exponent;
    int coins;
};

class ComboCoins : public testing::TestWithParam<ComboCoinsCase> {};

// The curve is (base + (multiplier - 1) * step) ^ exponent: multiplier 3 with base 1, step 1 and
// exponent 2 gives 9. Halves go to the even neighbour, so 2.5 pays 2 and 3.5 pays 4.
TEST_P(ComboCoins, AreTheRewardCurveRoundedHalfToEven) {
    const ComboCoinsCase& c = GetParam();
    EXPECT_EQ(UISharedData::ComboCoins(c.multiplier, c.base, c.step, c.exponent), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Curve, ComboCoins,
                         testing::Values(ComboCoinsCase{1, 50, 25, 1.2f, 109},  // 50^1.2 = 109.3
                                         ComboCoinsCase{2, 50, 25, 1.2f, 178},  // 75^1.2 = 177.8
                                         ComboCoinsCase{1, 1, 1, 2, 1}, ComboCoinsCase{3, 1, 1, 2, 9},
                                         ComboCoinsCase{1, 2.5f, 0, 1, 2}, ComboCoinsCase{1, 3.5f, 0, 1, 4},
                                         ComboCoinsCase{1, 0.4f, 0, 1, 0}));

TEST_F(RunCounters, TheGarageLocationIsKeptOnlyFromTheGarage) {
    shared->OnNewGarageLocationChosen(2);
    EXPECT_EQ(shared->LastGarageLocationIndex(), 0);
    ui->GoToPage("GaragePage");
    shared->OnNewGarageLocationChosen(2);
    EXPECT_EQ(shared->LastGarageLocationIndex(), 2);
    EXPECT_EQ(UIRankingsPage::RankingsPageWorldId, 2);
}

TEST_F(RunCounters, ANewRunStartsDistanceAndScoreOverButKeepsTheMultipliers) {
    shared->IncreaseScoreMultiplier();
    // Puts the counters off their starting values, with 33 shown metres, so the zeros below prove
    // a reset.
    DriveTo(50.5f);
    shared->OnRestartRace();
    EXPECT_EQ(shared->InterfaceDistance(), 0);
    EXPECT_EQ(shared->InterfaceDistanceScore(), 0);
    EXPECT_EQ(shared->CheckpointDistance(), 1000);
    EXPECT_EQ(shared->ScoreDistanceMultiplier(), 1);
}

}  // namespace

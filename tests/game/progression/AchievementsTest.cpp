/*
 * Sends events to the achievements of a launched progression world and reads the outcome from the
 * live achievement, from EncryptedPlayerPrefs and from the collected reports. Under an
 * achievement's id, the suffix _c stores the counter, _d the done flag and _s whether a finished
 * achievement's report was acknowledged. Reports pile up within a test, so a test that looks at
 * the first entry or the count after earlier events clears them first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProgressionWorld.h"

namespace {

using namespace progression_test;
using Prefs = EncryptedPlayerPrefs;
using Type = AchievementType;

class Achievements : public ProgressionWorld {
protected:
    void SetUp() override { Launch(); }
    void Event(Type type, float value = 1) { achievements->AchievementEvent(type, value); }
    // Dereferences the lookup unchecked, so it only takes types that have an achievement; an
    // unknown type yields null.
    const Achievement& Get(Type type) { return *achievements->GetAchievement(type); }
};

TEST_F(Achievements, AFreshInstallStoresNothingUntilTheFirstEvent) {
    const std::string id = "CHECKPOINT_EASY_14";
    EXPECT_EQ(Get(Type::CHECKPOINT_EASY).id, id);
    EXPECT_FALSE(Prefs::HasKey(id + "_c"));
    Event(Type::CHECKPOINT_EASY);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(id + "_d", -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(id + "_c", -1), 1.0f);
    EXPECT_EQ(Prefs::GetInt(id + "_s", -1), 0);
    ASSERT_EQ(reports.size(), 1u);  // outside a run, at once
    EXPECT_EQ(reports[0].first, id);
    EXPECT_NEAR(reports[0].second, 100.0f / 30, 1e-4);
}

// Each achievement is done exactly when its events add up to its threshold.
TEST_F(Achievements, EachAchievementIsDoneWhenItsEventsReachItsThreshold) {
    struct Case { Type type; float threshold; };
    const Case cases[] = {
        {Type::BUY_SPECIAL_VEHICLE, 1},    {Type::MAX_OUT_SPECIAL_VEHICLE, 1}, {Type::BUY_CAR, 1},
        {Type::MAX_OUT_CAR, 1},            {Type::ALL_SCENARIO_CARS, 1},       {Type::NEW_SCENARIO_UNLOCKED, 1},
        {Type::SPIN_DIAMOND, 1},           {Type::MISSION_MEDIUM, 10},         {Type::MISSION_HARD, 100},
        {Type::LEVEL_VETERAN, 1},          {Type::FB_LOGIN, 1},                {Type::COME_BACK_MEDIUM, 1},
        {Type::CHECKPOINT_EASY, 30},       {Type::CHECKPOINT_HARD, 500},       {Type::DESTROY_VEHICLE_EASY, 20},
        {Type::DESTROY_VEHICLE_MEDIUM, 200}, {Type::USE_BOOST_EASY, 15},       {Type::USE_BOOST_HARD, 100},
        {Type::METERS_MEDIUM, 40000},      {Type::METERS_HARD, 1000000},       {Type::COINS_MEDIUM, 5000},
        {Type::COINS_HARD, 50000},
    };
    // Each row stops one short and then sends the last unit: for 30, first 29, then 1. All rows
    // share one world, so an event for one row must not advance the counter of a later one.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Get(c.type).levelToReach, c.threshold) << Get(c.type).id;
        if (c.threshold > 1) Event(c.type, c.threshold - 1);
        EXPECT_FALSE(Get(c.type).Done()) << Get(c.type).id;
        Event(c.type, 1);
        EXPECT_TRUE(Get(c.type).Done()) << Get(c.type).id;
        EXPECT_EQ(Prefs::GetInt(Get(c.type).id + "_d"), 1) << Get(c.type).id;
    }
}

// The daily streak stops at five days: two five-day streaks complete the hard come-back.
TEST_F(Achievements, TheHardComeBackCountsFiveDayStreaks) {
    Event(Type::COME_BACK_MEDIUM);
    EXPECT_TRUE(Get(Type::COME_BACK_MEDIUM).Done());
    EXPECT_FALSE(Get(Type::COME_BACK_HARD).Done());
    // The medium achievement is already done here, yet its event must still feed the hard one.
    Event(Type::COME_BACK_MEDIUM);
    EXPECT_TRUE(Get(Type::COME_BACK_HARD).Done());
}

TEST_F(Achievements, DuringARunOnlyFinishedAchievementsAreReportedTheRestAtItsEnd) {
    Event(Type::CHECKPOINT_EASY, 28);
    // The 28 were sent outside a run and reported at once; they are dropped here.
    reports.clear();
    achievements->OnRunStarted();
    Event(Type::CHECKPOINT_EASY);  // the 29th
    EXPECT_TRUE(reports.empty());
    achievements->OnRunFinished();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().first, "CHECKPOINT_EASY_14");
    // 29 of 30 is 96.6667 percent.
    EXPECT_NEAR(reports.front().second, 96.6667f, 1e-3);

    reports.clear();
    achievements->OnRunStarted();
    Event(Type::CHECKPOINT_EASY);  // the 30th
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].second, 100);
}

TEST_F(Achievements, ADoneAchievementKeepsItsCounterAndIsReportedUntilAcknowledged) {
    Event(Type::METERS_MEDIUM, 39000);
    Event(Type::METERS_MEDIUM, 1000);
    // 39000 + 1000 already reached the threshold of 40000, so these 2500 leave the counter alone
    // but still cause a third report, as none has been acknowledged yet.
    Event(Type::METERS_MEDIUM, 2500);
    EXPECT_FLOAT_EQ(Get(Type::METERS_MEDIUM).Counter(), 40000);
    EXPECT_EQ(reports.size(), 3u);
    achievements->OnAchievementProgressSent(Type::METERS_MEDIUM);
    EXPECT_EQ(Prefs::GetInt("METERS_MEDIUM_20_s"), 1);
    Event(Type::METERS_MEDIUM, 10);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(Achievements, CountersSurviveARestartAndOnlyADoneValueOfOneLoadsAsDone) {
    Event(Type::DESTROY_VEHICLE_EASY, 7);
    // A done value other than 1, written directly to the store, must load as not done.
    Prefs::SetInt("BUY_CAR_3_d", 2);
    Prefs::Save();
    Kill();
    Launch();
    EXPECT_FLOAT_EQ(Get(Type::DESTROY_VEHICLE_EASY).Counter(), 7);
    EXPECT_FALSE(Get(Type::BUY_CAR).Done());
}

TEST_F(Achievements, ReachingTheVeteranLevelCompletesItsAchievement) {
    PlayerPersistentData& profile = Profile();
    while (profile.Level() < 10) {
        EXPECT_FALSE(Get(Type::LEVEL_VETERAN).Done()) << profile.Level();
        // Grants exactly the experience missing to the next threshold, so the loop checks each
        // level below 10. No achievement event is sent by hand; the level change has to raise it.
        profile.UpdateExperiencePoints(profile.NextExperienceLevelThreshold() - profile.Experience(), false);
    }
    EXPECT_TRUE(Get(Type::LEVEL_VETERAN).Done());
}

TEST_F(Achievements, AnUnknownTypeChangesNothing) {
    achievements->AchievementEvent(static_cast<Type>(40), 1);
    EXPECT_EQ(achievements->GetAchievement(static_cast<Type>(40)), nullptr);
    EXPECT_TRUE(reports.empty());
}

}  // namespace

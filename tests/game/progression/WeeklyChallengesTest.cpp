#include <gtest/gtest.h>

#include <chrono>

#include "BootedRace.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/progression/DurvantWeeklyChallenges.h"

namespace {

// The weekly challenges of the booted game, loaded as a caller would.
class WeeklyChallenges : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        challenges = engine.find<DurvantWeeklyChallenges>();
        ASSERT_NE(challenges, nullptr);
        challenges->Load();
    }
    // The week's timer runs out, as the sessions manager reports it.
    void WeekEnds() {
        DurvantSessionsManager::Timer timer;
        timer.id = DurvantWeeklyChallenges::kTimerId;
        DurvantSessionsManager::Instance()->onTimerExpired.Invoke(timer);
    }
    DurvantWeeklyChallenges* challenges = nullptr;
};

// 28 counted runs the first week, one more each week after, 40 from the thirteenth week on.
TEST_F(WeeklyChallenges, EachWeeksGoalsAreOneRunADayLargerUpToACap) {
    EXPECT_EQ(challenges->weeklyMeters.goalValue, 140000);
    EXPECT_EQ(challenges->weeklyCoins.goalValue, 140000);
    EXPECT_GT(challenges->WeeklyChallengeTimer(), std::chrono::hours(24 * 7 - 1));
    for (int week = 2; week <= 15; ++week) {
        challenges->UpdateWeeklyChallenges(1000, 10);
        WeekEnds();
        const int runs = std::min(28 + week - 1, 40);
        EXPECT_EQ(challenges->weeklyMeters.goalValue, 5000 * runs) << week;
        EXPECT_EQ(challenges->weeklyCoins.currentValue, 0) << week;
        EXPECT_FALSE(challenges->weeklyMeters.RewardTaken()) << week;
    }
    DurvantSessionsManager::Timer other;
    other.id = "f";
    challenges->UpdateWeeklyChallenges(1000, 10);
    DurvantSessionsManager::Instance()->onTimerExpired.Invoke(other);  // another timer leaves them
    EXPECT_EQ(challenges->weeklyMeters.currentValue, 1000);
}

// Progress stops at the goal, a passed challenge says so, and what is saved comes back.
TEST_F(WeeklyChallenges, ProgressStopsAtTheGoalAndIsStored) {
    challenges->UpdateWeeklyChallenges(139000, 5000);
    EXPECT_FALSE(challenges->weeklyMeters.Passed());
    EXPECT_EQ(challenges->weeklyMeters.Description(), challenges->weeklyMeters.descriptionText);
    challenges->UpdateWeeklyChallenges(5000, -9000);
    EXPECT_EQ(challenges->weeklyMeters.currentValue, 140000);
    EXPECT_EQ(challenges->weeklyCoins.currentValue, 0);
    EXPECT_TRUE(challenges->weeklyMeters.Passed());
    EXPECT_EQ(challenges->weeklyMeters.Description(), "CHALLENGE COMPLETED!");
    challenges->weeklyMeters.SetRewardTaken(true);
    challenges->Save();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("w_mt"), 140000);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("w_mrt"), 1);

    challenges->weeklyMeters = {};
    challenges->Load();  // the timer is there: nothing is reset
    EXPECT_EQ(challenges->weeklyMeters.currentValue, 140000);
    EXPECT_TRUE(challenges->weeklyMeters.RewardTaken());
    EXPECT_GT(challenges->weeklyMeters.diamondsReward, 0);
}

}  // namespace

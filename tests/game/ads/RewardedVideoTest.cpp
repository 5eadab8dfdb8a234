#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace {

using namespace ads_test;
using Kind = AdmobControl::TypeRewardVideo;

class RewardedVideo : public AdsWorld {
protected:
    void SetUp() override {
        ServerSays(kStart);
        LaunchWithAds(Patched({{"coins_reward_for_video=\"100\"", "coins_reward_for_video=\"150\""}}));
        ASSERT_TRUE(admob->IsReward());
    }
    void Watch(Kind kind) {
        admob->ShowRewardVideo(kind);
        frames(1);
    }
};

// The coins the configuration offers, not a fixed 100; paid once however often focus comes back.
TEST_F(RewardedVideo, AFreeCoinsVideoPaysTheConfiguredCoinsOnceAndCountsItself) {
    const float before = Profile().Coins();
    Watch(Kind::PlusCoin);
    EXPECT_FLOAT_EQ(Profile().Coins(), before + 150);
    engine.applicationFocus(false);
    engine.applicationFocus(true);
    EXPECT_FLOAT_EQ(Profile().Coins(), before + 150);
    EXPECT_EQ(counter->VideosShownToday(), 1);
    frames(100);  // a new video after 1.5 s
    EXPECT_TRUE(admob->IsReward());
}

TEST_F(RewardedVideo, AVideoClosedBeforeItsRewardPaysNothingButANewOneLoads) {
    const float before = Profile().Coins();
    ads->skipNextReward();
    Watch(Kind::PlusCoin);
    frames(2);
    EXPECT_FLOAT_EQ(Profile().Coins(), before);
    EXPECT_EQ(counter->VideosShownToday(), 0);
    EXPECT_TRUE(admob->IsReward());
}

// On a phone the video takes the focus: the reward waits for the game to have it back.
TEST_F(RewardedVideo, AVideoWatchedAwayFromTheGameIsGrantedWhenTheFocusComesBack) {
    const int fuelBefore = fuel->Fuel();
    engine.applicationFocus(false);
    Watch(Kind::PlusFuel);
    EXPECT_TRUE(admob->RewardPending(Kind::PlusFuel));
    EXPECT_EQ(fuel->Fuel(), fuelBefore);
    engine.applicationFocus(true);
    EXPECT_EQ(fuel->Fuel(), fuelBefore + 1);
    EXPECT_FALSE(admob->RewardPending(Kind::PlusFuel));
    EXPECT_EQ(counter->FreeFuelVideosShownToday(), 1);
}

// Retries 5 s and 10 s after the first two failures in a row; none after the third; a load that
// works starts the count again.
TEST_F(RewardedVideo, ThreeFailedLoadsInARowStopTheRetriesAndASuccessResetsTheCount) {
    ads->failNextLoads(3);
    ads->skipNextReward();
    Watch(Kind::PlusCoin);  // the loaded one is used up; the request at its close fails
    frames(2);
    EXPECT_EQ(admob->LoadFailures(), 1);
    frames(60 * 5 + 5);
    EXPECT_EQ(admob->LoadFailures(), 2);
    frames(60 * 10 + 5);
    EXPECT_EQ(admob->LoadFailures(), 3);
    frames(60 * 20);
    EXPECT_EQ(admob->LoadFailures(), 3);
    EXPECT_FALSE(admob->IsReward());
    admob->RequestRewardBasedVideo();
    frames(2);
    EXPECT_TRUE(admob->IsReward());
    EXPECT_EQ(admob->LoadFailures(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace {

using namespace ads_test;
using TriggerPoint = DurvantInterstitialsManager::TriggerPoint;
using VideoType = DurvantCoinsService::VideoType;

// Interstitials on from the third session (sessions 0 and 1 skipped), two a session, three a
// day, at the main screen only.
const char* kPolicy =
    "<interstitials interstitials_are_enabled=\"true\" num_sessions_to_skip=\"2\" max_per_session=\"2\" "
    "max_per_day=\"3\"><trigger_point id=\"backtomainscreen\" enabled=\"true\"/></interstitials>";

class AdPolicy : public AdsWorld {
protected:
    void SetUp() override {
        ServerSays(kStart);
        LaunchWithAds(Config());
    }
    static std::string Config() {
        std::string config = engine::readTextAsset("config.xml").value_or("");
        const auto from = config.find("<interstitials ");
        const auto to = config.find("</interstitials>") + std::string("</interstitials>").size();
        config.replace(from, to - from, kPolicy);
        return config;
    }
    void NextSession() {
        DropAds();
        Quit();
        ClockMoved(minutes(10));
        ServerSays(device);
        LaunchWithAds(Config());
    }
    // A caller asks at the main screen: the interstitial shows when the policy's answer at the
    // trigger point allows it, and is closed.
    bool ShowsAtTheMainScreen() {
        const bool allowed = interstitials.TriggerInterstitial(TriggerPoint::BackToMainScreen);
        admob->ShowInterstitial();
        const bool shown = ads->isShowingAd();
        frames(3);  // closed, and the next one loaded
        EXPECT_EQ(allowed, shown);
        return shown;
    }
};

TEST_F(AdPolicy, InterstitialsWaitForTheSessionsToSkipThenKeepToTheirCapsPerSessionAndDay) {
    EXPECT_EQ(interstitials.ChosenTriggerPoint(), TriggerPoint::BackToMainScreen);  // the only one enabled
    EXPECT_FALSE(interstitials.InterstitialCanBePresented());
    EXPECT_FALSE(ShowsAtTheMainScreen());
    NextSession();
    EXPECT_FALSE(ShowsAtTheMainScreen());
    NextSession();
    EXPECT_TRUE(ShowsAtTheMainScreen());
    EXPECT_TRUE(ShowsAtTheMainScreen());
    EXPECT_TRUE(interstitials.ReachedMaxPerSession());
    EXPECT_FALSE(ShowsAtTheMainScreen());
    EXPECT_EQ(counter->InterstitialsShownToday(), 2);
    NextSession();
    EXPECT_TRUE(ShowsAtTheMainScreen());
    EXPECT_TRUE(interstitials.ReachedMaxPerDay());
    EXPECT_FALSE(ShowsAtTheMainScreen());
    EXPECT_EQ(counter->InterstitialsShownToday(), 3);
}

// The policy answers the same at every trigger point and on every page; the in-run page is only
// reported as one that permits none: a caller there (the pause popup) gets its interstitial.
TEST_F(AdPolicy, ThePolicyAnswersAlikeAtEveryPointAndTheInRunPageOnlyReportsItself) {
    NextSession();
    NextSession();
    ASSERT_TRUE(interstitials.InterstitialCanBePresented());
    for (TriggerPoint point : {TriggerPoint::None, TriggerPoint::MissionCompleted, TriggerPoint::LevelUp})
        EXPECT_TRUE(interstitials.TriggerInterstitial(point)) << static_cast<int>(point);
    EXPECT_FALSE(interstitials.DoesPagePermitInterstitial("ingamepage"));
    EXPECT_TRUE(interstitials.DoesPagePermitInterstitial("StartPage"));
    ui->GoToPage("IngamePage");
    EXPECT_FALSE(interstitials.DoesCurrentPagePermitInterstitials());
    admob->ShowInterstitial();
    EXPECT_TRUE(ads->isShowingAd());
    EXPECT_EQ(interstitials.InterstitialsInSession(), 1);  // counted as it shows
    admob->ShowInterstitial();                             // none over the one showing
    EXPECT_EQ(interstitials.InterstitialsInSession(), 1);
}

// The shipped caps (5 videos a day, 3 of each kind) are computed, but no video is ever reported
// available, whatever today's counts.
TEST_F(AdPolicy, VideoCapsAreComputedAndNoVideoIsReportedAvailable) {
    const auto noneAvailable = [&] {
        return !coins.AreServiceVideoAdsAvailable() && !coins.IsVideoAdAvailable() && !coins.IsBoosterVideoAvailable() &&
               !coins.IsFreeFuelVideoAvailable() && !coins.IsFreeSaveMeVideoAvailable();
    };
    EXPECT_TRUE(noneAvailable());
    EXPECT_FALSE(coins.FreeSaveMeVideos_ReachedMaxPerDay());
    for (int video = 0; video < 3; ++video) counter->OnVideoAdShown(VideoType::SaveMe);
    EXPECT_TRUE(coins.FreeSaveMeVideos_ReachedMaxPerDay());
    EXPECT_FALSE(coins.BoosterVideos_ReachedMaxPerDay());
    for (int video = 0; video < 3; ++video) counter->OnVideoAdShown(VideoType::FreeCoins);
    EXPECT_TRUE(coins.Videos_ReachedMaxPerDay());
    EXPECT_EQ(coins.TodaysRemainingVideos(), -1);
    EXPECT_TRUE(noneAvailable());
    EXPECT_EQ(coins.ReplaceCoinsSymbolWithValue("$coins$ coins, $coins$!"), "100 coins, 100!");
}

}  // namespace

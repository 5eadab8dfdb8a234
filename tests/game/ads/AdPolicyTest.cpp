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
    // The interstitial shows at the main screen when the policy allows it, and is closed.
    bool ShowsAtTheMainScreen() {
        const bool asked = interstitials.TriggerInterstitial(TriggerPoint::BackToMainScreen);
        const bool shown = ads->isShowingAd();
        frames(3);  // closed, and the next one loaded
        EXPECT_EQ(asked, shown);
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

TEST_F(AdPolicy, ATriggerPointThatIsNotChosenAndTheInRunPageShowNoInterstitial) {
    NextSession();
    NextSession();
    ASSERT_TRUE(interstitials.InterstitialCanBePresented());
    EXPECT_FALSE(interstitials.TriggerInterstitial(TriggerPoint::LevelUp));
    EXPECT_FALSE(interstitials.DoesPagePermitInterstitial("ingamepage"));
    EXPECT_TRUE(interstitials.DoesPagePermitInterstitial("StartPage"));
    ui->GoToPage("IngamePage");
    EXPECT_FALSE(interstitials.DoesCurrentPagePermitInterstitials());
    admob->ShowInterstitial();  // a caller without a trigger point is held to the policy too
    EXPECT_FALSE(ads->isShowingAd());
    ui->GoToPage("StartPage");
    admob->ShowInterstitial();
    EXPECT_TRUE(ads->isShowingAd());
}

// The built-in caps: 5 videos a day, 3 of each kind; the free save-me is offered while both last.
TEST_F(AdPolicy, RewardedVideosAreOfferedWhileTodaysCapsLast) {
    EXPECT_TRUE(coins.IsFreeSaveMeVideoAvailable());
    for (int video = 0; video < 3; ++video) counter->OnVideoAdShown(VideoType::SaveMe);
    EXPECT_TRUE(coins.FreeSaveMeVideos_ReachedMaxPerDay());
    EXPECT_FALSE(coins.IsFreeSaveMeVideoAvailable());
    EXPECT_TRUE(coins.IsBoosterVideoAvailable());
    for (int video = 0; video < 3; ++video) counter->OnVideoAdShown(VideoType::FreeCoins);
    EXPECT_TRUE(coins.Videos_ReachedMaxPerDay());
    EXPECT_FALSE(coins.IsBoosterVideoAvailable());
    EXPECT_FALSE(coins.IsVideoAdAvailable());
    EXPECT_EQ(coins.TodaysRemainingVideos(), -1);
    EXPECT_EQ(coins.ReplaceCoinsSymbolWithValue("$coins$ coins, $coins$!"), "100 coins, 100!");
}

}  // namespace

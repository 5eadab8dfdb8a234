#include <gtest/gtest.h>

#include <memory>

#include "AdsWorld.h"
#include "game/ads/Admob_GoogleAds.h"

namespace {

using namespace ads_test;
using engine::services::BannerPosition;

class Banner : public AdsWorld {
protected:
    void SetUp() override {
        ServerSays(kStart);
        LaunchWithAds();
    }
};

// The controller's banner stands at the bottom edge once loaded, hides and comes back, and goes
// with the controller.
TEST_F(Banner, TheControllersBannerShowsAtTheBottomUntilItsControllerGoes) {
    admob->ShowBanner();  // none asked for yet
    frames(1);
    EXPECT_FALSE(ads->isBannerShown());
    admob->RequestBanner();
    frames(1);
    ASSERT_TRUE(ads->isBannerShown());
    EXPECT_EQ(ads->bannerPosition(), BannerPosition::Bottom);
    admob->HideBanner();
    EXPECT_FALSE(ads->isBannerShown());
    admob->ShowBanner();
    EXPECT_TRUE(ads->isBannerShown());
    DropAds();
    EXPECT_FALSE(ads->isBannerShown());
}

// The plain wrapper, made when first asked for, loads an interstitial; its banner stands at the top, asked for again at once
// after a failed load; a video asked for before one loaded only loads one, and a watched one
// raises the reward flag.
TEST_F(Banner, ThePlainWrapperShowsItsBannerAtTheTopAndMarksAWatchedVideo) {
    DropAds();  // the wrapper takes the ad service's one listener
    auto fresh = std::make_unique<engine::services::LocalAdService>(0);  // nothing loaded yet
    ads = fresh.get();
    engine::services::installAdService(std::move(fresh));
    Admob_GoogleAds& wrapper = *Admob_GoogleAds::Instance();
    frames(2);
    ASSERT_TRUE(wrapper.IsInterstitialLoaded()) << "asked for when it starts";
    ads->failNextLoads(1, "No fill");
    wrapper.RequestAndShowBanner();
    frames(1);
    EXPECT_TRUE(log.contains("Banner Failed to load: No fill"));
    EXPECT_FALSE(ads->isBannerShown());
    frames(1);
    ASSERT_TRUE(ads->isBannerShown());
    EXPECT_EQ(ads->bannerPosition(), BannerPosition::Top);
    wrapper.HideBanner();
    EXPECT_FALSE(ads->isBannerShown());
    wrapper.ShowHiddenBanner();
    EXPECT_TRUE(ads->isBannerShown());

    ASSERT_FALSE(wrapper.IsRewardedVideoLoaded());
    wrapper.ShowRewardBasedVideo();
    EXPECT_TRUE(log.contains("Rewarded video not ready yet."));
    frames(1);
    ASSERT_TRUE(wrapper.IsRewardedVideoLoaded());
    EXPECT_FALSE(wrapper.IsRewarded);
    wrapper.ShowRewardBasedVideo();
    frames(2);
    EXPECT_TRUE(wrapper.IsRewarded);
    EXPECT_TRUE(log.contains("awarded"));
    engine.destroyImmediate(wrapper.gameObject());
    EXPECT_FALSE(ads->isBannerShown());
}

}  // namespace

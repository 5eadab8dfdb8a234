/*
 * Drives the local ad service on a hand-moved clock and compares the callbacks it makes, kept as
 * short strings, with the expected list. A load request only starts the work: its result comes
 * from a poll made once the 50 ms load time has passed, so tests run request, afterLoad, show,
 * poll. Fetches from the built-in ad server wait the same way, but are read through the handle
 * that getFromAdServer returned instead of through the listener. Failures and server answers are
 * scripted before the requests they are meant for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualClock.h"
#include "platform/codec/Png.h"
#include "platform/services/LocalAdService.h"

namespace engine::services {
namespace {

// Turns each callback into one string, so a single vector comparison checks kind, order and count
// together. Failure messages are appended to the string; the reward's name and amount are dropped.
class RecordingAdListener : public AdListener {
public:
    void onInterstitialLoaded() override { events.push_back("interstitial loaded"); }
    void onInterstitialFailedToLoad(const std::string& message) override {
        events.push_back("interstitial failed " + message);
    }
    void onInterstitialClosed() override { events.push_back("interstitial closed"); }
    void onRewardedVideoLoaded() override { events.push_back("video loaded"); }
    void onRewardedVideoFailedToLoad(const std::string& message) override { events.push_back("video failed " + message); }
    void onRewardedVideoOpened() override { events.push_back("opened"); }
    void onRewardedVideoStarted() override { events.push_back("started"); }
    void onRewardedVideoRewarded(const std::string&, double) override { events.push_back("rewarded"); }
    void onRewardedVideoClosed() override { events.push_back("closed"); }
    void onBannerLoaded() override { events.push_back("banner loaded"); }
    void onBannerFailedToLoad(const std::string& message) override { events.push_back("banner failed " + message); }
    std::vector<std::string> events;
};

// Members are built in declaration order and destroyed in reverse, so the clock has replaced the
// tick source before ads exists and gives it back only after ads is gone. The listener is handed
// over in the constructor body, when it is already built.
class LocalAdServiceTest : public ::testing::Test {
protected:
    LocalAdServiceTest() { ads.setListener(&listener); }
    // Moves time by exactly the load delay and then polls. A request made at tick 1000 is due at
    // 1050 and must be delivered by a poll at 1050, so the due time itself counts as reached.
    void afterLoad() {
        clock.advance(50);
        ads.poll();
    }

    services_test::ManualClock clock;
    // The load delay in milliseconds; afterLoad must advance at least this far or the loads in
    // these tests stay pending.
    LocalAdService ads{50};
    RecordingAdListener listener;
};

TEST_F(LocalAdServiceTest, InterstitialLoadsShowsAndCloses) {
    ads.loadInterstitial("unit");
    // Polls at the same tick as the request, to show that polling alone does not finish a load.
    ads.poll();
    EXPECT_FALSE(ads.isInterstitialLoaded());
    afterLoad();
    EXPECT_TRUE(ads.isInterstitialLoaded());
    ads.showInterstitial();
    // Showing reports nothing by itself; the close arrives with the next poll.
    EXPECT_EQ(listener.events, std::vector<std::string>{"interstitial loaded"});
    ads.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"interstitial loaded", "interstitial closed"}));
    // A shown ad is used up, so another show needs another load.
    EXPECT_FALSE(ads.isInterstitialLoaded());
}

TEST_F(LocalAdServiceTest, RewardedVideoReportsItsEventsInOrder) {
    ads.loadRewardedVideo("unit");
    afterLoad();
    ads.showRewardedVideo();
    // One poll delivers all four events of the showing, with the reward before the close.
    ads.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"video loaded", "opened", "started", "rewarded", "closed"}));
    EXPECT_FALSE(ads.isRewardedVideoLoaded());
}

TEST_F(LocalAdServiceTest, AVideoClosedEarlyPaysNoReward) {
    ads.loadRewardedVideo("unit");
    afterLoad();
    // Set before the show it applies to. The video still opens, starts and closes; just the reward
    // is left out.
    ads.skipNextReward();
    ads.showRewardedVideo();
    ads.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"video loaded", "opened", "started", "closed"}));
}

// In a window the placeholder stays until its close button: the video pays on close, once.
TEST_F(LocalAdServiceTest, HeldAdsStayShownUntilClosed) {
    ads.setHoldShownAds(true);
    ads.loadInterstitial("unit");
    ads.loadRewardedVideo("unit");
    afterLoad();
    // Drops the two loaded events, so the lists below hold nothing but what showing and closing
    // report.
    listener.events.clear();
    ads.showInterstitial();
    // Without holding, the first of these polls would already have closed the ad.
    for (int poll = 0; poll < 3; ++poll) ads.poll();
    EXPECT_TRUE(ads.isShowingAd());
    EXPECT_TRUE(listener.events.empty());
    ads.closeShownAd();
    // No poll lies between closeShownAd and this check, so the close is reported from inside that
    // call.
    EXPECT_EQ(listener.events, std::vector<std::string>{"interstitial closed"});

    ads.showRewardedVideo();
    for (int poll = 0; poll < 3; ++poll) ads.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"interstitial closed", "opened", "started"}));
    ads.closeShownAd();
    // The second close finds no ad on show and must add no event; otherwise the player would be
    // paid twice.
    ads.closeShownAd();
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"interstitial closed", "opened", "started", "rewarded", "closed"}));
}

TEST_F(LocalAdServiceTest, FailedLoadsReportTheMessageThenRecover) {
    // The count is shared by all kinds of load: the interstitial uses one failure and the video
    // the other, so the video load further down succeeds.
    ads.failNextLoads(2, "No fill");
    ads.loadInterstitial("unit");
    ads.loadRewardedVideo("unit");
    afterLoad();
    EXPECT_FALSE(ads.isInterstitialLoaded());
    EXPECT_FALSE(ads.isRewardedVideoLoaded());
    ads.loadRewardedVideo("unit");
    afterLoad();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"interstitial failed No fill", "video failed No fill", "video loaded"}));
}

// The poll after the two shows would bring out any event they had queued.
TEST_F(LocalAdServiceTest, ShowingWhatIsNotLoadedDoesNothing) {
    ads.showInterstitial();
    ads.showRewardedVideo();
    ads.poll();
    EXPECT_TRUE(listener.events.empty());
}

// A banner shows once loaded, at the edge asked for, and hides and comes back on request; a
// failed one shows nothing; one destroyed while loading never shows.
TEST_F(LocalAdServiceTest, ABannerShowsOnceLoadedHidesAndGoes) {
    ads.loadBanner("unit", BannerPosition::Top);
    ads.poll();
    EXPECT_FALSE(ads.isBannerShown());
    afterLoad();
    EXPECT_TRUE(ads.isBannerShown());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
    // Hiding keeps the loaded banner. The later showBanner needs no new load, which is why the
    // final list has a single "banner loaded".
    ads.hideBanner();
    EXPECT_FALSE(ads.isBannerShown());
    ads.showBanner();
    EXPECT_TRUE(ads.isBannerShown());
    ads.destroyBanner();
    EXPECT_FALSE(ads.isBannerShown());
    ads.showBanner();
    EXPECT_FALSE(ads.isBannerShown()) << "nothing to show once destroyed";

    ads.failNextLoads(1, "No fill");
    ads.loadBanner("unit", BannerPosition::Bottom);
    afterLoad();
    EXPECT_FALSE(ads.isBannerShown());
    ads.loadBanner("unit", BannerPosition::Bottom);
    // Destroys the banner before its load is due. The answer is dropped rather than reported, so
    // the final list has no entry for this third load.
    ads.destroyBanner();
    afterLoad();
    EXPECT_FALSE(ads.isBannerShown());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"banner loaded", "banner failed No fill"}));
}

TEST_F(LocalAdServiceTest, ANewerInterstitialRequestReplacesTheOlder) {
    ads.loadInterstitial("unit");
    // The first request, made at tick 1000, would be due at 1050; the second, made at 1020, is due
    // at 1070. The poll at 1050 must stay silent because the first no longer counts, and afterLoad
    // then polls at 1100 and finds one result.
    clock.advance(20);
    ads.loadInterstitial("unit");
    clock.advance(30);
    ads.poll();
    EXPECT_TRUE(listener.events.empty());
    afterLoad();
    EXPECT_EQ(listener.events, std::vector<std::string>{"interstitial loaded"});
}

}  // namespace
}  // namespace engine::services

namespace engine::services {
namespace {

// A zone's delivery names a banner and a tracker on the host it was asked at; both answer.
TEST_F(LocalAdServiceTest, AdServerDeliversABannerAndCountsItsImpression) {
    auto delivery = ads.getFromAdServer("https://ads.test/ads/www/delivery/ajs.php?zoneid=2&cb=5&loc=x", false);
    ads.poll();
    EXPECT_FALSE(delivery->isDone());
    afterLoad();
    ASSERT_TRUE(delivery->isDone());
    ASSERT_TRUE(delivery->error().empty());
    const std::string text(delivery->text());
    // The delivery text carries its markup with a backslash before each quote, so the search
    // string needs one too. The picture's number follows the zone: zoneid=2 gives banner2.
    EXPECT_NE(text.find("<img src=\\'https://ads.test/ads/www/images/banner2.jpg\\'"), std::string::npos) << text;
    EXPECT_NE(text.find("<img src=\\'https://ads.test/ads/www/delivery/lg.php?bannerid=2&amp;zoneid=2"),
              std::string::npos)
        << text;

    // The last argument asks for a decoded picture. With true the result is read from image();
    // with false the test takes the raw bytes from body() and decodes them itself.
    auto image = ads.getFromAdServer("https://ads.test/ads/www/images/banner2.jpg", true);
    auto png = ads.getFromAdServer("https://ads.test/ads/www/images/banner1.jpg", false);
    // Uses a plain & where the delivery text wrote &amp;, as a reader of that markup would after
    // unescaping it.
    auto tracker = ads.getFromAdServer("https://ads.test/ads/www/delivery/lg.php?bannerid=2&zoneid=2", false);
    auto missing = ads.getFromAdServer("https://ads.test/ads/www/images/banner9.jpg", true);
    afterLoad();
    ASSERT_TRUE(image->image());
    EXPECT_EQ(*image->image(), LocalAdServer::Banner(2));
    EXPECT_EQ(image->image()->width, LocalAdServer::kBannerWidth);
    EXPECT_EQ(codec::decodeImage(png->body()), LocalAdServer::Banner(1));
    EXPECT_TRUE(tracker->error().empty());
    // Just the lg.php request counts as an impression; the delivery and the picture requests leave
    // the number alone.
    EXPECT_EQ(ads.adServer().impressionsCounted(), 1);
    EXPECT_FALSE(missing->error().empty());
    EXPECT_FALSE(missing->image());
    // Addresses are kept in request order, and one that failed is kept as well.
    EXPECT_EQ(ads.adServer().requestedUrls().back(), "https://ads.test/ads/www/images/banner9.jpg");
}

TEST_F(LocalAdServiceTest, AdServerTakesScriptedAnswersAndFailures) {
    ads.adServer().scriptNextDelivery("no picture here");
    // The failure is used up first although it was scripted second, and it does not consume the
    // scripted text. Request one fails, request two gets the text, and request three falls back to
    // the normal delivery for zone 1.
    ads.adServer().failNextRequests(1, "timed out");
    auto failed = ads.getFromAdServer("http://ads.test/d.php?zoneid=1", false);
    auto scripted = ads.getFromAdServer("http://ads.test/d.php?zoneid=1", false);
    auto next = ads.getFromAdServer("http://ads.test/d.php?zoneid=1", false);
    afterLoad();
    EXPECT_EQ(failed->error(), "timed out");
    EXPECT_EQ(scripted->text(), "no picture here");
    EXPECT_NE(next->text().find("banner1.jpg"), std::string::npos);
}

// Each banner is its own picture, so that a billboard visibly changes when the next one comes.
TEST(LocalAdServer, BannersDiffer) {
    EXPECT_NE(LocalAdServer::Banner(0), LocalAdServer::Banner(1));
    EXPECT_NE(LocalAdServer::Banner(1), LocalAdServer::Banner(2));
}

}  // namespace
}  // namespace engine::services

/*
 * Checks the advertising, social and general settings of the configuration loader. Advertising
 * values are pushed to receivers that must be installed before the parse, while the rest is read
 * back through getters. The mocks are strict, so a call that was not expected fails the test,
 * which is how silence is verified. Further tests cover the lifetimes of loader, receivers and
 * hook handles, and the difference between an absent element and an empty one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConfigTestSupport.h"
#include "LogCapture.h"

using testing::ElementsAre;
using testing::InSequence;
using testing::StrictMock;

namespace {

class InterstitialsReceiverMock : public InterstitialsConfigReceiver {
public:
    MOCK_METHOD(void, SetConfigParameters, (bool, int, int, int), (override));
    MOCK_METHOD(void, SetTriggerPointEnabled, (const std::string&, bool), (override));
    MOCK_METHOD(void, OnConfigParametersParsed, (), (override));
};

class VideoAdsReceiverMock : public VideoAdsConfigReceiver {
public:
    MOCK_METHOD(void, SetConfigParameters, (bool, int, int, int, int, int), (override));
    MOCK_METHOD(void, OnTranslationsReady, (), (override));
};

// Managers that install themselves for as long as they live.
struct AdvertisingManagers {
    // Both mocks are declared ahead of the handles, so they already exist when the constructor
    // installs them.
    explicit AdvertisingManagers(DurvantDataLoader& loader)
        : interstitialsHook(loader.InstallInterstitialsReceiver(interstitials)),
          videosHook(loader.InstallVideoAdsReceiver(videos)) {}
    StrictMock<InterstitialsReceiverMock> interstitials;
    StrictMock<VideoAdsReceiverMock> videos;
    // Members are destroyed in reverse order, so the handles go before the mocks they registered.
    // Moving them above the mocks would let a handle outlive its receiver.
    QRT::Core::HookHandle interstitialsHook;
    QRT::Core::HookHandle videosHook;
};

// Installs both receivers just for one parse. The handles are locals, so they are released on
// return, after the result has been computed, and the mocks of the caller need only outlive this
// call.
bool parseWith(DurvantDataLoader& loader, InterstitialsConfigReceiver& interstitials, VideoAdsConfigReceiver& videos,
               std::string_view body) {
    const auto interstitialsHook = loader.InstallInterstitialsReceiver(interstitials);
    const auto videosHook = loader.InstallVideoAdsReceiver(videos);
    return loader.ParseConfigXML("<config>" + std::string(body) + "</config>", false);
}

}  // namespace

TEST(SocialConfig, InterstitialsAndVideosReachTheirManagers) {
    StrictMock<InterstitialsReceiverMock> interstitials;
    StrictMock<VideoAdsReceiverMock> videos;
    {
        // The sequence covers only the expectations made inside this block: parameters first, then
        // trigger points in document order, then the closing call. The video expectation stands
        // outside, so its order relative to these is left open.
        InSequence order;
        EXPECT_CALL(interstitials, SetConfigParameters(true, 1, 3, 6));
        EXPECT_CALL(interstitials, SetTriggerPointEnabled("LevelUp", true));
        // A trigger element without attributes is still reported, with an empty id and disabled.
        EXPECT_CALL(interstitials, SetTriggerPointEnabled("", false));
        EXPECT_CALL(interstitials, OnConfigParametersParsed());
    }
    EXPECT_CALL(videos, SetConfigParameters(true, 150, 10, 2, 4, 1));
    DurvantDataLoader loader;
    // These enabling attributes accept both "True" and "1", unlike the switches read through
    // getters further down, which need the exact text "true".
    EXPECT_TRUE(
        parseWith(loader, interstitials, videos,
                  "<interstitials interstitials_are_enabled=\"True\" num_sessions_to_skip=\"1\""
                  " max_per_session=\"3\" max_per_day=\"6\"><t id=\"LevelUp\" enabled=\"1\"/><t/></interstitials>"
                  "<video_ads video_ads_are_enabled=\"1\" coins_reward_for_video=\"150\" max_videos_per_day=\"10\""
                  " max_booster_videos_per_day=\"2\" max_freefuel_videos_per_day=\"4\""
                  " max_freesaveme_videos_per_day=\"1\"/>"));
}

TEST(SocialConfig, AdvertisingSectionsWithoutAttributesPassTheirDefaults) {
    StrictMock<InterstitialsReceiverMock> interstitials;
    StrictMock<VideoAdsReceiverMock> videos;
    // With no trigger elements the receiver gets its defaults and then the closing call. A trigger
    // call here would break the strict mock.
    EXPECT_CALL(interstitials, SetConfigParameters(false, 2, 5, 5));
    EXPECT_CALL(interstitials, OnConfigParametersParsed());
    EXPECT_CALL(videos, SetConfigParameters(false, 100, 5, 3, 3, 3));
    DurvantDataLoader loader;
    // The child of video_ads is there to show that an unknown element neither fails the parse nor
    // causes another call.
    EXPECT_TRUE(parseWith(loader, interstitials, videos, "<interstitials/><video_ads><ignored/></video_ads>"));
}

TEST(SocialConfig, ManagersHearNothingWithoutTheirSectionsOrFromARefusedDocument) {
    StrictMock<InterstitialsReceiverMock> interstitials;
    StrictMock<VideoAdsReceiverMock> videos;
    DurvantDataLoader withoutSections;
    EXPECT_TRUE(parseWith(withoutSections, interstitials, videos, "<social/>"));
    DurvantDataLoader refused;
    // The advertising sections come before the facebook_login that gets the document refused, yet
    // the mocks must stay silent. Values may therefore be handed over only once the whole document
    // has been accepted; sending them while reading would break this.
    EXPECT_FALSE(parseWith(refused, interstitials, videos,
                           "<interstitials/><video_ads/><general><facebook_login value=\"1\"/></general>"));
}

TEST(SocialConfig, AdvertisingSectionsWithoutAManagerAreReportedNotFatal) {
    testing_support::LogCapture capture;
    DurvantDataLoader loader;
    // Nobody is installed for either section, which costs two warnings while the parse still
    // succeeds.
    EXPECT_TRUE(loader.ParseConfigXML("<config><interstitials/><video_ads/></config>", false));
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
}

TEST(SocialConfig, ReceiversAndTheLoaderMayEachGoFirst) {
    testing_support::LogCapture capture;
    // Both sides are held by pointer so that the test can choose which is destroyed first.
    auto loader = std::make_unique<DurvantDataLoader>();
    auto managers = std::make_unique<AdvertisingManagers>(*loader);
    managers.reset();
    EXPECT_TRUE(loader->ParseConfigXML("<config><interstitials/><video_ads/></config>", false));
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);  // no receiver left for either section

    managers = std::make_unique<AdvertisingManagers>(*loader);
    // This is the reverse order: the handles are released when their loader is already gone, so
    // releasing one must not depend on the loader being alive.
    loader.reset();
    managers.reset();  // their handles outlive the loader and touch nothing freed
}

TEST(SocialConfig, SwitchesAreExactTextTrue) {
    const auto loader = loadConfig(
        "<advertising><chartboost_is_enabled value=\"True\"/><chartboost_limit_per_day value=\"3\"/></advertising>"
        "<general><show_fps value=\"true\"/></general>");
    // The capital letter in "True" is enough to leave the switch off; the lower-case form below
    // turns it on.
    EXPECT_FALSE(loader->GetChartboostEnabled());
    EXPECT_EQ(loader->GetChartboostLimitPerDay(), 3);
    EXPECT_TRUE(loader->GetFpsIsEnabled());
    EXPECT_TRUE(
        loadConfig("<advertising><chartboost_is_enabled value=\"true\"/></advertising>")->GetChartboostEnabled());
    EXPECT_FALSE(loadGeneral("<show_fps value=\"1\"/>")->GetFpsIsEnabled());
}

TEST(SocialConfig, ConstructionValuesAndElementDefaultsDiffer) {
    // An empty configuration shows the values a loader has from construction, before any element
    // overrides them.
    const auto none = loadConfig("");
    EXPECT_EQ(none->GetMaxGifts(), 5);
    EXPECT_EQ(none->GetNumScoresOffgameRanks(), 50);
    EXPECT_EQ(none->GetTimeToWaitToShowTrucksAdvise(), 3);
    EXPECT_EQ(none->GetAndroidFlurryAdsPriority(), 0);
    EXPECT_THAT(none->GetFacebookPopupData(), ElementsAre(1, 1, 3));

    // An element that is present but has no value applies its own default, which may differ from
    // the construction value. Gifts go from 5 to 0 and the Flurry priority from 0 to 2, while the
    // offgame ranks stay at 50. Merging the two sets of defaults would change these results.
    const auto empty = loadConfig(
        "<social><gifts/></social><android_video_ads><flurry_ads_priority/><adcolony_priority/></android_video_ads>"
        "<general><num_scores_offgame_ranks/><time_to_wait_to_trucks_advise/></general>");
    EXPECT_EQ(empty->GetMaxGifts(), 0);
    EXPECT_EQ(empty->GetDaysResetGifts(), 0);
    // There is no invites element in this document, so this is still the construction value.
    EXPECT_EQ(empty->GetMaxInvites(), 5);
    EXPECT_EQ(empty->GetNumScoresOffgameRanks(), 50);
    EXPECT_EQ(empty->GetTimeToWaitToShowTrucksAdvise(), 0);
    EXPECT_EQ(empty->GetAndroidFlurryAdsPriority(), 2);
    EXPECT_EQ(empty->GetAndroidAdcolonyPriority(), 1);
}

TEST(SocialConfig, SocialNetworkSettings) {
    const auto loader = loadConfig(
        "<social><invites reset_after_days=\"2\" max_invites=\"10\" reward_diamonds=\"3\"/>"
        "<fbadvise ingame_advise_duration=\"4\"/></social><general>"
        "<facebook_login value=\"1000,5\" type=\"Coin,Diamond\" with_reward_appear_after=\"2\" initial_counter=\"1\""
        " delta_counter=\"2\" max_times_shown=\"3\" diamonds_for_invite=\"1\"/>"
        "<facebook_logged_popup days=\"3\" friends=\"2\"/><num_scores_ingame_ranks value=\"80\"/></general>");
    EXPECT_EQ(loader->GetDaysResetInvites(), 2);
    EXPECT_EQ(loader->GetMaxInvites(), 10);
    EXPECT_EQ(loader->GetInviteDiamondsReward(), 3);
    EXPECT_FLOAT_EQ(loader->GetFBAdviseDuration(), 4.0f);
    // The two comma-separated lists match by position: 1000 goes with Coin, the first currency,
    // and 5 with Diamond, the second.
    EXPECT_THAT(loader->GetFacebookReward(), ElementsAre(1000.0f, 5.0f));
    EXPECT_THAT(loader->GetFacebookRewardCurrency(),
                ElementsAre(CurrencyType::FirstCurrency, CurrencyType::SecondCurrency));
    EXPECT_EQ(loader->GetFacebookRewardAppearAfter(), 2);
    // The order is initial counter, delta counter, then maximum times shown.
    EXPECT_THAT(loader->GetFacebookPopupData(), ElementsAre(1, 2, 3));
    EXPECT_EQ(loader->GetFacebookDiamondsForInvite(), 1);
    EXPECT_FLOAT_EQ(loader->GetFacebookLoggedPopupData("days"), 3.0f);
    // A name the popup data does not hold gives NaN instead of failing.
    EXPECT_TRUE(std::isnan(loader->GetFacebookLoggedPopupData("minutes")));
    EXPECT_EQ(loader->GetNumScoresIngameRanks(), 80);
    EXPECT_FALSE(loader->GetFacebookPageLink().empty());
}

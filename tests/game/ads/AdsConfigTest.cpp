/*
 * Feeds an XML configuration through the data loader into an interstitials manager and a coins
 * service, then checks the values that arrive, the trigger point chosen from them and the log
 * lines written on the way. The second test leaves the loader out and drives the manager's trigger
 * point switches directly.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "data/DurvantDataLoader.h"

using TriggerPoint = DurvantInterstitialsManager::TriggerPoint;

TEST(DurvantInterstitialsManager, TakesTheConfigurationAndChoosesAnEnabledTriggerPoint) {
    DurvantInterstitialsManager manager;
    DurvantCoinsService coins;
    DurvantDataLoader loader;
    // Both receivers are installed before the parse, which is what delivers the values. The hooks
    // are declared after the manager and the service, so they are destroyed before the objects
    // they refer to.
    const auto interstitialsHook = loader.InstallInterstitialsReceiver(manager);
    const auto coinsHook = loader.InstallVideoAdsReceiver(coins);
    testing_support::LogCapture capture;
    // LEVELUP differs in case from the enumerator and still has to match, while the enabled
    // Unknown entry must not disturb the choice.
    ASSERT_TRUE(loader.ParseConfigXML(
        "<config><interstitials interstitials_are_enabled=\"true\" num_sessions_to_skip=\"1\" max_per_session=\"3\""
        " max_per_day=\"6\"><t id=\"LEVELUP\" enabled=\"true\"/><t id=\"BackToMainScreen\" enabled=\"false\"/>"
        "<t id=\"Unknown\" enabled=\"true\"/></interstitials>"
        "<video_ads video_ads_are_enabled=\"true\" coins_reward_for_video=\"150\"/></config>",
        false));

    EXPECT_TRUE(manager.InterstitialsAreEnabled());
    EXPECT_EQ(manager.NumSessionsToSkip(), 1);
    EXPECT_EQ(manager.MaxPerSession(), 3);
    EXPECT_EQ(manager.MaxPerDay(), 6);
    EXPECT_TRUE(manager.ParamsParsingIsFinished());
    EXPECT_TRUE(manager.IsTriggerPointEnabled(TriggerPoint::LevelUp));
    EXPECT_FALSE(manager.IsTriggerPointEnabled(TriggerPoint::BackToMainScreen));
    EXPECT_EQ(manager.ChosenTriggerPoint(), TriggerPoint::LevelUp);  // the only one enabled
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info,
                                 "SetConfigParameters - isEnabled: true, numSessionsToSkip: 1, maxPerSession: 3"));

    EXPECT_TRUE(coins.VideoAdsAreEnabled());
    EXPECT_EQ(coins.FreeCoinsReward(), 150);
    // The XML gives neither of these two limits, so 5 and 3 are what the service holds without a
    // configured value.
    EXPECT_EQ(coins.MaxVideosPerDay(), 5);
    EXPECT_EQ(coins.MaxFreeSaveMeVideosPerDay(), 3);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "SetConfigParameters - videosEnabled: true"));
}

TEST(DurvantInterstitialsManager, ATriggerPointCanBeSwitchedOffAgainAndNoneMeansNoChoice) {
    DurvantInterstitialsManager manager;
    // The two spellings differ only in case and have to reach the same trigger point, so the
    // second call undoes the first.
    manager.SetTriggerPointEnabled("missioncompleted", true);
    manager.SetTriggerPointEnabled("MissionCompleted", false);
    manager.OnConfigParametersParsed();
    EXPECT_FALSE(manager.IsTriggerPointEnabled(TriggerPoint::MissionCompleted));
    EXPECT_EQ(manager.ChosenTriggerPoint(), TriggerPoint::None);
}

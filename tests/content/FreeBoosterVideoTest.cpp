#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "BootedRace.h"
#include "content/ui/AdPlaceholderPanel.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/progression/DurvantBooster.h"
#include "game/ui/pages/UIInAppPage.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"

namespace {

// The booted game on the booster shop before a run, with local ads that load at once.
class FreeBoosterVideo : public content_testing::BootedRace {
protected:
    void SetUp() override {
        engine::services::installAdService(std::make_unique<engine::services::LocalAdService>(0));
        engine.addSystem(polling);
        BootedRace::SetUp();
        frames(2);
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
        Press(kGaragePlay);
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
    }
    void TearDown() override {
        BootedRace::TearDown();
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }
    // The local ad service loads on the platform's clock: wait in real time.
    bool VideoLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!engine::services::adService().isRewardedVideoLoaded() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return engine::services::adService().isRewardedVideoLoaded();
    }

    engine::services::ServicePolling polling;
};

// The free pack's video, once watched, runs the surprise pick, which equips one booster for
// nothing; the button is disabled and one booster video counted; Play then starts the run.
TEST_F(FreeBoosterVideo, AWatchedVideoEquipsASurpriseBoosterForNothing) {
    UIInAppPage& shop = *engine.find<UIInAppPage>();
    UIButton* free = shop.FreeBoosterButton();
    ASSERT_NE(free, nullptr);
    ASSERT_NE(free->State(), UIButton::StateType::Disabled);
    ASSERT_TRUE(VideoLoaded());
    const DurvantDaysCounterForAdvertising& counter = *DurvantDaysCounterForAdvertising::Instance();
    const int videos = counter.BoosterVideosShownToday();
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const float coins = profile.Coins(), diamonds = profile.Diamonds();
    const auto equipped = [] {
        int count = 0;
        for (int type = 0; type < DurvantBooster::kCount; ++type)
            count += DurvantBooster::Instance().IsBoosterEquipped(static_cast<BoosterType>(type)) ? 1 : 0;
        return count;
    };
    ASSERT_EQ(equipped(), 0);
    free->onReleaseEvent.Invoke(free);
    ASSERT_TRUE(StepUntil([&] { return counter.BoosterVideosShownToday() == videos + 1; }, 120));
    EXPECT_EQ(free->State(), UIButton::StateType::Disabled);
    ASSERT_TRUE(StepUntil([&] { return equipped() == 1; }, 60 * 10));
    frames(60);
    EXPECT_EQ(equipped(), 1);
    EXPECT_EQ(counter.BoosterVideosShownToday(), videos + 1);  // paid once
    EXPECT_FLOAT_EQ(profile.Coins(), coins);
    EXPECT_FLOAT_EQ(profile.Diamonds(), diamonds);

    Press(kShopPlay);
    EXPECT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
}

// In the game the local ads' banner stands as a strip across the bottom edge while it shows.
TEST_F(FreeBoosterVideo, TheBannerShowsAsAStripAcrossTheBottomEdge) {
    AdmobControl& admob = *AdmobControl::s_Instance();
    const engine::GameObject& strip = *engine.find<AdPlaceholderPanel>(true)->bannerStrip;
    ASSERT_FALSE(strip.activeSelf());
    admob.RequestBanner();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!strip.activeSelf() && std::chrono::steady_clock::now() < deadline) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(strip.activeSelf());
    EXPECT_LT(strip.transform().localPosition().y, -0.8f);
    admob.HideBanner();
    frames(1);
    EXPECT_FALSE(strip.activeSelf());
    admob.ShowBanner();
    frames(1);
    EXPECT_TRUE(strip.activeSelf());
}

}  // namespace

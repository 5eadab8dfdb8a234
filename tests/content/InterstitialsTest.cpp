#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "HeldLocalAds.h"
#include "content/ui/AdPlaceholderPanel.h"
#include "core/DateTimeManager.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "platform/services/LocalAdService.h"
#include "platform/engine/Time.h"

namespace {

// The booted game of a returning player with local ads that load at once and stay up until
// closed, as in a window; interstitials allowed from the first session, three a session.
class Interstitials : public content_testing::BootedRace {
protected:
    void SetUp() override {
        ads = &heldAds.Install(engine);
        BootedRace::SetUp();
        Policy().SetConfigParameters(true, 0, 3, 6);
        frames(5);
    }
    void TearDown() override {
        SetDeviceClock({});
        engine::setTickSource({});
        BootedRace::TearDown();
        heldAds.Remove(engine);
    }
    static DurvantInterstitialsManager& Policy() { return *DurvantInterstitialsManager::Instance(); }
    static const DurvantDaysCounterForAdvertising& Counter() { return *DurvantDaysCounterForAdvertising::Instance(); }

    // The ad showing, if one is, closed and counted.
    void CloseAnyAd() {
        if (!ads->isShowingAd()) return;
        ++adsSeen;
        ads->closeShownAd();
        frames(90);  // the page's entry, held while the ad showed, plays on
    }
    // To the garage and back to the start page by its home button, through the transition rules;
    // the ads that show on the way are closed.
    void GarageAndBack() {
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
        frames(60);
        CloseAnyAd();
        if (FrontPopup() == "ReachRankPopup") Press("UIManager/UI/ReachRankPopup/BlockButton");  // the fourth entry's advice
        TapButton("UIManager/UI/TopLeftObjects/btHome");
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 600)) << adsSeen;
        frames(30);
    }
    engine::GameObject& CloseButton() { return *engine.find<AdPlaceholderPanel>(true)->closeButton; }
    // The placeholder's close button shows after its wait; a tap on it closes the ad.
    void TapClose() {
        engine::GameObject& close = CloseButton();
        ASSERT_TRUE(StepUntil([&close] { return close.activeInHierarchy(); }, 400));
        std::string path = close.name();
        for (const engine::Transform* up = close.transform().parent(); up; up = up->parent())
            path = up->gameObject().name() + "/" + path;
        TapButton(path);
        frames(2);
    }
    // Back on the start page with an ad showing: the garage's own asks closed on the way.
    void BackWithAnAdShowing() {
        for (int visit = 0; visit < 3 && !ads->isShowingAd(); ++visit) GarageAndBack();
        ASSERT_TRUE(ads->isShowingAd());
        ASSERT_EQ(ActivePage(), "StartPage");
    }

    int adsSeen = 0;
    content_testing::HeldLocalAds heldAds;
    engine::services::LocalAdService* ads = nullptr;
};

// The start page asks on every return and the garage's loading popup on every entry; the policy
// lets three through in the session, each counted once in the day and in the session.
TEST_F(Interstitials, ReturnsToTheStartPageShowThemWithinTheSessionCapCountedOnceEach) {
    const int today = Counter().InterstitialsShownToday();
    for (int visit = 0; visit < 5; ++visit) {
        GarageAndBack();
        CloseAnyAd();
    }
    EXPECT_EQ(adsSeen, 3);
    EXPECT_EQ(Counter().InterstitialsShownToday(), today + 3);
    EXPECT_EQ(Policy().InterstitialsInSession(), 3);
}

// Escape closes the placeholder without reaching the page below (the start page would ask to
// quit); while it shows a tap on the currency bar's fuel "+" reaches the panel alone; its CLOSE
// button lies clear of every bar, and the next press after it closes acts.
TEST_F(Interstitials, ThePlaceholderClosesWithEscapeAndItsCloseButtonAndTakesEveryPressMeanwhile) {
    BackWithAnAdShowing();
    PressBackKey();
    EXPECT_FALSE(ads->isShowingAd());
    EXPECT_EQ(ActivePage(), "StartPage");
    EXPECT_EQ(FrontPopup(), "");

    BackWithAnAdShowing();
    engine::GameObject* plus = engine.findObject("UIManager/UI/CurrencyBar/FuelItem/btPlus");
    ASSERT_NE(plus, nullptr);
    UIManager& ui = *UIManager::Instance();
    const engine::Vec3 pixel = ui.UICamera()->worldToScreenPoint(plus->transform().position());
    const UIButton* taken = ui.GetButton({pixel.x, pixel.y});
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, plus->getComponent<UIButton>());
    engine::input().touchDown(0, {pixel.x, pixel.y});
    frames(1);
    engine::input().touchUp(0, {pixel.x, pixel.y});
    frames(2);
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(ads->isShowingAd());
    TapClose();
    EXPECT_FALSE(ads->isShowingAd());
    frames(5);
    TapButton(UIStartPage::CardPlayPath(0));
    EXPECT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
}

// The device clock moved past midnight into the next day, while the game was away, starts the
// day's counts from zero at the next session, with no time service to confirm it.
TEST_F(Interstitials, TheDayCountersRollOverWhenTheDeviceClockPassesMidnight) {
    BackWithAnAdShowing();
    CloseAnyAd();
    DurvantDaysCounterForAdvertising::Instance()->OnVideoAdShown(DurvantCoinsService::VideoType::SaveMe);
    ASSERT_GT(Counter().InterstitialsShownToday(), 0);
    engine.applicationPause(true);
    frames(2);
    // A day and an hour pass while the game is away, on the device's clock and its tick counter.
    const auto away = std::chrono::hours(25);
    const UtcDateTime later = DeviceUtcNow() + away;
    SetDeviceClock([later] { return later; });
    const std::uint64_t ticks = engine::tickCount64() + static_cast<std::uint64_t>(
                                                            std::chrono::duration_cast<std::chrono::milliseconds>(away).count());
    engine::setTickSource([ticks] { return ticks; });
    engine.applicationPause(false);
    frames(10);
    EXPECT_EQ(Counter().VideosShownToday(), 0);
    EXPECT_EQ(Counter().FreeSaveMeVideosShownToday(), 0);
    EXPECT_LE(Counter().InterstitialsShownToday(), 1);  // the start page may ask again at once
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "BootedRun.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"

namespace {

// The booted game's run with local ads that load at once.
class RunAds : public booted_run::BootedRun {
protected:
    RunAds() {
        auto local = std::make_unique<engine::services::LocalAdService>(0);
        ads = local.get();
        engine::services::installAdService(std::move(local));
        engine.addSystem(polling);
    }
    ~RunAds() override {
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }
    static const DurvantDaysCounterForAdvertising& Counter() { return *DurvantDaysCounterForAdvertising::Instance(); }

    engine::services::LocalAdService* ads = nullptr;
    engine::services::ServicePolling polling;
};

// The first save-me after Play is a free video showing the coin price; watching it resumes the
// run for nothing, and the next save-me of the run costs the first diamond price.
TEST_F(RunAds, TheFirstOfferAfterPlayIsAFreeVideoThatResumesTheRun) {
    RunOutOfTime();
    const std::string row = "SaveMePopup/content/TimeRow/";
    EXPECT_TRUE(Shown(row + "VideoButton"));
    EXPECT_FALSE(Shown(row + "BuyButton"));
    EXPECT_EQ(TextAt(row + "VideoButton/TextField"), UIRoot::Instance()->FormatTextNumber(Popup().coinsValues[2]));
    EXPECT_TRUE(Shown(row + "VideoButton/coinsIcon"));
    EXPECT_EQ(TextAt(row + "VideoButton/FreeVideoText"), "FREE");
    const float coins = Profile().Coins();
    const int saveMeVideos = Counter().FreeSaveMeVideosShownToday();
    Press("UIManager/UI/SaveMePopup/content/TimeRow/VideoButton");
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Gameplaystarted(); }, 10));
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_EQ(Counter().FreeSaveMeVideosShownToday(), saveMeVideos + 1);
    EXPECT_FALSE(UISaveMeItem::IsFirstTimeInSession);

    frames(60);
    RunOutOfTime();
    EXPECT_TRUE(Shown(row + "BuyButton"));
    EXPECT_FALSE(Shown(row + "VideoButton"));
    EXPECT_EQ(Item().Currency(), CurrencyType::SecondCurrency);
    EXPECT_EQ(Item().Price(), Popup().costs.front());
}

// Today's save-me videos past their cap (and every video past the day's) take nothing from the
// offer: the first save-me after Play is still the free video.
TEST_F(RunAds, TheFreeVideoIsOfferedWhateverTodaysVideoCountsAre) {
    DurvantDaysCounterForAdvertising& counter = *DurvantDaysCounterForAdvertising::Instance();
    for (int video = 0; video < 12; ++video) counter.OnVideoAdShown(DurvantCoinsService::VideoType::SaveMe);
    RunOutOfTime();
    EXPECT_TRUE(Shown("SaveMePopup/content/TimeRow/VideoButton"));
    EXPECT_FALSE(Shown("SaveMePopup/content/TimeRow/BuyButton"));
}

// A video watched for an offer that is gone by its end (the run ended meanwhile) grants nothing:
// the run stays ended on the reward page.
TEST_F(RunAds, AVideoRewardForAnOfferNoLongerShownResumesNothing) {
    ads->setHoldShownAds(true);
    RunOutOfTime();
    Press("UIManager/UI/SaveMePopup/content/TimeRow/VideoButton");
    frames(2);
    ASSERT_TRUE(ads->isShowingAd());
    for (int skip = 0; skip < 5 && FrontPopup() == "SaveMePopup"; ++skip) Popup().SkipPopup();
    ASSERT_EQ(ActivePage(), "RewardPage");
    ads->closeShownAd();
    frames(5);
    EXPECT_EQ(ActivePage(), "RewardPage");
    EXPECT_FALSE(Gameplay().Gameplaystarted());
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Offgame);
    ads->setHoldShownAds(false);
}

// The fuel video's unit comes once, and closes the popup that asked only while it is in front.
TEST_F(RunAds, AFreeFuelVideoGivesAUnitAndClosesOnlyThePopupThatAsked) {
    UIManager& ui = *UIManager::Instance();
    DurvantFuelManager& fuel = *DurvantFuelManager::Instance();
    ads->setHoldShownAds(true);
    for (const bool coveredMeanwhile : {false, true}) {
        SCOPED_TRACE(coveredMeanwhile);
        const int before = fuel.Fuel();
        DurvantUITransitionManager::Instance()->OpenPopup("FuelRefillPopup");  // as the game opens it
        Press("UIManager/UI/FuelRefillPopup/content/VideoButton");
        frames(2);
        ASSERT_TRUE(ads->isShowingAd());
        if (coveredMeanwhile) ui.PushPopup("SinglePopup", true);
        ads->closeShownAd();
        frames(60);
        EXPECT_EQ(fuel.Fuel(), before + 1);
        EXPECT_EQ(FrontPopup(), coveredMeanwhile ? "SinglePopup" : "");
        while (ui.PopPopup()) {
        }
        frames(100);  // the next video loads
    }
    ads->setHoldShownAds(false);
}

// The pause popup asks for an interstitial, which shows over the paused run when the policy
// allows one (the in-run page below decides nothing).
TEST_F(RunAds, ThePausePopupShowsAnInterstitialWhenThePolicyAllowsOne) {
    DurvantInterstitialsManager::Instance()->SetConfigParameters(true, 0, 5, 5);
    ads->setHoldShownAds(true);
    frames(5);
    Press("UIManager/UI/IngamePage/ButtonsBar/PauseButton");
    frames(2);
    ASSERT_EQ(FrontPopup(), "PausePopup");
    EXPECT_TRUE(ads->isShowingAd());
    ads->closeShownAd();
    frames(2);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    ads->setHoldShownAds(false);
}

// No interstitial covers the reward page while its figures count up; one comes when the first
// step gives way to the reward bar.
TEST_F(RunAds, TheRewardPageAsksForAnInterstitialOnlyOnceItsFiguresHaveCountedUp) {
    RunOutOfTime();
    DurvantInterstitialsManager::Instance()->SetConfigParameters(true, 0, 5, 5);
    ads->setHoldShownAds(true);
    for (int skip = 0; skip < 5 && FrontPopup() == "SaveMePopup"; ++skip) Popup().SkipPopup();
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RewardPage"; }, 600));
    for (int frame = 0; frame < 60 * 8 && UIRewardPage::firstStep; ++frame) {
        frames(1);
        if (UIRewardPage::firstStep) {
            ASSERT_FALSE(ads->isShowingAd()) << frame;
        }
    }
    ASSERT_FALSE(UIRewardPage::firstStep);
    EXPECT_TRUE(StepUntil([this] { return ads->isShowingAd(); }, 60 * 8));
    ads->closeShownAd();
    frames(2);
    ads->setHoldShownAds(false);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "BootedGame.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"

namespace {

using Offer = UISaveMePopup::SaveMeButtonType;

// A returning player's race under way.
class RunEnd : public content_testing::BootedGame {
protected:
    void SetUp() override {
        Boot();
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        StartRace();
    }

    void StartRace() {
        frames(2);
        Press("UIManager/UI/StartPage/Play");
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    // The countdown runs out; the car stops and the UI root offers the save-me.
    void RunOutOfTime() {
        Gameplay().SetGameplayTime(0.05f);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
    }
    DurvantGameplay& Gameplay() const { return *DurvantGameplay::Instance(); }
    UISaveMePopup& Popup() { return *engine.find<UISaveMePopup>(true); }
    UISharedData& Shared() const { return *UIRoot::Instance()->getComponent<UISharedData>(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
};

TEST_F(RunEnd, FarFromAGateTheFirstOfferIsMoreTimeForCoins) {
    RunOutOfTime();
    EXPECT_EQ(Popup().ShownOffer(), Offer::Time);
    EXPECT_EQ(Popup().Currency(), CurrencyType::FirstCurrency);
    EXPECT_EQ(Popup().Price(), Popup().coinsValues[2]);
    EXPECT_FLOAT_EQ(Popup().TimeRemaining(), Popup().duration);
    EXPECT_FALSE(UIRoot::Instance()->transform().find("IngamePage")->gameObject().activeSelf());  // the HUD steps aside
}

TEST_F(RunEnd, NearTheNextGateTheOfferIsTheHelpingHand) {
    Shared().SetMaxCheckpointDistance(static_cast<int>(Gameplay().PlayerKinematics()->Distance()) + 20);
    RunOutOfTime();
    EXPECT_EQ(Popup().ShownOffer(), Offer::HelpingHand);
}

// Three skips leave a quarter of the countdown, the fourth empties it, the next ends the run: the
// reward page shows the run, the profile has its coins and its distance as the best.
TEST_F(RunEnd, SkippingEndsTheRunOnTheRewardPageWhichCreditsTheRunAndLeadsToTheStartPage) {
    Gameplay().SetCoinsCollected(37);
    const float coinsBefore = Profile().Coins();
    RunOutOfTime();
    const float full = Popup().TimeRemaining();
    for (int skip = 1; skip <= 4; ++skip) {
        Popup().SkipPopup();
        EXPECT_NEAR(Popup().TimeRemaining(), full * (1 - 0.25f * static_cast<float>(skip)), 1e-3f) << skip;
        EXPECT_EQ(FrontPopup(), "SaveMePopup") << skip;
    }
    Popup().SkipPopup();
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(ActivePage(), "RewardPage");
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Offgame);
    auto* reward = engine.find<UIRewardPage>();
    EXPECT_EQ(reward->RunCoins(), 37);
    EXPECT_GT(reward->RunDistance(), 0);
    EXPECT_TRUE(reward->HasBeenBestScore());
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore + 37);
    EXPECT_EQ(Profile().GetBestMeters(), reward->RunDistance());
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), coinsBefore + 37);  // stored at once

    frames(30);
    Press("UIManager/UI/RewarBottomBar/BottomRightAnchor/PlayButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 120));
    Gameplay().UpdateRunParameter(RunParameters::HitsCount, 3);
    StartRace();  // and round again, with the run's statistics new
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_EQ(Gameplay().HitsRunCount(), 0);
}

// Buying resumes the run with the offer's seconds and the HUD; the next offer costs diamonds.
TEST_F(RunEnd, BuyingPaysAndResumesAndTheNextSaveMeCostsDiamonds) {
    RunOutOfTime();
    const float coinsBefore = Profile().Coins();
    const int price = Popup().Price();
    ASSERT_GE(coinsBefore, static_cast<float>(price));
    ASSERT_TRUE(Popup().DoSaveMe(false));
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore - static_cast<float>(price));
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(Gameplay().Gameplaystarted());
    EXPECT_FLOAT_EQ(Gameplay().GameplayTime(), static_cast<float>(Popup().secondsValues[2] + 1));
    EXPECT_TRUE(UIRoot::Instance()->transform().find("IngamePage")->gameObject().activeSelf());
    EXPECT_FALSE(Gameplay().FirstTimeSaveMeShown());

    frames(60);
    RunOutOfTime();
    EXPECT_EQ(Popup().Currency(), CurrencyType::SecondCurrency);
    EXPECT_EQ(Popup().Price(), Popup().CurrentSaveMeCost());
}

TEST_F(RunEnd, AnOfferThePlayerCannotAffordPaysNothingAndStays) {
    RunOutOfTime();
    Profile().SetCoins(static_cast<float>(Popup().Price() - 1));
    EXPECT_FALSE(Popup().DoSaveMe(false));
    EXPECT_FLOAT_EQ(Profile().Coins(), static_cast<float>(Popup().Price() - 1));
    EXPECT_EQ(FrontPopup(), "SaveMePopup");
    EXPECT_FALSE(Gameplay().Gameplaystarted());
}

}  // namespace

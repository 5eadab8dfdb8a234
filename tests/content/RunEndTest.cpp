#include <gtest/gtest.h>

#include <string>

#include "BootedRun.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UINineSlice.h"

namespace {

using Offer = UISaveMePopup::SaveMeButtonType;

using RunEnd = booted_run::BootedRun;

// The price button at the path has been resized around its price, face and touch area alike,
// and its currency icons have moved to its right, at 0.45 of its width.
void ExpectPriceFitsItsButton(const std::string& button) {
    SCOPED_TRACE(button);
    engine::Transform* found = UIRoot::Instance()->transform().find(button);
    ASSERT_NE(found, nullptr);
    const auto* box = found->gameObject().getComponent<engine::HitBox2D>();
    const auto* face = found->find("normal")->gameObject().getComponent<UINineSlice>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_FLOAT_EQ(face->width, box->size().x);
    for (const char* icon : {"coinsIcon", "diamondIcon"})
        EXPECT_FLOAT_EQ(found->find(icon)->localPosition().x, 0.45f * box->size().x) << icon;
}

TEST_F(RunEnd, FarFromAGateTheFirstOfferIsMoreTimeForCoins) {
    RunOutOfTime();
    EXPECT_EQ(Popup().ShownOffer(), Offer::Time);
    EXPECT_EQ(Item().Currency(), CurrencyType::FirstCurrency);
    EXPECT_EQ(Item().Price(), Popup().coinsValues[2]);
    EXPECT_TRUE(Shown("SaveMePopup/content/TimeRow"));
    EXPECT_FALSE(Shown("SaveMePopup/content/HelpingHandRow"));
    EXPECT_FALSE(Shown("SaveMePopup/content/ThirdBoltRow"));
    EXPECT_FLOAT_EQ(Popup().TimeRemaining(), Popup().duration);
    EXPECT_FALSE(UIRoot::Instance()->transform().find("IngamePage")->gameObject().activeSelf());  // the HUD steps aside
}

TEST_F(RunEnd, NearTheNextGateTheOfferIsTheHelpingHand) {
    Shared().SetMaxCheckpointDistance(static_cast<int>(Gameplay().PlayerKinematics()->Distance()) + 20);
    RunOutOfTime();
    EXPECT_EQ(Popup().ShownOffer(), Offer::HelpingHand);
}

// The best distance and the run's fly in from the screen's edges while the offer shows, once each,
// and go with the popup.
TEST_F(RunEnd, TheDistanceFlyersShowTheBestAndTheRunsDistanceWhileTheOfferShows) {
    Profile().SetBestMeters(12345);
    RunOutOfTime();
    engine::GameObject* best = Popup().BestMetersFlyer();
    engine::GameObject* yours = Popup().YourMetersFlyer();
    ASSERT_NE(best, nullptr);
    ASSERT_NE(yours, nullptr);
    const auto label = [](const engine::GameObject& flyer) {
        return SharedUI::ChildComponent<UITextField>(flyer, "TextLabel")->text;
    };
    EXPECT_EQ(label(*best), SharedUI::Translate("best_meters") + "  " + SharedUI::FormatTextNumber(12345));
    EXPECT_EQ(label(*yours), SharedUI::Translate("your_meters") + "  " +
                                 SharedUI::FormatTextNumber(Shared().InterfaceDistance()));
    EXPECT_FLOAT_EQ(best->transform().position().x, -1.5f);
    EXPECT_FLOAT_EQ(yours->transform().position().x, 1.5f);
    frames(30);
    EXPECT_GT(SharedUI::Child(*best, "TextLabel")->transform().position().x, -1.5f);  // flown in
    Popup().OnLaunchBestMetersFlyer();
    EXPECT_EQ(Popup().BestMetersFlyer(), best);
    for (int skip = 0; skip < 5 && FrontPopup() == "SaveMePopup"; ++skip) Popup().SkipPopup();
    ASSERT_EQ(ActivePage(), "RewardPage");
    EXPECT_EQ(Popup().BestMetersFlyer(), nullptr);
    EXPECT_EQ(Popup().YourMetersFlyer(), nullptr);
}

// Three skips leave a quarter of the countdown, the fourth empties it, the next ends the run: the
// reward page shows the run, the profile has its coins and its distance as the best; Play leads
// to the garage.
TEST_F(RunEnd, SkippingEndsTheRunOnTheRewardPageWhichCreditsTheRunAndLeadsToTheGarage) {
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
    Press("UIManager/UI/RewardPage/CenterScreenAnchor/RankPanel/TapButton");  // the bar comes in
    frames(30);
    Press("UIManager/UI/RewarBottomBar/BottomRightAnchor/PlayButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore + 37);
    if (StepUntil([] { return FrontPopup() == "DailyBonusPopup"; }, 150))  // the day's calendar, first
        Press("UIManager/UI/DailyBonusPopup/content/CollectButton");
    Press("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 120));
    Gameplay().UpdateRunParameter(RunParameters::HitsCount, 3);
    StartRace();  // and round again, with the run's statistics new
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_EQ(Gameplay().HitsRunCount(), 0);
}

// Buying resumes the run with the offer's seconds and the HUD; the next offer costs diamonds.
TEST_F(RunEnd, BuyingPaysAndResumesAndTheNextSaveMeCostsDiamonds) {
    Profile().SetCoins(5000);
    RunOutOfTime();
    const float coinsBefore = Profile().Coins();
    const int price = Item().Price();
    ASSERT_GE(coinsBefore, static_cast<float>(price));
    ASSERT_TRUE(Item().DoSaveMe(false));
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore - static_cast<float>(price));
    EXPECT_EQ(TextAt("CurrencyBar/CoinsItem/ValueTextField"),
              UIRoot::Instance()->FormatTextNumber(static_cast<int>(coinsBefore) - price));  // the bar at the top
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(Gameplay().Gameplaystarted());
    EXPECT_FLOAT_EQ(Gameplay().GameplayTime(), static_cast<float>(Popup().secondsValues[2] + 1));
    EXPECT_TRUE(UIRoot::Instance()->transform().find("IngamePage")->gameObject().activeSelf());
    EXPECT_FALSE(Gameplay().FirstTimeSaveMeShown());

    frames(60);
    RunOutOfTime();
    EXPECT_EQ(Item().Currency(), CurrencyType::SecondCurrency);
    EXPECT_EQ(Item().Price(), Popup().costs.front());
    EXPECT_TRUE(Shown("SaveMePopup/content/TimeRow/BuyButton/diamondIcon"));
    EXPECT_FALSE(Shown("SaveMePopup/content/TimeRow/BuyButton/coinsIcon"));
    ExpectPriceFitsItsButton("SaveMePopup/content/TimeRow/BuyButton");
}

// Each offer shows its own row with its own picture only, the title, its seconds when it gives
// time, the configured price grouped beside the coin and the skip button's label.
TEST_F(RunEnd, EachOfferShowsItsPictureItsTextsAndItsPrice) {
    struct Case {
        Offer offer;
        const char* row;
        const char* picture;
        bool seconds;
        int price;  // its share of a run's average coins
        const char* priceText;
    };
    const Case cases[] = {{Offer::Time, "TimeRow", "crono", true, 700, "700"},
                          {Offer::HelpingHand, "HelpingHandRow", "hand", false, 300, "300"},
                          {Offer::ThirdBolt, "ThirdBoltRow", "turbo", false, 500, "500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const int gateAhead = c.offer == Offer::HelpingHand ? 20 : 5000;
        Shared().SetMaxCheckpointDistance(static_cast<int>(Gameplay().PlayerKinematics()->Distance()) + gateAhead);
        if (c.offer == Offer::ThirdBolt)
            for (int bolt = 0; bolt < 2; ++bolt)
                engine::send(Gameplay().gameObject(), "OnBonusCollected",
                             BonusBehaviour::BonusData{DurvantObjectsPool::ObjectType::BonusTurbo, 0});
        Gameplay().SetFirstTimeSaveMeShown(true);
        UISaveMeItem::IsFirstTimeInSession = false;  // no free video: the buy button
        RunOutOfTime();
        ASSERT_EQ(Popup().ShownOffer(), c.offer);
        const std::string row = std::string("SaveMePopup/content/") + c.row + "/";
        for (const char* picture : {"hand", "turbo", "crono"})
            EXPECT_EQ(Shown(row + picture), picture == std::string(c.picture)) << picture;
        EXPECT_EQ(TextAt(row + "tfKeepRunning"), "KEEP RUNNING!");
        EXPECT_EQ(Shown(row + "tfSecs"), c.seconds);
        if (c.seconds) {
            std::string seconds = "+";  // "+10''", appended piece by piece: no false string warning in Release
            seconds.append(std::to_string(Popup().secondsValues[2])).append("''");
            EXPECT_EQ(TextAt(row + "tfSecs"), seconds);
        }
        EXPECT_EQ(Popup().coinsValues[static_cast<std::size_t>(c.offer)], c.price);
        EXPECT_EQ(TextAt(row + "BuyButton/TextField"), c.priceText);
        EXPECT_TRUE(Shown(row + "BuyButton/coinsIcon"));
        EXPECT_FALSE(Shown(row + "BuyButton/diamondIcon"));
        ExpectPriceFitsItsButton(row + "BuyButton");
        EXPECT_FALSE(Shown(row + "VideoButton"));
        EXPECT_FALSE(Shown(row + "SkipButton"));
        EXPECT_EQ(TextAt(row + "BackButton/TextField"), "NO THANKS");
        ASSERT_TRUE(Item().DoSaveMe(true));  // on to the next case
        frames(60);
    }
}

// The labels are capitals like the others; the figures count up from 0 and are grouped alike.
TEST_F(RunEnd, TheRewardPageShowsItsFiguresAndLabels) {
    Gameplay().SetCoinsCollected(2659);
    Profile().SetCoins(0);
    RunOutOfTime();
    for (int skip = 0; skip < 5; ++skip) Popup().SkipPopup();
    ASSERT_EQ(ActivePage(), "RewardPage");
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField"), "0");
    frames(60 * 3);
    const UIRewardPage& reward = *engine.find<UIRewardPage>();
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Meters/LabelTextField"), "YOUR METERS");
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Meters/BestLabelTextField"), "BEST");
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/LabelTextField"), "COINS");
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField"), "2,659");
    const std::string distance = UIRoot::Instance()->FormatTextNumber(reward.RunDistance());
    EXPECT_TRUE(StepUntil([&] { return TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Meters/ValueTextField") == distance; },
                          60 * 5));  // counted up to the experience, then on to the distance
    EXPECT_FLOAT_EQ(Profile().Coins(), 2659);  // credited once
}

// Too few coins: the shop opens on the coins tab over the hidden offer, whose countdown stands
// still; closing the shop shows the offer again with a full countdown.
TEST_F(RunEnd, AnOfferThePlayerCannotAffordOpensTheShopAndComesBackWithAFullCountdown) {
    RunOutOfTime();
    Profile().SetCoins(static_cast<float>(Item().Price() - 1));
    frames(60);
    EXPECT_FALSE(Item().DoSaveMe(false));
    EXPECT_FLOAT_EQ(Profile().Coins(), static_cast<float>(Item().Price() - 1));
    EXPECT_EQ(FrontPopup(), "CurrencyPopup");
    EXPECT_EQ(engine.find<UICurrencyPopup>()->Tab(), UICurrencyPopup::ShopPopupTypes::Money);
    const float left = Popup().TimeRemaining();
    frames(60 * 10);
    EXPECT_FLOAT_EQ(Popup().TimeRemaining(), left);
    EXPECT_FALSE(Gameplay().Gameplaystarted());
    UIManager::Instance()->PopPopup();
    EXPECT_EQ(FrontPopup(), "SaveMePopup");
    EXPECT_FLOAT_EQ(Popup().TimeRemaining(), Popup().duration);
}

}  // namespace

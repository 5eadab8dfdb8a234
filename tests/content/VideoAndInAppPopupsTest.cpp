#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EconomyPopupsWorld.h"
#include "LogCapture.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantBooster.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/popups/UIFBFeedbackPopup.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/popups/UIInAppFeedbackPopup.h"
#include "game/ui/popups/UIInAppPopup.h"
#include "game/ui/popups/UIVideoFeedbackPopup.h"
#include "platform/services/LocalAdService.h"
#include "ui/framework/UIFlyer.h"

namespace {

using content_testing::State;

// The booted game on its start page with local ads that load at once.
class VideoAndInAppPopups : public content_testing::EconomyPopups {
protected:
    void SetUp() override {
        auto local = std::make_unique<engine::services::LocalAdService>(0);
        ads = local.get();
        engine::services::installAdService(std::move(local));
        EconomyPopups::SetUp();
    }
    void TearDown() override {
        EconomyPopups::TearDown();
        engine::services::installAdService(nullptr);
    }
    void Push(std::string_view name) {
        UI().PushPopup(name, true);
        frames(2);
        ASSERT_EQ(FrontPopup(), name);
    }
    void BackKey() {
        engine::send(UI().FrontPopup()->gameObject(), "OnBackButtonAction");
        frames(1);
    }
    // The local ad service loads on the platform's clock: wait in real time.
    template <class Condition>
    bool WithinSeconds(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    bool VideoLoaded() {
        return WithinSeconds([] { return engine::services::adService().isRewardedVideoLoaded(); });
    }
    bool InterstitialLoaded() {
        return WithinSeconds([] { return engine::services::adService().isInterstitialLoaded(); });
    }
    // The fuel refill popup's way to the fuel tab of the shop.
    void RefillThenShop() {
        DurvantUITransitionManager::Instance()->OpenPopup("FuelRefillPopup");
        ASSERT_TRUE(Settled());
        Press("UIManager/UI/FuelRefillPopup/content/ShopButton");
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 240));
    }
    void ShowLoading() {
        UIRoot::Instance()->ShowLoadingPopup();
        frames(2);
        ASSERT_EQ(FrontPopup(), "LoadingPopup");
    }
    void CloseEveryPopup() {
        if (ads->isShowingAd()) ads->closeShownAd();
        frames(2);
        while (UI().PopPopup()) {
        }
        ASSERT_TRUE(Settled());
    }

    engine::services::LocalAdService* ads = nullptr;
};

// The refill popup's way to the shop and the loading popup each ask for an interstitial, which
// shows where the policy allows one: not in the first sessions (the configured policy skips two),
// then whenever the policy is met.
TEST_F(VideoAndInAppPopups, TheRefillPopupsWayToTheShopAndTheLoadingPopupShowAnInterstitial) {
    ads->setHoldShownAds(true);
    ASSERT_TRUE(InterstitialLoaded());
    RefillThenShop();
    EXPECT_FALSE(ads->isShowingAd());
    CloseEveryPopup();
    ShowLoading();
    EXPECT_FALSE(ads->isShowingAd());
    CloseEveryPopup();

    DurvantInterstitialsManager::Instance()->SetConfigParameters(true, 0, 5, 5);
    ASSERT_TRUE(InterstitialLoaded());
    RefillThenShop();
    EXPECT_TRUE(ads->isShowingAd());
    CloseEveryPopup();
    ASSERT_TRUE(InterstitialLoaded());
    ShowLoading();
    EXPECT_TRUE(ads->isShowingAd());
    CloseEveryPopup();
    ads->setHoldShownAds(false);
}

// The start page asks for one each time it shows, as far as the policy allows (three a session).
TEST_F(VideoAndInAppPopups, TheStartPageShowsAnInterstitialEachTimeItShowsUpToTheSessionsCap) {
    ads->setHoldShownAds(true);
    DurvantInterstitialsManager& policy = *DurvantInterstitialsManager::Instance();
    policy.SetConfigParameters(true, 0, 3, 6);
    std::vector<bool> shown;
    for (int visit = 0; visit < 4; ++visit) {
        UI().GoToPage("GaragePage");
        frames(2);
        ASSERT_TRUE(InterstitialLoaded());
        UI().GoToPage("StartPage");
        frames(2);
        shown.push_back(ads->isShowingAd());
        if (ads->isShowingAd()) ads->closeShownAd();
        frames(2);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
    ads->setHoldShownAds(false);
}

// The offer shows the configured coins per video; watching closes it and pays those coins once.
TEST_F(VideoAndInAppPopups, TheVideoOfferShowsAndPaysTheConfiguredCoinsOnce) {
    const DurvantCoinsService& coins = *DurvantCoinsService::Instance();
    ASSERT_GT(coins.FreeCoinsReward(), 0);
    ASSERT_TRUE(VideoLoaded());
    Push("VideoFeedbackPopup");
    const engine::GameObject& popup = UI().FrontPopup()->gameObject();
    EXPECT_EQ(Text(popup, "content/tfCoinsAmount"), std::to_string(coins.FreeCoinsReward()));
    EXPECT_EQ(Text(popup, "content/WatchButton/TextField"), SharedUI::Translate("popup_free_coins_watch_now"));
    EXPECT_EQ(Text(popup, "content/CancelButton/TextField"), SharedUI::Translate("popup_free_coins_later"));
    EXPECT_FALSE(Shown(popup, "content/OkButton"));
    const float before = Profile().Coins();
    Press("UIManager/UI/VideoFeedbackPopup/content/WatchButton");
    ASSERT_TRUE(StepUntil([&] { return Profile().Coins() != before; }, 120));
    EXPECT_FALSE(UI().IsPopupInStack("VideoFeedbackPopup"));
    frames(30);
    EXPECT_FLOAT_EQ(Profile().Coins(), before + static_cast<float>(coins.FreeCoinsReward()));
}

// The start page's free-coins button plays a rewarded video that pays the configured coins once.
TEST_F(VideoAndInAppPopups, TheStartPagesFreeCoinsButtonPaysTheVideosCoinsOnce) {
    const DurvantCoinsService& coins = *DurvantCoinsService::Instance();
    ASSERT_TRUE(VideoLoaded());
    ASSERT_EQ(UI().ActivePageName(), "StartPage");
    const float before = Profile().Coins();
    Press("UIManager/UI/StartPage/AnchorBottomLeft/btFreeCoins");
    ASSERT_TRUE(StepUntil([&] { return Profile().Coins() != before; }, 120));
    frames(30);
    EXPECT_FLOAT_EQ(Profile().Coins(), before + static_cast<float>(coins.FreeCoinsReward()));
}

// The back key presses "later" while it shows; with the single OK (which does nothing) it stays;
// with neither button shown it still closes the popup.
TEST_F(VideoAndInAppPopups, TheVideoOffersBackKeyPressesLaterOrOkOrClosesItAnyway) {
    Push("VideoFeedbackPopup");
    BackKey();
    EXPECT_FALSE(UI().IsPopupInStack("VideoFeedbackPopup"));

    Push("VideoFeedbackPopup");
    auto& popup = Popup<UIVideoFeedbackPopup>("VideoFeedbackPopup");
    popup.SetupPopup(1, "Title", "Text");
    EXPECT_TRUE(popup.okButton->gameObject().activeSelf());
    EXPECT_FALSE(popup.cancelButton->gameObject().activeSelf());
    EXPECT_FALSE(popup.watchButton->gameObject().activeSelf());
    EXPECT_EQ(Text(popup.gameObject(), "content/tfTitle"), "Title");
    BackKey();
    EXPECT_EQ(FrontPopup(), "VideoFeedbackPopup");

    popup.okButton->gameObject().setActive(false);
    BackKey();
    EXPECT_FALSE(UI().IsPopupInStack("VideoFeedbackPopup"));
    popup.SetupPopup(2, "", "");
}

// The purchase icon turns with the game clock; OK stays hidden until asked for, and the back key
// closes the popup only while OK shows.
TEST_F(VideoAndInAppPopups, ThePurchaseFeedbackShowsOkOnlyWhenAskedFor) {
    Push("InAppFeedbackPopup");
    auto& popup = Popup<UIInAppFeedbackPopup>("InAppFeedbackPopup");
    const engine::GameObject& object = popup.gameObject();
    EXPECT_EQ(Text(object, "OkButton/TextField"), SharedUI::Translate("ok"));
    popup.SetText("Buying...");
    EXPECT_EQ(Text(object, "popupTextField"), "Buying...");
    frames(30);
    EXPECT_FALSE(Shown(object, "OkButton"));
    EXPECT_GT(popup.Rotation(), 0);
    BackKey();
    EXPECT_EQ(FrontPopup(), "InAppFeedbackPopup");

    Master().Pause();
    const float rotation = popup.Rotation();
    frames(10);
    EXPECT_FLOAT_EQ(popup.Rotation(), rotation);
    Master().Resume();
    popup.HidePurchaseIcon();
    popup.ShowOkButton();
    frames(2);
    EXPECT_TRUE(Shown(object, "OkButton"));
    EXPECT_FALSE(Shown(object, "icon_purchase"));
    popup.HideOkButton();
    frames(2);
    EXPECT_FALSE(Shown(object, "OkButton"));
    popup.ShowOkButton();
    frames(2);
    BackKey();
    EXPECT_FALSE(UI().IsPopupInStack("InAppFeedbackPopup"));
}

// Eight items in two rows of four across the screen, item i showing booster i with its price and
// quantity; a second opening adds none.
TEST_F(VideoAndInAppPopups, TheBoosterGridHoldsTwoRowsOfFourOnce) {
    DurvantBooster& boosters = DurvantBooster::Instance();
    boosters.GetBoosterById(BoosterType::Shield)->equipped = true;
    Push("InAppPopup");
    auto& popup = Popup<UIInAppPopup>("InAppPopup");
    const auto items = popup.gameObject().getComponentsInChildren<UIShopItem>(false);
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const UIShopItem& item = *items[i];
        ASSERT_NE(item.boosterRef, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(item.boosterRef->type), i);
        EXPECT_EQ(item.boosterRef->shopItem.get(), &item);
        const engine::GameObject& object = item.gameObject();
        EXPECT_EQ(Text(object, "Price/PriceTextField"),
                  SharedUI::FormatTextNumber(static_cast<int>(item.boosterRef->priceData.Price())));
        const bool coins = item.boosterRef->priceData.Currency() == CurrencyType::FirstCurrency;
        EXPECT_EQ(Shown(object, "Price/Currency/coin"), coins);
        EXPECT_EQ(Shown(object, "Price/Currency/diamond"), !coins);
        EXPECT_EQ(Shown(object, "Background_active"), i == 1);
        EXPECT_EQ(Shown(object, "Badge"), i < 6);
        const engine::Vec3 at = object.transform().position();
        EXPECT_NEAR(at.y, i < 4 ? 0.14f + 0.425f : 0.14f - 0.425f, 1e-4f);  // pitch 0.45 + 0.4
        if (i % 4) {
            EXPECT_NEAR(at.x - items[i - 1]->transform().position().x, 0.5f + (3 - 4 * 0.5f - 1) / 5, 1e-4f);
        }
    }
    EXPECT_NEAR(items[0]->transform().position().x, -1.5f * 0.5f, 1e-4f);
    UI().PopPopup();
    frames(2);
    Push("InAppPopup");
    EXPECT_EQ(popup.gameObject().getComponentsInChildren<UIShopItem>(false).size(), 8u);
    boosters.GetBoosterById(BoosterType::Shield)->equipped = false;
}

// Six items make one row of four: the row count is the whole quotient.
TEST_F(VideoAndInAppPopups, SixBoostersMakeOneRowOfFour) {
    auto& popup = Popup<UIInAppPopup>("InAppPopup");
    popup.numItems = 6;
    Push("InAppPopup");
    const auto items = popup.gameObject().getComponentsInChildren<UIShopItem>(false);
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(items[i]->boosterRef->type), i);
}

// Play starts the run on the in-run page with the ready flyer and spends the equipped boosters.
TEST_F(VideoAndInAppPopups, TheBoosterGridsPlayStartsTheRunWithTheEquippedBoosters) {
    DurvantBooster& boosters = DurvantBooster::Instance();
    boosters.GetBoosterById(BoosterType::DoubleCoins)->equipped = true;
    Push("InAppPopup");
    Press("UIManager/UI/InAppPopup/content/PlayButton");
    EXPECT_FALSE(UI().IsPopupInStack("InAppPopup"));
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_EQ(DurvantGameplay::Instance()->GameState(), GameplayStates::Racing);
    EXPECT_FALSE(boosters.IsBoosterEquipped(BoosterType::DoubleCoins));
    const UIFlyer* flyer = engine.find<UIFlyer>();  // the only one flying
    ASSERT_NE(flyer, nullptr);
    const auto* text = flyer->gameObject().getComponentInChildren<UITextField>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, SharedUI::Translate("item_ready"));
}

// The platform chooser only logs (no platform services here) and closes.
TEST_F(VideoAndInAppPopups, TheGameCentreChooserCloses) {
    Push("GameCenterPopup");
    Press("UIManager/UI/GameCenterPopup/content/LeaderboardButton");
    Press("UIManager/UI/GameCenterPopup/content/AchievementsButton");
    EXPECT_EQ(FrontPopup(), "GameCenterPopup");
    Press("UIManager/UI/GameCenterPopup/content/CloseButton");
    EXPECT_FALSE(UI().IsPopupInStack("GameCenterPopup"));
}

class GiftPopups : public VideoAndInAppPopups {
protected:
    static DurvantNotificationManager& Notifications() { return *DurvantNotificationManager::Instance(); }
    static UIFBGiftPopup& Gift() { return Popup<UIFBGiftPopup>("FBGiftReceivedPopup"); }
    static UIButton& Home() { return *UIRoot::Instance()->HomeButton(); }
    void OpenGift(const std::string& name, bool sendBack) {
        Notifications().OpenGiftReceivedPopup("friend-7", name, {}, sendBack);
        ASSERT_EQ(FrontPopup(), "FBGiftReceivedPopup");
        ASSERT_TRUE(Settled());
    }
};

// A friend's name of 21 characters stays whole; one of 22 is cut to 20 and "...".
TEST_F(GiftPopups, TheSendersNameIsCutPastTwentyOneCharacters) {
    std::string text1 = " ";
    text1 += SharedUI::Translate("notification_popup_text1");
    for (const auto& [name, shown] : {std::pair<std::string, std::string>{std::string(21, 'a'), std::string(21, 'a')},
                                      {std::string(22, 'b'), std::string(20, 'b') + "..."}}) {
        SCOPED_TRACE(name);
        OpenGift(name, false);
        EXPECT_EQ(Text(Gift().gameObject(), "content/tfYellowText"), shown + text1);
        UI().PopPopup();
        frames(2);
    }
}

// Accepting takes one unit however often it is pressed, sends fuel back to a friend not gifted
// yet (here with no back end: the send fails), closes the popup and gives the home button back.
TEST_F(GiftPopups, AcceptingTakesOneUnitSendsFuelBackAndClosesOnce) {
    testing_support::LogCapture log;
    auto sendsTried = [&] {
        int tries = 0;
        for (const auto& line : log.lines()) tries += line.text.find("a mailbox message could not be sent") != std::string::npos;
        return tries;
    };
    Fuel().SetFuel(2);
    OpenGift("Friend", true);
    EXPECT_EQ(Home().State(), State::Disabled);
    const engine::GameObject& popup = Gift().gameObject();
    EXPECT_EQ(Text(popup, "content/tfTitle"), SharedUI::Translate("notification_popup_title"));
    EXPECT_EQ(Text(popup, "content/tfWhiteText"), SharedUI::Translate("notification_popup_text2"));
    EXPECT_EQ(Text(popup, "content/AcceptButton/TextField"), SharedUI::Translate("notification_popup_button"));
    EXPECT_TRUE(Shown(popup, "content/icon"));
    DoubleTapButton("UIManager/UI/FBGiftReceivedPopup/content/AcceptButton");
    EXPECT_EQ(Fuel().Fuel(), 3);
    EXPECT_EQ(sendsTried(), 1);
    EXPECT_FALSE(Notifications().GiftAlreadyDone("friend-7"));  // a failed gift is not counted
    EXPECT_TRUE(StepUntil([&] { return !UI().IsPopupInStack("FBGiftReceivedPopup"); }, 120));
    EXPECT_EQ(Home().State(), State::Normal);

    OpenGift("Friend", false);
    EXPECT_EQ(Text(Gift().gameObject(), "content/tfWhiteText"), "");
    EXPECT_EQ(Text(Gift().gameObject(), "content/AcceptButton/TextField"),
              SharedUI::Translate("notification_popup_button_accept"));
    Press("UIManager/UI/FBGiftReceivedPopup/content/AcceptButton");
    EXPECT_EQ(Fuel().Fuel(), 4);
    EXPECT_EQ(sendsTried(), 1);
}

// On the start page the dark background fades to half; elsewhere over the full range.
TEST_F(GiftPopups, OnTheStartPageTheBackgroundFadesToHalf) {
    auto& fades = *Gift().blackAlphaBG;
    OpenGift("Friend", false);
    ASSERT_EQ(ActivePage(), "StartPage");
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(fades.animations[i].endPoint, 0.5f);
        EXPECT_EQ(fades.animations[i].coordinateToMove, "alpha");
    }
    UI().PopPopup();
    frames(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(fades.animations[i].endPoint, 1);
        EXPECT_EQ(fades.animations[i].coordinateToMove, "");
    }
    UI().GoToPage("GaragePage");
    frames(5);
    OpenGift("Friend", false);
    EXPECT_FLOAT_EQ(fades.animations[0].endPoint, 1);
}

// The thank-you popup closes once however often collect is pressed, the back key included: the
// popup below it stays.
TEST_F(GiftPopups, TheThankYouPopupClosesOnce) {
    DurvantUITransitionManager::Instance()->OpenPopup("MsgPopup");
    ASSERT_TRUE(Settled());
    DurvantUITransitionManager::Instance()->OpenPopup("FBFeedbackPopup");
    ASSERT_TRUE(Settled());
    const engine::GameObject& popup = UI().FrontPopup()->gameObject();
    EXPECT_EQ(Text(popup, "content/tfThanks"), SharedUI::Translate("invite_5_thanks"));
    EXPECT_EQ(Text(popup, "content/CollectButton/TextField"), SharedUI::Translate("ok"));
    const std::optional<engine::Vec2> collect = ReachablePoint("UIManager/UI/FBFeedbackPopup/content/CollectButton");
    ASSERT_TRUE(collect);
    BackKey();
    Tap(*collect);
    EXPECT_TRUE(Popup<UIFBFeedbackPopup>("FBFeedbackPopup").Pressed());
    EXPECT_TRUE(StepUntil([&] { return !UI().IsPopupInStack("FBFeedbackPopup"); }, 120));
    frames(60);
    EXPECT_EQ(FrontPopup(), "MsgPopup");
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "BootedGame.h"
#include "EditedConfiguration.h"
#include "LogCapture.h"
#include "core/native/ObjCDispatcher.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/GameDataManager.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/TimedOfferwall.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/pages/UITierItem.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UIRankFeedbackPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/widgets/UIPageIndicators.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/services/LocalNativeBridge.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using State = UIButton::StateType;

// The booted game on the start page of a new profile, its entry played.
class StartPage : public content_testing::BootedGame {
protected:
    void SetUp() override {
        Boot();
        frames(2);
        page = UIStartPage::Instance();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Tiers().size(), 4u);
        // The social network's start-up shows its loading popup for a moment.
        ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 600));
    }
    void TearDown() override {
        SetDeviceClock({});
        engine::setAssetFolder({});
        BootedGame::TearDown();
    }
    UITierItem& Card(int id) const { return *page->Tiers()[static_cast<std::size_t>(id)]; }
    static void Release(UIButton* button) {
        ASSERT_NE(button, nullptr);
        button->onReleaseEvent.Invoke(button);
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static bool Shown(const UIButton* button) { return button && button->gameObject().activeInHierarchy(); }
    engine::GameObject& Child(std::string_view path) const {
        engine::Transform* found = page->transform().find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    static engine::GameObject& SharedChild(engine::GameObject& from, std::string_view path) {
        engine::Transform* found = from.transform().find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    static std::string Text(const engine::GameObject& object) {
        const auto* field = object.getComponent<UITextField>();
        return field ? field->text : std::string();
    }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }
    static Environments Environment() {
        return engine::findWithTag("GameplayManagers")->getComponent<DurvantEnvironment>()->currentEnvironment;
    }
    // A returning player: the first run is behind.
    void ReturningPlayer() {
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        Profile().SaveFirstTimePlayed();
    }
    // Steps until the page is shown, and tells whether the other page showed on the way.
    bool StepUntilPage(std::string_view wanted, std::string_view never, int limit = 600) {
        bool other = false;
        for (int i = 0; i < limit && ActivePage() != wanted; ++i) {
            frames(1);
            other = other || ActivePage() == never;
        }
        EXPECT_EQ(ActivePage(), wanted);
        return other;
    }
    UIButton& LevelUpButton() const { return *Child("AnchorBottomLeft/btLevelUp").getComponent<UIButton>(); }
    TimedOfferwall& LevelUpCountdown() const { return *Child("AnchorBottomLeft/btLevelUp").getComponent<TimedOfferwall>(); }
    static UtcDateTime& LevelUpStart() { return GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime; }

    UIStartPage* page = nullptr;
};

TEST_F(StartPage, OpensWithItsEntryTheEuropeCardInViewAndTheLocksOfTheProfile) {
    frames(120);  // the entry's animations
    EXPECT_FALSE(UIManager::Instance()->disableInputs);
    EXPECT_FALSE(Shown(engine.findObject("UIManager/UI/RewarBottomBar")));  // its buttons take no taps
    EXPECT_EQ(Text(Child("AnchorBottomLeft/btFreeCoins/tfOptionsLabel")), "FREE COINS");
    EXPECT_EQ(Text(Child("AnchorBottomLeft/btSpinWheel/tfOptionsLabel")), "SPIN");

    UIScroller& scroller = *page->tierScroller;
    UIPageIndicators& dots = *page->scrollerDots;
    EXPECT_EQ(scroller.SnapX(), 3);
    EXPECT_EQ(dots.SelectedId(), 0);
    EXPECT_NEAR(Card(0).transform().position().x, scroller.transform().position().x, 0.01f);  // Europe in view
    for (int snap : {0, 2, 1}) {
        scroller.SetOffset({scroller.SnapSpace().x * static_cast<float>(snap), 0});
        EXPECT_EQ(dots.SelectedId(), 3 - snap) << snap;
    }

    UITierItem& europe = Card(0);
    EXPECT_EQ(europe.tfTitle->text, "EUROPE");
    EXPECT_TRUE(Shown(europe.btPlay.get()) && Shown(europe.btClickArea.get()));
    EXPECT_FALSE(europe.LockedArea->activeSelf() || europe.LockAnimationBump->activeSelf());
    UITierItem& asia = Card(1);
    EXPECT_EQ(asia.tfTitle->text, "ASIA");
    EXPECT_FALSE(asia.btPlay->gameObject().activeSelf() || asia.btClickArea->gameObject().activeSelf());
    EXPECT_TRUE(asia.LockedArea->activeSelf() && asia.LockAnimationBump->activeSelf());
    EXPECT_EQ(asia.tfLockedBuyFor->text, "Buy for 50 diamonds or unlock at level 5 to unlock");
    EXPECT_EQ(asia.tfLockedLevel->text, "5");
    // Priced in coins: neither icon shows; both stand 0.1 a character plus 0.4 after the price.
    engine::GameObject& buy = asia.BuyButton->gameObject();
    EXPECT_FALSE(SharedChild(buy, "coin").activeSelf() || SharedChild(buy, "diamond").activeSelf());
    const float priceX = SharedChild(buy, "tfTextfield").transform().localPosition().x;
    EXPECT_NEAR(SharedChild(buy, "coin").transform().localPosition().x, priceX + 2 * 0.1f + 0.4f, 1e-4f);  // "50"
}

struct FirstPlay {
    int card;
    bool locationChanged;
};

class StartPageFirstPlay : public StartPage, public testing::WithParamInterface<FirstPlay> {};

// A new profile's first Play, from any card, is Europe's tutorial run: no garage, no fuel spent,
// and the profile's first-time flag goes once the level has loaded.
TEST_P(StartPageFirstPlay, StartsEuropesTutorialRunWithoutTheGarageOrFuel) {
    const int fuel = DurvantFuelManager::Instance()->Fuel();
    ASSERT_TRUE(Profile().FirstTimePlaying());
    Release(Card(GetParam().card).btPlay.get());
    EXPECT_EQ(DurvantTutorialManager::Instance()->LocationAndCarChanged(), GetParam().locationChanged);
    EXPECT_TRUE(Profile().FirstTimePlaying());
    EXPECT_FALSE(StepUntilPage("IngamePage", "GaragePage"));
    EXPECT_EQ(Environment(), Environments::Europe);
    EXPECT_TRUE(DurvantTutorialManager::Instance()->TutorialActive());
    EXPECT_FALSE(Profile().FirstTimePlaying());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(UIStartPage::kFirstTimePlayKey, 1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(UIStartPage::kFirstTimeGameStartKey, 1), 0);
    EXPECT_EQ(DurvantGameplay::Instance()->GameState(), GameplayStates::Racing);
    frames(60);
    EXPECT_EQ(DurvantFuelManager::Instance()->Fuel(), fuel);
}

INSTANTIATE_TEST_SUITE_P(Cards, StartPageFirstPlay, testing::Values(FirstPlay{0, false}, FirstPlay{1, true}),
                         [](const auto& info) { return info.param.card == 0 ? "Europe" : "Asia"; });

// Later Plays go to the garage: a card's with its location, the plain play keeps the current one.
TEST_F(StartPage, ALaterPlayGoesToTheGarageForTheCardsLocation) {
    ReturningPlayer();
    Profile().UnlockParkingLot(1);
    page->UpdateTierScroller();
    Release(Card(1).btPlay.get());
    EXPECT_FALSE(StepUntilPage("GaragePage", "IngamePage"));
    EXPECT_EQ(Environment(), Environments::Asia);
    EXPECT_FALSE(DurvantGameplay::Instance()->Gameplaystarted());
}

// The news board's counts reach the (hidden) news button: unread news on its badge, no news at
// all disables it.
TEST_F(StartPage, TheNewsButtonFollowsTheBoardsCounts) {
    auto bridge = std::make_unique<engine::services::LocalNativeBridge>();
    int unread = 4, total = 9;
    bridge->setHandler("com.tavrix.QXUtilsBindings", "getUnreadMessages",
                       [&](const auto&) { return engine::services::NativeCallResult{unread, ""}; });
    bridge->setHandler("com.tavrix.QXUtilsBindings", "getTotalMessages",
                       [&](const auto&) { return engine::services::NativeCallResult{total, ""}; });
    engine::services::installNativeBridge(std::move(bridge));
    const UIButton& news = *page->NewsItem->getComponent<UIButton>();
    engine::GameObject& badge = Child("AnchorBottomRight/News/Notification");
    ObjCDispatcher::Instance().dispatch("QXUtilsNewMessages");
    EXPECT_EQ(news.State(), State::Normal);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(Text(Child("AnchorBottomRight/News/Notification/tfNotification")), "4");
    unread = 0;
    ObjCDispatcher::Instance().dispatch("QXUtilsNewMessages");
    EXPECT_EQ(news.State(), State::Normal);
    EXPECT_FALSE(badge.activeSelf());
    total = 0;
    ObjCDispatcher::Instance().dispatch("QXUtilsAvailabilityChanged");
    EXPECT_EQ(news.State(), State::Disabled);
    EXPECT_FALSE(page->NewsItem->activeSelf());
    engine::services::installNativeBridge(nullptr);
}

// The more-games button opens the publisher's page in the application store.
TEST_F(StartPage, TheMoreGamesButtonOpensThePublishersStorePage) {
    EXPECT_EQ(Text(Child("AnchorBottomRight/btMoreGames/tfOptionsLabel")), "MORE GAMES");
    auto bridge = std::make_unique<engine::services::LocalNativeBridge>();
    std::vector<std::string> opened;
    bridge->setHandler("com.tavrix.Utils", "openURL", [&](const std::vector<engine::services::NativeValue>& arguments) {
        if (!arguments.empty())
            if (const auto* address = std::get_if<std::string>(&arguments.front())) opened.push_back(*address);
        return engine::services::NativeCallResult{};
    });
    engine::services::installNativeBridge(std::move(bridge));
    EXPECT_FALSE(Child("AnchorBottomRight/MoreGamesNotice").activeInHierarchy());
    Release(Child("AnchorBottomRight/btMoreGames").getComponent<UIButton>());
    EXPECT_EQ(opened, std::vector<std::string>{page->moreGamesAddress});
    // The player sees that something happened: a line for a moment.
    EXPECT_TRUE(Child("AnchorBottomRight/MoreGamesNotice").activeInHierarchy());
    EXPECT_EQ(Text(Child("AnchorBottomRight/MoreGamesNotice/tfNotice")), "The store page opened");
    frames(4, 1.0);
    EXPECT_FALSE(Child("AnchorBottomRight/MoreGamesNotice").activeInHierarchy());
    engine::services::installNativeBridge(nullptr);
}

// Behind the start page nothing of the player's car is drawn, its shadow neither.
TEST_F(StartPage, HidesThePlayersCar) {
    frames(30);
    const engine::GameObject* car = engine::findWithTag("Player");
    ASSERT_NE(car, nullptr);
    for (const auto* part : car->getComponentsInChildren<engine::render::MeshRenderer>(true))
        EXPECT_FALSE(part->isActiveAndEnabled()) << part->gameObject().name();
}

TEST_F(StartPage, ThePlainPlayGoesToTheGarageKeepingTheLocation) {
    ReturningPlayer();
    engine::findWithTag("GameplayManagers")->getComponent<DurvantEnvironment>()->currentEnvironment = Environments::NY;
    frames(120);
    engine::send(page->gameObject(), "OnSpacePressed");
    EXPECT_FALSE(StepUntilPage("GaragePage", "IngamePage"));
    EXPECT_EQ(Environment(), Environments::NY);
}

// A card is bought with diamonds, exactly the price being enough; a short purse opens the shop.
TEST_F(StartPage, BuyingALocationUnlocksItAfterItsAnimationForItsPrice) {
    Profile().SetDiamonds(49);
    Release(Card(1).BuyButton.get());
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 120));
    EXPECT_EQ(UIManager::Instance()->FrontPopup()->getComponent<UICurrencyPopup>()->Tab(), UICurrencyPopup::ShopPopupTypes::Diamonds);
    EXPECT_EQ(Profile().Diamonds(), 49);
    EXPECT_TRUE(Profile().IsParkingLotLocked(1));

    UIManager::Instance()->PopPopup();
    frames(30);
    Profile().SetDiamonds(50);
    Release(Card(1).BuyButton.get());
    EXPECT_FALSE(Card(1).BuyButton->gameObject().activeSelf());
    frames(60);
    EXPECT_TRUE(Profile().IsParkingLotLocked(1));  // the unlock animation still plays
    frames(60);
    EXPECT_FALSE(Profile().IsParkingLotLocked(1));
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_TRUE(Card(1).btPlay->gameObject().activeSelf());
    EXPECT_FALSE(Card(1).LockedArea->activeSelf());
    EXPECT_EQ(Text(*engine.findObject("UIManager/UI/CurrencyBar/DiamondsItem/ValueTextField")), "0");
}

// The built-in documents with the locations' buy-before-level prices of 0, 0, -5 and 12.9.
class StartPageWithPrices : public StartPage {
protected:
    void SetUp() override {
        ASSERT_TRUE(prices.Install("buy_for=\"0,50,100,150\"", "buy_for=\"0,0,-5,12.9\""));
        StartPage::SetUp();
    }
    content_testing::EditedConfiguration prices;
};

// A price of 0 or less would give the location away or pay the player: the card stays locked and
// offers no purchase. A price's fraction is dropped.
TEST_F(StartPageWithPrices, ALocationWithoutAPriceAboveZeroStaysLockedAndAFractionIsDropped) {
    Profile().SetDiamonds(100);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Card(id).BuyButton->transform().parent()->gameObject().activeSelf());
        testing_support::LogCapture log;
        Release(Card(id).BuyButton.get());
        frames(120);
        EXPECT_TRUE(log.contains("it stays locked"));
        EXPECT_TRUE(Profile().IsParkingLotLocked(id));
        EXPECT_EQ(Profile().Diamonds(), 100);
    }
    Release(Card(3).BuyButton.get());
    frames(120);
    EXPECT_FALSE(Profile().IsParkingLotLocked(3));
    EXPECT_EQ(Profile().Diamonds(), 88);
}

// The first level-up is free, each later one costs 15 diamonds; each gives one level, once, and
// then waits its two minutes.
TEST_F(StartPage, TheFreeLevelUpGivesOneLevelOnceAndWaitsItsMinutes) {
    frames(120);
    ASSERT_EQ(LevelUpButton().State(), State::Normal);  // never used: ready at once
    Profile().SetDiamonds(0);
    const int level = Profile().Level();
    Release(&LevelUpButton());
    EXPECT_EQ(Profile().Level(), level + 1);
    EXPECT_EQ(Profile().Experience(), 0);
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_EQ(LevelUpButton().State(), State::Disabled);
    EXPECT_TRUE(Child("AnchorBottomLeft/btLevelUp/Countdown").activeSelf());
    EXPECT_TRUE(Child("AnchorBottomLeft/btLevelUp/DiamondsPrice").activeSelf());  // the next one is paid
    EXPECT_LT(std::chrono::abs(LevelUpStart() - DeviceUtcNow()), std::chrono::seconds(5));
    frames(2, 1.0);
    EXPECT_EQ(Text(Child("AnchorBottomLeft/btLevelUp/Countdown/tfCountdown")).substr(0, 6), "0:01:5");
    // The label, the time left and the next use's price stand on the button's face.
    const auto& face = *LevelUpButton().gameObject().getComponent<engine::HitBox2D>();
    const engine::Vec3 low = LevelUpButton().transform().transformPoint({face.offset().x - face.size().x / 2, face.offset().y - face.size().y / 2, 0});
    const engine::Vec3 high = LevelUpButton().transform().transformPoint({face.offset().x + face.size().x / 2, face.offset().y + face.size().y / 2, 0});
    for (const char* text : {"tfOptionsLabel", "Countdown/tfCountdown", "DiamondsPrice/tfPrice"}) {
        const engine::Aabb bounds = Child(std::string("AnchorBottomLeft/btLevelUp/") + text).getComponent<UITextField>()->TextMesh()->worldBounds();
        EXPECT_TRUE(bounds.min.x >= low.x && bounds.max.x <= high.x && bounds.min.y >= low.y && bounds.max.y <= high.y)
            << text << " [" << bounds.min.x << ", " << bounds.min.y << "; " << bounds.max.x << ", " << bounds.max.y << "] on ["
            << low.x << ", " << low.y << "; " << high.x << ", " << high.y << "]";
    }
    Release(&LevelUpButton());  // during the countdown: nothing
    EXPECT_EQ(Profile().Level(), level + 1);

    // Two minutes and more since the use, the game closed meanwhile: ready as soon as it shows.
    LevelUpStart() -= std::chrono::minutes(3);
    LevelUpButton().gameObject().setActive(false);
    LevelUpButton().gameObject().setActive(true);
    EXPECT_EQ(LevelUpButton().State(), State::Normal);
    Profile().SetDiamonds(14);
    Release(&LevelUpButton());
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 120));
    EXPECT_EQ(UIManager::Instance()->FrontPopup()->getComponent<UICurrencyPopup>()->Tab(), UICurrencyPopup::ShopPopupTypes::Diamonds);
    EXPECT_EQ(Profile().Diamonds(), 14);
    EXPECT_EQ(Profile().Level(), level + 1);
    EXPECT_EQ(LevelUpButton().State(), State::Normal);

    UIManager::Instance()->PopPopup();
    frames(30);
    Profile().SetDiamonds(15);
    Release(&LevelUpButton());
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_EQ(Profile().Level(), level + 2);
}

// The level it gives shows in the rank popup with what that level pays, and fireworks.
TEST_F(StartPage, TheFreeLevelUpsPopupShowsTheLevelAndItsReward) {
    frames(120);
    const int level = Profile().Level();
    TapButton("UIManager/UI/StartPage/AnchorBottomLeft/btLevelUp");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "RankFeedbackPopup"; }, 120));
    EXPECT_TRUE(DurvantFireworks::Instance()->IsFiring() || DurvantFireworks::Instance()->BurstsWaiting() > 0);
    frames(30);
    engine::GameObject& popup = UIManager::Instance()->FrontPopup()->gameObject();
    EXPECT_EQ(Text(SharedChild(popup, "content/tfGreat")), SharedUI::Translate("level") + " " + std::to_string(level + 1));
    const auto* bonus = DurvantConsumableBonusManager::Instance()->IsConsumableBounsAvailable();
    ASSERT_NE(bonus, nullptr);  // the second level pays a coins pack
    ASSERT_TRUE(SharedChild(popup, "content/BonusItem").activeInHierarchy());
    EXPECT_NE(Text(SharedChild(popup, "content/BonusItem/tfBonusReward")).find(SharedUI::FormatTextNumber(bonus->quantity)),
              std::string::npos)
        << Text(SharedChild(popup, "content/BonusItem/tfBonusReward"));
    // The reward's own picture, drawn as large as the popup's default one.
    const auto* picture = popup.getComponent<UIRankFeedbackPopup>()->bonusSprite.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite.texture, DurvantConsumableBonusManager::Instance()->GetConsumableSprite(bonus->type).texture);
    ASSERT_NE(picture->sprite.texture, nullptr);
    const float bonusScale = SharedChild(popup, "content/BonusItem").transform().lossyScale().x;
    EXPECT_GT(picture->transform().lossyScale().x * picture->sprite.size().x, 0.15f * bonusScale);
}

// The wait is counted on the trusted date: a device clock set forward does not end it.
TEST_F(StartPage, TheFreeLevelUpsWaitIsNotShortenedByTheDeviceClock) {
    frames(120);
    Release(&LevelUpButton());
    ASSERT_EQ(LevelUpButton().State(), State::Disabled);
    const UtcDateTime later = DeviceUtcNow() + std::chrono::minutes(10);
    SetDeviceClock([later] { return later; });
    LevelUpButton().gameObject().setActive(false);
    LevelUpButton().gameObject().setActive(true);
    EXPECT_EQ(LevelUpButton().State(), State::Disabled);
    EXPECT_TRUE(LevelUpCountdown().CountingDown());
}

// At the most level there is nothing to grant: no charge and no countdown.
TEST_F(StartPage, TheFreeLevelUpAtTheMostLevelTakesNothing) {
    EncryptedPlayerPrefs::SetInt("pl", DurvantDataLoader::Instance()->GetMaxPlayerLevel());
    Profile().Load();
    frames(120);
    LevelUpStart() = DeviceUtcNow() - std::chrono::hours(1);  // used before: this use is paid
    Profile().SetDiamonds(20);
    const UtcDateTime start = LevelUpStart();
    Release(&LevelUpButton());
    EXPECT_EQ(Profile().Diamonds(), 20);
    EXPECT_EQ(LevelUpStart(), start);
    EXPECT_EQ(LevelUpButton().State(), State::Normal);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BootedRace.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using Record = PlayerPersistentData::PlayerData;

constexpr const char* kGarage = "UIManager/UI/GaragePage";

// The booted game of a returning player, its profile in a settings file, in the garage.
class BootedGarage : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        // Everything from here on is stored in the file; a "kill" reopens it without saving.
        engine::installSettings(std::make_unique<engine::SettingsStore>(StoreFile()));
        ASSERT_TRUE(Profile().Save(true));
        EnterGarage();
    }
    std::filesystem::path StoreFile() const { return data.path() / "garage-prefs.db"; }
    // The process dies: what the store holds is what the last flush wrote.
    void KillAndReopen() { engine::installSettings(std::make_unique<engine::SettingsStore>(StoreFile())); }

    // From the start page by Europe's card.
    void EnterGarage() {
        TapButton(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 300));
        frames(2);
    }
    // Shown by name, it opens on the location the game stands in (no card chooses one).
    void ShowGarageByName() {
        UIManager::Instance()->GoToPage("GaragePage");
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 300));
        frames(2);
    }
    void LeaveGarage() {
        TapButton("UIManager/UI/TopLeftObjects/btHome");
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage" && !InTransition(); }, 300));
    }
    static bool InTransition() {
        const auto* transitions = DurvantUITransitionManager::Instance();
        return transitions && transitions->IsInTransition();
    }
    UIGaragePage& Garage() const { return *engine.findObject(kGarage)->getComponent<UIGaragePage>(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
    Record& Car(CarId id) const { return *Profile().GetPlayerData(id); }
    const PlayerGameData& Template() const { return *Garage().SelectedCarObject()->getComponent<PlayerGameData>(); }
    CarId SelectedId() const { return Selected().carId; }
    Record& Selected() const {
        auto* kinematics = Garage().SelectedCarObject()->getComponent<PlayerKinematics>();
        return Car(kinematics->carId);
    }
    void Send(std::string_view message) { engine::send(Garage().gameObject(), message); }
    void Send(std::string_view message, int value) { engine::send(Garage().gameObject(), message, value); }
    void Show(int location, int position) {
        Send("OnLocationReleased", location + 1);
        while (Garage().SelectedPosition() != position) Send("OnMoveSelectedCarRight");
        frames(1);
    }
    engine::GameObject* Object(std::string_view path) const { return engine.findObject(std::string(kGarage) + "/" + std::string(path)); }
    bool Visible(std::string_view path) const { return Object(path) != nullptr; }
    std::string Text(std::string_view path) const {
        engine::GameObject* object = Object(path);
        const auto* field = object ? object->getComponent<UITextField>() : nullptr;
        return field ? field->text : "<none>";
    }
    void Tap(std::string_view path) { Press(std::string(kGarage) + "/" + std::string(path)); }
    // A purchase without the money offers the currency shop, or opens it; the player turns it down.
    void TurnDownTheShop() {
        ASSERT_TRUE(StepUntil([] { return !FrontPopup().empty() && !InTransition(); }, 300));
        if (FrontPopup() == "SinglePopup") TapButton("UIManager/UI/SinglePopup/content/CancelButton");
        else PressBackKey();
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty() && !InTransition(); }, 300)) << FrontPopup();
    }
    int FullCells(int bar) const {
        int full = 0;
        engine::GameObject* cells = Object("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem" + std::to_string(bar + 1) + "/Bar");
        for (engine::Transform* cell : cells->transform().children())
            if (engine::Transform* f = cell->find("full"); f && f->gameObject().activeSelf()) ++full;
        return full;
    }
    static bool StoredOwned(CarId id) {
        return EncryptedPlayerPrefs::GetInt(std::string(carIdName(id)) + "_owned", -1) == 1;
    }
    void RaiseLevelTo(int level) {
        while (Profile().Level() < level) Profile().UpdateExperiencePoints(Profile().NextExperienceLevelThreshold(), false);
    }
};

// ---- sets and selection

TEST_F(BootedGarage, TheSelectionIsKeptAcrossARestartAndTheGarageOpensOnTheLoadedLocation) {
    Show(2, 3);  // NY, the fourth car
    EXPECT_EQ(SelectedId(), CarId::Car_4_american);
    LeaveGarage();
    ASSERT_TRUE(engine::settings().save());  // the application quits
    KillAndReopen();
    Profile().SelectedGarageCars()[2] = 0;
    engine::findWithTag("GameplayManagers")->getComponent<DurvantEnvironment>()->currentEnvironment = Environments::NY;
    ShowGarageByName();
    EXPECT_EQ(Garage().CurrentSetIndex(), 2);
    EXPECT_EQ(SelectedId(), CarId::Car_4_american);
    EXPECT_EQ(Text("AnchorCenter/Locations/tfGarageTitle").empty(), false);
}

// The mission panel opens once the entry has settled, with the location's mission and what it
// pays, and remembers the mission as shown for the location.
TEST_F(BootedGarage, TheMissionPanelShowsTheLocationsMissionAndItsReward) {
    ASSERT_TRUE(StepUntil([this] { return Object("MissionPanel") && Object("MissionPanel")->activeSelf(); }, 60));
    Missions::DriverMission& mission = *DurvantSingleRunMissions::Instance()->CurrentTierMission();
    EXPECT_EQ(Text("MissionPanel/Description"), mission.description);
    EXPECT_FALSE(Text("MissionPanel/Title").empty());
    const int level = Profile().Level();
    const std::string reward = std::to_string(mission.Reward().GetRewardPassed(level));
    EXPECT_EQ(Text("MissionPanel/RewardValue").rfind(reward, 0), 0u) << Text("MissionPanel/RewardValue");
    EXPECT_EQ(engine::settings().getString("koldm_id_Europe"), mission.id);
}

TEST_F(BootedGarage, MovingWrapsAtTheEndsButTheInvisibleButtonsDoNot) {
    Show(0, 4);
    Send("OnMoveSelectedCarRight");
    EXPECT_EQ(Garage().SelectedPosition(), 0);
    Send("OnMoveSelectedCarLeft");
    EXPECT_EQ(Garage().SelectedPosition(), 4);
    engine::send(Garage().gameObject(), "Signal_OnInvisibleButtonRightRelease", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(Garage().SelectedPosition(), 4);
    Send("OnRightArrowReleased");  // locations wrap both ways
    Send("OnRightArrowReleased");
    Send("OnRightArrowReleased");
    Send("OnRightArrowReleased");
    EXPECT_EQ(Garage().CurrentSetIndex(), 0);
    Send("OnLeftArrowReleased");
    EXPECT_EQ(Garage().CurrentSetIndex(), 3);
}

// The carousel settles on the selected car, drawn largest in the centre; a drag to the left that
// ends on its starting snap point moves the selection to the next car.
TEST_F(BootedGarage, TheCarouselShowsTheSelectedCarLargestAndAFlickMovesByOne) {
    Show(1, 2);
    frames(90);
    engine::GameObject* centre = Garage().CarPicture(CarId::Car_3_oriental);
    engine::GameObject* side = Garage().CarPicture(CarId::Car_1_oriental);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(centre->activeInHierarchy());
    EXPECT_NEAR(centre->transform().localScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(side->transform().localScale().x, Garage().minScale, 0.01f);
    EXPECT_FALSE(Garage().CarPicture(CarId::Car_3_europe)->activeInHierarchy());

    // A finger drags the carousel a little to the left and lets go (320 pixels a unit, the
    // centre slot at x 0.45).
    const auto pixel = [](float x) { return engine::Vec2{480 + 320 * x, 320}; };
    engine.input().touchDown(0, pixel(0.45f));
    frames(1);
    for (float x = 0.42f; x > 0.3f; x -= 0.03f) {
        engine.input().touchMove(0, pixel(x));
        frames(1);
    }
    ASSERT_TRUE(Garage().Cars_JP_Scroller->getComponent<UIScroller>()->IsDragging());
    engine.input().touchUp(0, pixel(0.3f));
    frames(30);
    EXPECT_EQ(Garage().SelectedPosition(), 3);
}

// The cars that slide left pass under the stats panel: one beside the chosen car still shows, the
// ones further left are not drawn over the panel's prices.
TEST_F(BootedGarage, TheCarsLeftOfTheChosenOneGoUnderTheStatsPanel) {
    Show(0, 3);
    frames(90);
    const auto shown = [this](CarId id) {
        engine::GameObject* picture = Garage().CarPicture(id);
        return picture && picture->activeInHierarchy() &&
               picture->transform().parent()->find("Floor")->gameObject().activeInHierarchy();
    };
    EXPECT_TRUE(shown(CarId::Car_4_europe));
    EXPECT_TRUE(shown(CarId::Car_3_europe));
    EXPECT_FALSE(shown(CarId::Car_2_europe));
    EXPECT_FALSE(shown(CarId::Car_1_europe));
    Show(0, 0);
    frames(90);
    for (CarId id : {CarId::Car_1_europe, CarId::Car_2_europe, CarId::Car_3_europe}) EXPECT_TRUE(shown(id)) << carIdName(id);
}

// ---- upgrades

TEST_F(BootedGarage, EachUpgradeChargesItsShownPriceRaisesItsStatAndIsStoredWithTheCharge) {
    Show(0, 0);
    ASSERT_EQ(SelectedId(), CarId::Car_1_europe);
    ASSERT_TRUE(Selected().owned);
    const DurvantEconomy& economy = *DurvantEconomy::Instance();
    struct Case {
        int bar;
        int Record::*stat;
        const char* key;
    };
    const Case cases[] = {{0, &Record::acceleration, "_acc"},
                          {1, &Record::maxSpeed, "_mspeed"},
                          {2, &Record::resistance, "_res"},
                          {3, &Record::turboSpeed, "_tspeed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        Profile().SetCoins(1'000'000);
        const int level = Selected().*c.stat;
        const int price = economy.GetCarUpgradeCost(Selected(), UIGaragePage::statNames[c.bar]);
        ASSERT_GT(price, 0);
        const std::string button = "LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem" + std::to_string(c.bar + 1) +
                                   "/GreenButtonSquare";
        std::string shown;
        UIRoot::FormatNumber(price, shown);
        EXPECT_EQ(Text(button + "/tfPrice"), shown);
        EXPECT_EQ(FullCells(c.bar), level);
        Tap(button);
        EXPECT_EQ(Selected().*c.stat, level + 1);
        EXPECT_EQ(FullCells(c.bar), level + 1);
        EXPECT_FLOAT_EQ(Profile().Coins(), 1'000'000.f - static_cast<float>(price));
        KillAndReopen();
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(std::string("Car_1_europe") + c.key), level + 1);
        EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), 1'000'000.f - static_cast<float>(price));
    }
}

TEST_F(BootedGarage, AnUpgradeWithTooFewCoinsChangesNothingAndAMaxedStatSellsNoMore) {
    Show(0, 0);
    const int level = Selected().acceleration;
    Profile().SetCoins(1);
    Tap("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1/GreenButtonSquare");
    EXPECT_EQ(Selected().acceleration, level);
    EXPECT_FLOAT_EQ(Profile().Coins(), 1.f);

    Selected().acceleration = Template().maxAcceleration;
    Garage().FillCarInfo(false);
    EXPECT_FALSE(Visible("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1/GreenButtonSquare"));
    EXPECT_TRUE(Visible("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1/tfMaxed"));
    Profile().SetCoins(1'000'000);
    engine::send(Garage().gameObject(), "Signal_OnStatButtonPressed",
                 Object("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1")->transform().find("GreenButtonSquare")
                     ->gameObject().getComponent<UIButton>());
    EXPECT_EQ(Selected().acceleration, Template().maxAcceleration);
    EXPECT_FLOAT_EQ(Profile().Coins(), 1'000'000.f);
}

// All upgrades at once cost what the single steps up to every maximum cost.
TEST_F(BootedGarage, AllUpgradesCostTheSumOfEveryRemainingStepAndMaxTheCar) {
    Show(0, 0);
    const DurvantEconomy& economy = *DurvantEconomy::Instance();
    Record steps = Selected();
    int expected = 0;
    const int maxima[] = {Template().maxAcceleration, Template().maxMaxSpeed, Template().maxResistance,
                          Template().maxTurboSpeed};
    int Record::*stats[] = {&Record::acceleration, &Record::maxSpeed, &Record::resistance, &Record::turboSpeed};
    for (int bar = 0; bar < 4; ++bar)
        for (; steps.*stats[bar] < maxima[bar]; ++(steps.*stats[bar]))
            expected += economy.GetCarUpgradeCost(steps, UIGaragePage::statNames[bar]);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(Garage().AllUpgradesCost(), expected);

    Profile().SetCoins(static_cast<float>(expected - 1));
    Tap("LeftCenterAnchor/InfoPanel/StatsPanel/BuyAllUpgrades");
    EXPECT_LT(Selected().acceleration, maxima[0]);
    TurnDownTheShop();
    Profile().SetCoins(static_cast<float>(expected));
    Tap("LeftCenterAnchor/InfoPanel/StatsPanel/BuyAllUpgrades");
    for (int bar = 0; bar < 4; ++bar) EXPECT_EQ(Selected().*stats[bar], maxima[bar]);
    EXPECT_FLOAT_EQ(Profile().Coins(), 0.f);
    EXPECT_EQ(Garage().AllUpgradesCost(), 0);
    EXPECT_FALSE(Visible("LeftCenterAnchor/InfoPanel/StatsPanel/BuyAllUpgrades"));
}

// ---- buying cars

TEST_F(BootedGarage, ACarBoughtWithTooFewCoinsStaysUnsoldAndWithEnoughIsStoredWithTheCharge) {
    RaiseLevelTo(2);
    Show(0, 1);
    ASSERT_EQ(SelectedId(), CarId::Car_2_europe);
    ASSERT_FALSE(Selected().owned);
    ASSERT_TRUE(Visible("AnchorCenter/purchaseCar/PurchaseButton"));
    EXPECT_EQ(Text("AnchorCenter/purchaseCar/PurchaseButton/tfTextfield"), "6,000");
    EXPECT_TRUE(Visible("AnchorCenter/purchaseCar/PurchaseButton/coin"));

    Profile().SetCoins(5999);
    Tap("AnchorCenter/purchaseCar/PurchaseButton");
    EXPECT_FALSE(Selected().owned);
    EXPECT_FLOAT_EQ(Profile().Coins(), 5999.f);
    TurnDownTheShop();

    Profile().SetCoins(10000);
    Tap("AnchorCenter/purchaseCar/PurchaseButton");
    EXPECT_TRUE(Selected().owned);
    EXPECT_FLOAT_EQ(Profile().Coins(), 4000.f);
    EXPECT_FALSE(Visible("AnchorCenter/purchaseCar"));
    KillAndReopen();
    EXPECT_TRUE(StoredOwned(CarId::Car_2_europe));
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), 4000.f);
}

// The middle car, locked by level, is paid at the press; its padlock opens afterwards, and the
// other price button pressed meanwhile buys nothing.
TEST_F(BootedGarage, TheLockedCarIsChargedOnceWhateverIsPressedDuringItsPadlockAnimation) {
    Car(CarId::Car_3_europe).alternativeCost = 500;
    Car(CarId::Car_3_europe).alternativeCurrency = CurrencyType::FirstCurrency;
    Show(0, 2);
    ASSERT_TRUE(Selected().locked);
    ASSERT_TRUE(Visible("AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButton"));
    ASSERT_TRUE(Visible("AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButtonCoins"));
    EXPECT_EQ(Text("AnchorCenter/LockedPanel/purchaseLockedCar/Star/tfLevelValue"), "4");
    Profile().SetCoins(14000);
    Tap("AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButton");
    EXPECT_FLOAT_EQ(Profile().Coins(), 0.f);  // charged at once
    EXPECT_TRUE(Garage().IsPurchaseRunning());
    Tap("AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButtonCoins");
    EXPECT_FLOAT_EQ(Profile().Coins(), 0.f);
    KillAndReopen();
    EXPECT_TRUE(StoredOwned(CarId::Car_3_europe));
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), 0.f);

    frames(120);
    EXPECT_FALSE(Garage().IsPurchaseRunning());
    EXPECT_TRUE(Selected().owned);
    EXPECT_FALSE(Visible("AnchorCenter/LockedPanel"));
    EXPECT_EQ(FrontPopup(), "SingleButtonFeedbackPopup");
    EXPECT_GE(Profile().Coins(), 0.f);
}

// Home tapped while the padlock opens: the purchase shows itself at once (the bought popup, the
// bought-car event) and the garage sells again when it is entered next.
TEST_F(BootedGarage, LeavingDuringThePadlockAnimationEndsThePurchaseAndTheGarageSellsAgain) {
    const float boughtCars = DurvantAchievements::Instance()->GetAchievement(AchievementType::BUY_CAR)->Counter();
    Show(0, 2);
    ASSERT_TRUE(Selected().locked);
    Profile().SetCoins(14000);
    TapButton(std::string(kGarage) + "/AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButton");
    UIGaragePage& garage = Garage();  // found while it is shown
    ASSERT_TRUE(garage.IsPurchaseRunning());
    TapButton("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage" && !InTransition(); }, 300));
    EXPECT_FALSE(garage.IsPurchaseRunning());
    EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("SingleButtonFeedbackPopup"));
    EXPECT_FLOAT_EQ(DurvantAchievements::Instance()->GetAchievement(AchievementType::BUY_CAR)->Counter(), boughtCars + 1);

    TapButton("UIManager/UI/SingleButtonFeedbackPopup/content/ResumeButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty() && !InTransition(); }, 300)) << FrontPopup();
    TapButton(UIStartPage::CardPlayPath(0));
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 300));
    Show(0, 2);
    ASSERT_TRUE(Selected().owned);
    Profile().SetCoins(1e6f);
    const int speed = Selected().maxSpeed;
    Tap("LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem2/GreenButtonSquare");
    EXPECT_EQ(Selected().maxSpeed, speed + 1);
}

// Below its level a car not sold from the locked panel reads only how it unlocks, and Play offers
// no purchase; the locked panel's car names its price in its own currency.
TEST_F(BootedGarage, ACarBelowItsLevelSaysHowItIsHadAndPlayOffersNoPurchase) {
    ASSERT_EQ(Profile().Level(), 1);
    Show(0, 1);  // Europe's second car, 6,000 coins from level 2
    ASSERT_TRUE(Selected().locked);
    const auto* text = Garage().unlockCarText->getComponentInChildren<UITextField>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Unlock at level 2 to buy it with coins");
    // Play reads as disabled while that car is chosen, and a click on it buys nothing.
    const UIButton& play = *ButtonAt(kGaragePlay);
    frames(10);
    EXPECT_EQ(play.State(), UIButton::StateType::Disabled);
    const float coins = Profile().Coins();
    BootedGame::Tap(ScreenPointOf(play));
    frames(30);
    EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("BuyConfirmPopup"));
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_TRUE(engine.findObject(std::string(kGaragePlay) + "/Arrow_disable")->activeSelf());

    Show(0, 2);  // the locked panel's car: 14,000 coins, or its level
    EXPECT_EQ(text->text, "Buy for 14000 coins or unlock at level 4 to buy it with coins");
    // How it is had stands alone where the run's mission stood: the sentence, the level's star and
    // the price overlap nothing.
    frames(10);
    const engine::GameObject& missionPanel = Garage().transform().find("MissionPanel")->gameObject();
    EXPECT_FALSE(missionPanel.activeSelf());
    const auto box = [this](const std::string& path) {
        const engine::Transform* object = Garage().transform().find(path);
        const UITextField* text = object ? object->gameObject().getComponent<UITextField>() : nullptr;
        const engine::render::Renderer* renderer =
            text ? static_cast<const engine::render::Renderer*>(text->TextMesh())
                 : object ? object->gameObject().getComponentInChildren<engine::render::Renderer>() : nullptr;
        EXPECT_TRUE(renderer && renderer->isActiveAndEnabled()) << path;
        return renderer ? renderer->worldBounds() : engine::Aabb{};
    };
    const auto apart = [](const engine::Aabb& a, const engine::Aabb& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    const engine::Aabb sentence = box("AnchorCenter/unlockCarText");
    const engine::Aabb star = box("AnchorCenter/LockedPanel/purchaseLockedCar/Star");
    const engine::Aabb price = box("AnchorCenter/LockedPanel/purchaseLockedCar/PurchaseButton");
    EXPECT_TRUE(apart(sentence, star));
    EXPECT_TRUE(apart(sentence, price));
    EXPECT_TRUE(apart(star, price));
    const Record& middle = Selected();
    EXPECT_EQ(Object("AnchorCenter/LockedPanel/purchaseLockedCar/tfBuyLabel") != nullptr, middle.alternativeCost >= 0)
        << "an \"or\" with a second price only";
    Show(0, 0);
    frames(10);
    EXPECT_TRUE(missionPanel.activeSelf());
    EXPECT_EQ(play.State(), UIButton::StateType::Normal);
    EXPECT_TRUE(engine.findObject(std::string(kGaragePlay) + "/Arrow_enable")->activeSelf());
}

// The popups of what a level unlocked name their item: the lot's shares its title, the car's
// (not bought yet) has no share button.
TEST_F(BootedGarage, TheUnlockedByLevelPopupsNameTheirItemAndOnlyTheLotsShares) {
    const auto feedback = [] { return UIManager::Instance()->FrontPopup()->gameObject().getComponent<UIBuyFeedbackPopup>(); };
    const auto shares = [&] { return feedback()->transform().find("content/ShareButton")->gameObject().activeSelf(); };
    Garage().SetShowUnlockedCarPopup(true);
    LeaveGarage();
    EnterGarage();
    ASSERT_EQ(FrontPopup(), "SingleButtonFeedbackPopup");
    EXPECT_FALSE(shares());
    EXPECT_EQ(feedback()->FeedMessage(), SharedUI::Translate("facebook_feed_buy_car"));
    UIManager::Instance()->PopPopup();

    engine::send(Garage().gameObject(), "ShowTierUnlockedPopup");
    ASSERT_EQ(FrontPopup(), "SingleButtonFeedbackPopup");
    EXPECT_TRUE(shares());
    const std::string& title = Text("AnchorCenter/Locations/tfGarageTitle");
    EXPECT_NE(feedback()->FeedMessage().find(SharedUI::Translate("facebook_feed_buy_tier")), std::string::npos);
    EXPECT_GT(feedback()->FeedMessage().size(), SharedUI::Translate("facebook_feed_buy_tier").size()) << title;
}

// Back from a pause on another page with a new day due, the garage's entry shows its calendar.
TEST_F(BootedGarage, EnteredAfterAPauseWithADayDueTheGarageShowsTheCalendar) {
    LeaveGarage();
    DurvantGameplay::Instance()->checkForDailyBonusAfterPause = true;
    DurvantDailyBonusManager::Instance()->DailyPopupHasToShow = true;
    EnterGarage();
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "DailyBonusPopup"; }, 60)) << FrontPopup();
    EXPECT_FALSE(DurvantGameplay::Instance()->checkForDailyBonusAfterPause);
}

// The advice lies over the garage with a veil that closes it: a tap where the home button shows
// beside it closes the advice and leaves the player in the garage.
TEST_F(BootedGarage, ATapOnTheHomeButtonBesideTheAdviceClosesTheAdviceAndStaysInTheGarage) {
    for (int entry = 2; entry <= 4; ++entry) {
        LeaveGarage();
        EnterGarage();
    }
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "ReachRankPopup" && !InTransition(); }, 60));
    const std::optional<engine::Vec2> veil = ReachablePoint("UIManager/UI/ReachRankPopup/BlockButton");
    ASSERT_TRUE(veil);
    BootedRace::Tap(ScreenPointOf(*ButtonAt("UIManager/UI/TopLeftObjects/btHome")));
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    frames(60);
    EXPECT_EQ(ActivePage(), "GaragePage");
}

// A message or the rank ladder in front of the garage is the only thing a tap reaches: the home
// button and the bottom bar beside it change no page under it (they left it over the next page).
TEST_F(BootedGarage, TheBarsBesideAPopupInFrontLeaveNothing) {
    const std::pair<const char*, std::function<void()>> popups[] = {
        {"RankBarPopup", [this] { TapButton("UIManager/UI/TopLeftObjects/LevelBar"); }},
        {"SingleButtonFeedbackPopup", [] { DurvantUITransitionManager::Instance()->OpenBuyPopup("title", "bought"); }},
        {"FBLoginRequest", [] { DurvantUITransitionManager::Instance()->OpenPopup("FBLoginRequest"); }},
    };
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        open();
        ASSERT_TRUE(StepUntil([&] { return FrontPopup() == name && !InTransition(); }, 120)) << FrontPopup();
        frames(60);  // risen
        for (const char* bar : {"UIManager/UI/TopLeftObjects/btHome", "UIManager/UI/ButtonsBar/btTiers"}) {
            const UIButton* button = ButtonAt(bar);
            ASSERT_TRUE(button && button->gameObject().activeInHierarchy()) << bar;
            BootedRace::Tap(ScreenPointOf(*button));
            frames(90);
            EXPECT_EQ(ActivePage(), "GaragePage") << bar;
            EXPECT_EQ(FrontPopup(), name) << bar;
        }
        UIManager::Instance()->PopPopup();
        frames(30);
    }
    LeaveGarage();  // with nothing in front the home button leaves
}

// The back key leaves the garage for the start page on every visit.
TEST_F(BootedGarage, EscapeLeavesTheGarageOnEveryVisit) {
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        frames(30);
        PressBackKey();
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage" && !InTransition(); }, 300)) << ActivePage();
        EnterGarage();
    }
}

// ---- parking lots

TEST_F(BootedGarage, ALotBelowItsLevelSellsForDiamondsOnlyWhenTheyAreEnough) {
    Send("OnRightArrowReleased");  // Asia, level 5
    ASSERT_EQ(Garage().CurrentSetIndex(), 1);
    ASSERT_TRUE(Profile().IsParkingLotLocked(1));
    const std::string locker = "LeftCenterAnchor/InfoPanel/ParkingLotLockedXP";
    ASSERT_TRUE(Visible(locker));
    EXPECT_FALSE(Visible("LeftCenterAnchor/InfoPanel/StatsPanel"));
    EXPECT_EQ(Text(locker + "/tfXP"), "5");
    EXPECT_EQ(Text(locker + "/BuyParkingLotButton/tfTextfield"), "50");

    Profile().SetDiamonds(49);
    Tap(locker + "/BuyParkingLotButton");
    EXPECT_TRUE(Profile().IsParkingLotLocked(1));
    EXPECT_EQ(Profile().Diamonds(), 49);
    TurnDownTheShop();

    Profile().SetDiamonds(60);
    Tap(locker + "/BuyParkingLotButton");
    EXPECT_FALSE(Profile().IsParkingLotLocked(1));
    EXPECT_EQ(Profile().Diamonds(), 10);
    EXPECT_FALSE(Visible(locker));
    EXPECT_TRUE(Visible("LeftCenterAnchor/InfoPanel/StatsPanel"));
    KillAndReopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("lot_1_locked"), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds"), 10);
}

// Reaching a lot's level unlocks it on the next entry, with its popup; that entry also makes the
// first car reached by level in each location buyable.
TEST_F(BootedGarage, ALotReachedByLevelUnlocksOnTheNextEntry) {
    LeaveGarage();
    RaiseLevelTo(5);
    EnterGarage();
    EXPECT_FALSE(Profile().IsParkingLotLocked(1));
    EXPECT_FALSE(Garage().ShowParkingLotPopup());
    EXPECT_EQ(FrontPopup(), "SingleButtonFeedbackPopup");
    EXPECT_TRUE(Car(CarId::Car_2_europe).canBeBought);
    EXPECT_TRUE(Car(CarId::Car_1_oriental).canBeBought);
    EXPECT_FALSE(Car(CarId::Car_2_oriental).canBeBought);
    EXPECT_EQ(Garage().CurrentSetIndex(), 1);
    EXPECT_EQ(Garage().SelectedPosition(), 0);
    EXPECT_TRUE(Profile().IsParkingLotLocked(2));
}

// With the wait of 3 the advice shows on the fourth entry, with the level that unlocks the next
// lot; once shown it stays off, also in the store, until a lot unlocks.
TEST_F(BootedGarage, TheReachLevelAdviceCountsEntriesAndIsShownOnce) {
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("csc_advise"), 1);
    EXPECT_TRUE(Garage().CanShowAdvicePopup());
    for (int entry = 2; entry <= 4; ++entry) {
        LeaveGarage();
        EnterGarage();
    }
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("csc_advise"), -1);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "ReachRankPopup"; }, 60));
    const engine::Transform& advice = UIManager::Instance()->FrontPopup()->transform();
    EXPECT_FALSE(advice.find("content/tfLevelText")->gameObject().getComponent<UITextField>()->text.empty());
    Press("UIManager/UI/ReachRankPopup/BlockButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    LeaveGarage();
    EnterGarage();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("csc_advise"), -1);
    EXPECT_FALSE(Garage().CanShowAdvicePopup());
}

}  // namespace

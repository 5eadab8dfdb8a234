#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "EconomyPopupsWorld.h"
#include "platform/engine/Files.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/ui/popups/UIDailyBonusDay.h"
#include "game/ui/popups/UIDailyBonusPopup.h"
#include "game/ui/popups/UIDailyBonusSequencePopup.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using Daily = DurvantDailyBonusManager;

// The built-in days: 500 coins, 2 fuel, 1000 coins, 1 extra spin, a booster.
class DailyBonusPopups : public content_testing::EconomyPopups {
protected:
    void SetUp() override {
        EconomyPopups::SetUp();
        ASSERT_NE(Daily::Instance(), nullptr);
        calendar = &Popup<UIDailyBonusPopup>("DailyBonusPopup");
    }
    // Day `day` of the streak counted and not paid yet.
    static void CountedDay(int day) {
        Prefs::SetInt(Daily::kDaysInARowKey, day);
        Prefs::SetInt(Daily::kCounterKey, day);
        Prefs::SetInt(Daily::kDayPaidKey, 0);
    }
    void Open(std::string_view name) {
        DurvantUITransitionManager::Instance()->OpenPopup(name);
        ASSERT_EQ(FrontPopup(), name);
        ASSERT_TRUE(Settled());
    }
    // Another popup over the front one, then gone again.
    void CoverAndUncover() {
        UI().PushPopup("MsgPopup", true);
        frames(5);
        ASSERT_TRUE(UI().PopPopup());
        frames(5);
    }
    const UIDailyBonusDay& Cell(int index) const {
        return *calendar->Days()[static_cast<std::size_t>(index)]->getComponent<UIDailyBonusDay>();
    }

    UIDailyBonusPopup* calendar = nullptr;
};

TEST_F(DailyBonusPopups, TheCalendarPaysACountedDayOnceHoweverOftenItShows) {
    CountedDay(1);
    const float coins = Profile().Coins();
    Open("DailyBonusPopup");
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
    EXPECT_FALSE(Daily::Instance()->IsDayUnpaid());
    ASSERT_EQ(calendar->Days().size(), 5u);
    EXPECT_EQ(calendar->CurrentDayIndex(), 0);
    const UIDailyBonusDay& today = Cell(0);
    EXPECT_TRUE(today.todayGraphic->activeSelf());
    EXPECT_FALSE(today.passedGraphic->activeSelf());
    EXPECT_FALSE(today.normalGraphic->activeSelf());
    EXPECT_EQ(today.dayTextField->text, "");
    EXPECT_EQ(today.prizeTextField->text, "500");
    EXPECT_EQ(today.prizeTextField->color.r, 0);  // black on today's cell
    const UIDailyBonusDay& next = Cell(1);
    EXPECT_TRUE(next.normalGraphic->activeSelf());
    EXPECT_EQ(next.dayTextField->text, SharedUI::Translate("day") + " 2");
    EXPECT_EQ(next.prizeTextField->text, "2");
    EXPECT_TRUE(Shown(calendar->gameObject(), "content/CollectButton"));

    CoverAndUncover();
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
    EXPECT_EQ(FrontPopup(), "DailyBonusPopup");
    EXPECT_TRUE(Shown(calendar->gameObject(), "content/CollectButton"));

    // Collected, then covered before its 2 s: it closes only once it is in front again.
    Press("UIManager/UI/DailyBonusPopup/content/CollectButton");
    EXPECT_FALSE(Shown(calendar->gameObject(), "content/CollectButton"));
    UI().PushPopup("MsgPopup", true);
    frames(180);
    EXPECT_TRUE(UI().IsPopupInStack("DailyBonusPopup"));
    ASSERT_TRUE(UI().PopPopup());
    EXPECT_TRUE(StepUntil([this] { return !UI().IsPopupInStack("DailyBonusPopup"); }, 120));

    Open("DailyBonusPopup");  // the same day again
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
}

// A store written before the paid mark existed: the calendar it has due pays its day once.
TEST_F(DailyBonusPopups, ADueCalendarWithoutAPaidMarkPaysItsDay) {
    CountedDay(1);
    Prefs::DeleteKey(Daily::kDayPaidKey);
    Prefs::SetInt(Daily::kShowDailyKey, 1);
    const float coins = Profile().Coins();
    Open("DailyBonusPopup");
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
    EXPECT_FALSE(Daily::Instance()->IsDayUnpaid());
}

// Later days show the days before as passed, with yellow texts and no prize.
TEST_F(DailyBonusPopups, ALaterDayMarksTheDaysBeforeAsPassedAndPaysItsOwnReward) {
    CountedDay(4);
    const int spins = Profile().ExtraSpin();
    Open("DailyBonusPopup");
    EXPECT_EQ(Profile().ExtraSpin(), spins + 1);
    EXPECT_EQ(calendar->CurrentDayIndex(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Cell(i).passedGraphic->activeSelf());
        EXPECT_EQ(Cell(i).prizeTextField->text, "");
        EXPECT_FALSE(Cell(i).icon->activeSelf());
        EXPECT_EQ(Cell(i).dayTextField->color.b, Cell(i).prizeTextField->color.b);  // both yellow
    }
    EXPECT_TRUE(Cell(3).todayGraphic->activeSelf());
    EXPECT_TRUE(Cell(4).icon->activeSelf());
}

// The built-in assets with another day in place of day 2.
class ReplacedSecondDay : public DailyBonusPopups {
protected:
    explicit ReplacedSecondDay(std::string day) : day_(std::move(day)) {}
    void SetUp() override {
        const std::filesystem::path builtIn = engine::assetFolder();
        for (const auto& entry : std::filesystem::directory_iterator(builtIn))
            if (entry.path().filename() != "config.xml")
                std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
        std::string config = engine::readTextAsset("config.xml").value_or("");
        const std::string second = R"(<day bonusId="1" type="Fuel" quantity="2"/>)";
        const auto at = config.find(second);
        ASSERT_NE(at, std::string::npos);
        config.replace(at, second.size(), day_);
        std::ofstream(assets.path() / "config.xml") << config;
        engine::setAssetFolder(assets.path());
        DailyBonusPopups::SetUp();
    }
    void TearDown() override {
        DailyBonusPopups::TearDown();
        engine::setAssetFolder({});
    }
    testing_support::TempDir assets;

private:
    std::string day_;
};

class MysteryDay : public ReplacedSecondDay {
protected:
    MysteryDay()
        : ReplacedSecondDay(R"(<day bonusId="1" type="Mistery" quantity="1"><reward type="Diamond" quantity="1200"/></day>)") {}
};

class CarDay : public ReplacedSecondDay {
protected:
    CarDay() : ReplacedSecondDay(R"(<day bonusId="1" type="SpecialCar" quantity="1"/>)") {}
};

// A car day unlocks its car for sale, and it is the garage's news until the garage is next entered.
TEST_F(CarDay, ItsCarIsNewsForTheGarageUntilTheGarageIsEntered) {
    const auto& firstLot = DurvantGameplay::Instance()->GetCarsFromIndex(0);
    ASSERT_GT(firstLot.size(), 2u);
    const CarId car = firstLot[2]->getComponent<PlayerKinematics>()->carId;  // a lot's third car
    Profile().GetPlayerData(car)->lockedByDaily = true;  // kept for the daily bonus
    CountedDay(2);
    UIGaragePage::lastWonCarId = CarId::None;
    Open("DailyBonusPopup");
    ASSERT_EQ(UIGaragePage::lastWonCarId, car);
    EXPECT_TRUE(Profile().GetPlayerData(car)->canBeBought);  // won: it can be bought now
    EXPECT_FALSE(Profile().GetPlayerData(car)->lockedByDaily);
    ASSERT_TRUE(UI().PopPopup());
    UI().GoToPage("GaragePage");
    frames(2);
    EXPECT_EQ(ActivePage(), "GaragePage");
    EXPECT_EQ(UIGaragePage::lastWonCarId, CarId::None);
}

// A mystery day pays its drawn prize when the calendar opens; the collect button (and the back
// key) wait until the prize has faded in, written in plain digits.
TEST_F(MysteryDay, ItsDrawnPrizeFadesInBeforeItCanBeCollected) {
    CountedDay(2);
    const int diamonds = Profile().Diamonds();
    Open("DailyBonusPopup");
    EXPECT_EQ(Profile().Diamonds(), diamonds + 1200);
    ASSERT_TRUE(calendar->MisteryReward().has_value());
    EXPECT_EQ(calendar->MisteryReward()->quantity, 1200);
    EXPECT_FALSE(Shown(calendar->gameObject(), "content/CollectButton"));
    EXPECT_EQ(Cell(1).prizeTextField->text, "");
    engine::send(calendar->gameObject(), "OnBackButtonAction");
    EXPECT_TRUE(UI().IsPopupInStack("DailyBonusPopup"));
    ASSERT_TRUE(StepUntil([this] { return !calendar->Fading(); }, 240));
    EXPECT_TRUE(Shown(calendar->gameObject(), "content/CollectButton"));
    EXPECT_EQ(Cell(1).prizeTextField->text, "1200");
    const auto* icon = Cell(1).icon->getComponent<engine::render::SpriteRenderer>();
    EXPECT_EQ(icon->sprite.texture, calendar->dailyBonusIcons[9].texture);
    EXPECT_FLOAT_EQ(icon->color().a, 1);
    EXPECT_FALSE(Cell(1).gameObject().transform().find("fireworks")->gameObject().activeSelf());
    engine::send(calendar->gameObject(), "OnBackButtonAction");
    EXPECT_FALSE(Shown(calendar->gameObject(), "content/CollectButton"));
    EXPECT_EQ(Profile().Diamonds(), diamonds + 1200);
}

// The icon each reward shows, and its scale.
TEST_F(DailyBonusPopups, EachRewardPicksItsIconAndScale) {
    struct Case {
        DailyBonus type;
        int quantity;
        int icon;  // -1: the sprite stays as it was
        float scale;
    };
    const Case cases[] = {{DailyBonus::Coin, 100, 0, 0.7f},     {DailyBonus::Coin, 101, 3, 0.7f},
                          {DailyBonus::Coin, 5000, 8, 0.7f},    {DailyBonus::Coin, 6000, -1, 0.7f},
                          {DailyBonus::Diamond, 5, 4, 0.9f},    {DailyBonus::Diamond, 6, 9, 0.7f},
                          {DailyBonus::Fuel, 2, 1, 1},          {DailyBonus::Fuel, 3, 6, 1},
                          {DailyBonus::ExtraSpin, 1, 2, 1},     {DailyBonus::ExtraSpin, 2, 7, 1}};
    engine::GameObject& object = engine.createObject("icon");
    auto& icon = object.addComponent<engine::render::SpriteRenderer>();
    const engine::render::Sprite untouched = calendar->misteryItemIcon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        icon.sprite = untouched;
        calendar->SetDayIcon(&icon, {c.type, c.quantity, {}}, true);
        const auto& expected = c.icon < 0 ? untouched : calendar->dailyBonusIcons[static_cast<std::size_t>(c.icon)];
        EXPECT_EQ(icon.sprite.texture, expected.texture);
        EXPECT_EQ(icon.sprite.pixelsPerUnit, expected.pixelsPerUnit);
        EXPECT_FLOAT_EQ(object.transform().localScale().x, c.scale);
    }
    calendar->SetDayIcon(&icon, {DailyBonus::Coin, 1, {}}, false);
    EXPECT_FALSE(object.activeSelf());
}

// A missed day: the streak bought back for its diamonds, or given up; the calendar follows with
// the streak's day. Too few diamonds open the shop on the diamonds tab over the popup.
TEST_F(DailyBonusPopups, ALostStreakIsBoughtBackOrGivenUpAndTheCalendarFollows) {
    for (const bool buy : {true, false}) {
        SCOPED_TRACE(buy);
        CountedDay(1);
        Prefs::SetInt(Daily::kLostCounterKey, 3);  // two days collected before the gap
        const float coins = Profile().Coins();
        Open("DailyBonusSequencePopup");
        auto& lost = Popup<UIDailyBonusSequencePopup>("DailyBonusSequencePopup");
        EXPECT_EQ(lost.daysLeftText->text, "2");
        EXPECT_EQ(Text(lost.gameObject(), "content/content/BuyButton/tfTextfield"), "5");
        if (buy) {
            SetDiamonds(4);
            Press("UIManager/UI/DailyBonusSequencePopup/content/content/BuyButton");
            frames(1);
            EXPECT_EQ(FrontPopup(), "CurrencyPopup");
            EXPECT_EQ(Popup<UICurrencyPopup>("CurrencyPopup").Tab(), UICurrencyPopup::ShopPopupTypes::Diamonds);
            EXPECT_TRUE(UI().IsPopupInStack("DailyBonusSequencePopup"));
            EXPECT_EQ(Profile().Diamonds(), 4);
            ASSERT_TRUE(UI().PopPopup());
            SetDiamonds(5);
            Press("UIManager/UI/DailyBonusSequencePopup/content/content/BuyButton");
        } else {
            engine::send(lost.gameObject(), "OnBackButtonAction");  // the back key gives up
        }
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "DailyBonusPopup"; }, 60));
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(UI().IsPopupInStack("DailyBonusSequencePopup"));
        EXPECT_EQ(Daily::Instance()->DaysInARow(), buy ? 3 : 1);
        EXPECT_EQ(calendar->CurrentDayIndex(), buy ? 2 : 0);
        EXPECT_FLOAT_EQ(Profile().Coins(), coins + (buy ? 1000 : 500));
        if (buy) {
            EXPECT_EQ(Profile().Diamonds(), 0);
        }
        Press("UIManager/UI/DailyBonusPopup/content/CollectButton");
        ASSERT_TRUE(StepUntil([this] { return !UI().IsPopupInStack("DailyBonusPopup"); }, 240));
    }
}

}  // namespace

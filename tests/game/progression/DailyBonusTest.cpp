#include <gtest/gtest.h>

#include <string>

#include "ProgressionWorld.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/WheelSpinRecord.h"

namespace {

using namespace progression_test;
using Prefs = EncryptedPlayerPrefs;
using Daily = DurvantDailyBonusManager;

// The built-in days: 500 coins, 2 fuel, 1000 coins, 1 extra spin, a booster. The time service
// confirms every date.
class DailyBonusDays : public ProgressionWorld {
protected:
    void SetUp() override {
        ServerSays(device);
        Launch();
    }
    // The game is closed and opened again after `gap`.
    void ComeBack(TimeSpan gap, const std::string& config = engine::readTextAsset("config.xml").value_or("")) {
        Quit();
        ClockMoved(gap);
        ServerSays(device);
        Launch(config);
    }
    static int Counter() { return Prefs::GetInt(Daily::kCounterKey, -1); }
};

// The wake step's check only marks the install; the session begin that follows counts day 1.
TEST_F(DailyBonusDays, AFreshInstallCountsDayOneAtItsFirstSessionBegin) {
    EXPECT_EQ(Prefs::GetInt(Daily::kFirstTimeKey), 1);
    EXPECT_EQ(Counter(), 1);
    EXPECT_TRUE(daily->DailyPopupHasToShow);
    EXPECT_EQ(daily->DaysInARow(), 1);
    EXPECT_FALSE(daily->ForceActiveMissionsUpdate);  // no earlier day
    ComeBack(hours(1));
    EXPECT_EQ(Counter(), 1);
}

// Returning after the gap from the session begin in which the last day counted.
TEST_F(DailyBonusDays, TheStreakGoesOnFrom24HoursAndBreaksAt48) {
    struct Case {
        TimeSpan gap;
        int counter;
        bool lost;
    };
    for (const Case& c : {Case{hours(23) + minutes(59), 1, false}, Case{hours(24), 2, false},
                          Case{hours(47) + minutes(59), 2, false}, Case{hours(48), 1, true}}) {
        SCOPED_TRACE(c.gap.count());
        Prefs::DeleteAll();
        ComeBack(hours(1));  // a fresh install: day 1
        ASSERT_EQ(Counter(), 1);
        daily->DailyPopupHasToShow = false;
        ComeBack(c.gap);
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(bool(daily->DailyBonusSequencePopupHasToShow), c.lost);
        EXPECT_EQ(bool(daily->DailyPopupHasToShow), !c.lost && c.counter == 2);
        if (c.counter == 2) {
            EXPECT_TRUE(daily->ForceActiveMissionsUpdate && daily->NewsBadgdesActive);
        }
    }
}

TEST_F(DailyBonusDays, AStreakLostAtDayThreeCanBeBoughtBackToDayFour) {
    for (int day = 1; day < 3; ++day) ComeBack(hours(25));
    ASSERT_EQ(Counter(), 3);
    ComeBack(hours(50));
    EXPECT_EQ(Counter(), 1);
    EXPECT_EQ(Prefs::GetInt(Daily::kLostCounterKey), 4);
    EXPECT_EQ(daily->DaysRemaining(), 1);
    EXPECT_EQ(daily->DaysPassed(), 4);
    daily->RestoreDailyBonusStreak();
    EXPECT_EQ(Counter(), 4);
    EXPECT_EQ(daily->DaysInARow(), 4);
}

TEST_F(DailyBonusDays, AfterDayFiveTheNextCountedDayIsDayOneWithoutALostStreak) {
    for (int day = 1; day < 5; ++day) ComeBack(hours(25));
    ASSERT_EQ(Counter(), 5);
    ComeBack(hours(72));
    EXPECT_EQ(Counter(), 1);
    EXPECT_TRUE(daily->DailyPopupHasToShow);
    EXPECT_FALSE(daily->DailyBonusSequencePopupHasToShow);
}

// The popup asks for the reward each time it shows: a counted day pays once, and the payment is
// stored at once (a killed game keeps it).
TEST_F(DailyBonusDays, ACountedDayPaysOnceAndIsStoredAtOnce) {
    const float coins = Profile().Coins();
    EXPECT_TRUE(daily->AssignDailyBonusReward(daily->DaysInARow() - 1));
    EXPECT_FALSE(daily->AssignDailyBonusReward(daily->DaysInARow() - 1));
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
    Kill();
    Launch();
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 500);
    EXPECT_FALSE(daily->AssignDailyBonusReward(0));
    ComeBack(hours(25));  // day 2: 2 fuel
    const int fuelBefore = fuel->Fuel();
    EXPECT_TRUE(daily->AssignDailyBonusReward(daily->DaysInARow() - 1));
    EXPECT_EQ(fuel->Fuel(), fuelBefore + 2);
}

// A forced check (the first social login) shows the popup only for a day still to be paid.
TEST_F(DailyBonusDays, AForcedCheckAsksForThePopupOnlyWhileADayIsUnpaid) {
    daily->DailyPopupHasToShow = false;
    daily->SetupDailyBonus(true);
    EXPECT_TRUE(daily->DailyPopupHasToShow);  // day 1 not paid yet
    ASSERT_TRUE(daily->AssignDailyBonusReward(0));
    daily->DailyPopupHasToShow = false;
    daily->SetupDailyBonus(true);
    EXPECT_FALSE(daily->DailyPopupHasToShow);
    EXPECT_EQ(Counter(), 1);
}

TEST_F(DailyBonusDays, TheMysteryRewardAndTheLastDayPayInsteadOfTheDaysOwn) {
    const int diamonds = Profile().Diamonds();
    const DailyBonusData mystery{::DailyBonus::Diamond, 10, {}};
    EXPECT_TRUE(daily->AssignDailyBonusReward(0, &mystery));
    EXPECT_EQ(Profile().Diamonds(), diamonds + 10);
    ComeBack(hours(25));
    const float coins = Profile().Coins();
    const int last = static_cast<int>(daily->BonusList().size()) - 1;
    EXPECT_TRUE(daily->AssignDailyBonusReward(-1));
    EXPECT_EQ(daily->RewardGained().quantity, daily->BonusList()[static_cast<std::size_t>(last)].quantity);
    EXPECT_GE(Profile().Coins(), coins);
}

// A configuration with fewer days than the streak gives the last day for the days past it, and a
// car day without a car whose fallback is a car day too ends with nothing.
TEST_F(DailyBonusDays, ShortOrSelfReferringConfigurationsEndWithoutLooping) {
    const std::string days = R"(<day bonusId="0" type="Coin" quantity="500"/>
    <day bonusId="1" type="SpecialCar" quantity="1"/>
    <day bonusId="2" type="Fuel" quantity="1"/>)";
    std::string config = engine::readTextAsset("config.xml").value_or("");
    const auto from = config.find("<day bonusId=\"0\"");
    const auto to = config.find("</daily_bonus>");
    ASSERT_NE(from, std::string::npos);
    config.replace(from, to - from, days + std::string("\n    <day bonusId=\"3\" type=\"SpecialCar\" quantity=\"1\"/>\n  "));
    ComeBack(hours(1), config);
    ASSERT_EQ(daily->BonusList().size(), 4u);
    EXPECT_EQ(daily->GetDailyBonusReward(5).bonusType, ::DailyBonus::SpecialCar);  // past the end: the last day
    const float coins = Profile().Coins();
    EXPECT_TRUE(daily->AssignDailyBonusReward(1));  // a car day, no car, and the last day is a car day
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_TRUE(log.contains("nothing granted"));
}

// Without the time service neither date is confirmed: a running streak stays where it is.
TEST_F(DailyBonusDays, TwoUnconfirmedDatesNeitherMoveNorBreakAStreak) {
    ComeBack(hours(25));
    ASSERT_EQ(Counter(), 2);
    Prefs::SetInt(Daily::kLastDayValidKey, 0);  // the last day came from the device clock
    for (int launch = 0; launch < 2; ++launch) {  // a day later, then two days later
        Quit();
        ClockMoved(hours(25));
        timeService.clear();
        Launch();
        EXPECT_EQ(Counter(), 2);
        EXPECT_FALSE(daily->DailyBonusSequencePopupHasToShow);
    }
}

// The kept booster comes free and equipped for the next run, stored at once, and the kept one is
// cleared, so the next launch draws again.
TEST_F(DailyBonusDays, ABoosterDayEquipsTheKeptBoosterForNothingAndClearsIt) {
    EXPECT_FALSE(Prefs::GetString(Daily::kNextBoosterKey).empty());
    DurvantBooster::Booster& booster = *DurvantBooster::Instance().GetBoosterById(daily->CurrentRewardBooster());
    ASSERT_FALSE(booster.equipped);
    const float coins = Profile().Coins();
    const int diamonds = Profile().Diamonds();
    const DailyBonusData boost{::DailyBonus::Boost, 1, {}};
    EXPECT_TRUE(daily->AssignDailyBonusReward(4, &boost));
    EXPECT_TRUE(booster.equipped);
    EXPECT_EQ(booster.quantity, 0);
    EXPECT_EQ(Prefs::GetInt("boost_" + booster.name, 0), 1);
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_EQ(Profile().Diamonds(), diamonds);
    EXPECT_TRUE(Prefs::GetString(Daily::kNextBoosterKey).empty());
}

using WheelSpinRecoveryTest = DailyBonusDays;

// A spin whose prize was drawn and stored, with its spin spent, when the game was killed.
TEST_F(WheelSpinRecoveryTest, APrizeLeftByAKilledSpinIsPaidOnceAtTheNextStart) {
    Profile().SetExtraSpin(2);
    Profile().SetExtraSpin(Profile().ExtraSpin() - 1);
    wheel_spin::Store({WheelItem(WheelItemType::Diamond, 7, WheelItem::Level::rich), CarId::None});
    Profile().Save(true);
    const int diamonds = Profile().Diamonds();
    Kill();
    Launch();
    EXPECT_EQ(Profile().Diamonds(), diamonds + 7);
    EXPECT_EQ(Profile().ExtraSpin(), 1);
    EXPECT_FALSE(wheel_spin::Load());
    Kill();
    Launch();
    EXPECT_EQ(Profile().Diamonds(), diamonds + 7);
}

}  // namespace

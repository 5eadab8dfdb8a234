#include <gtest/gtest.h>

#include "ProgressionWorld.h"

namespace {

using namespace progression_test;
using Prefs = EncryptedPlayerPrefs;
constexpr auto kSlot = minutes(10);  // general/fuel_refill
constexpr auto kFreeze = hours(2);   // general/fuel_freeze

class Fuel : public ProgressionWorld {
protected:
    void SetUp() override { Launch(); }
    void Spend() { fuel->SetFuel(fuel->Fuel() - 1); }
    int StoredFuel() const { return Prefs::GetInt(DurvantFuelManager::kFuelKey, -1); }
};

TEST_F(Fuel, ANewPlayerStartsWithAFullTankAndNoRefill) {
    EXPECT_EQ(fuel->Fuel(), 6);
    EXPECT_EQ(fuel->MaxFuel(), 6);
    EXPECT_FALSE(HasTimer("ff"));
    EXPECT_FLOAT_EQ(fuel->RemainingFuelTimer(), -1);
    EXPECT_FLOAT_EQ(fuel->RemainingFuelTimerNextSlot(), 0);
    EXPECT_EQ(fuel->FuelFreezeTimer(), -std::chrono::duration_cast<TimeSpan>(seconds(1)));
}

// A unit that was running keeps its phase when more fuel is spent; each unit that arrives starts
// the next full slot until the tank is full.
TEST_F(Fuel, SpendingStartsASlotThatKeepsItsPhaseAndRefillsUnitByUnit) {
    Spend();
    EXPECT_EQ(Remaining("ff"), kSlot);
    Play(minutes(3));
    Spend();
    EXPECT_EQ(fuel->Fuel(), 4);
    EXPECT_EQ(Remaining("ff"), minutes(7));
    EXPECT_FLOAT_EQ(fuel->RemainingFuelTimer(), 17 * 60);
    Play(minutes(7));
    EXPECT_EQ(fuel->Fuel(), 5);
    EXPECT_EQ(Remaining("ff"), kSlot);
    Play(kSlot);
    EXPECT_EQ(fuel->Fuel(), 6);
    EXPECT_FALSE(HasTimer("ff"));
}

TEST_F(Fuel, FuelAboveTheMaximumStaysAndRunsNoTimerUntilItDropsBelow) {
    Spend();
    fuel->SetFuel(9);
    EXPECT_FALSE(HasTimer("ff"));
    for (int i = 0; i < 3; ++i) Spend();
    EXPECT_EQ(fuel->Fuel(), 6);
    EXPECT_FALSE(HasTimer("ff"));
    Spend();
    EXPECT_EQ(Remaining("ff"), kSlot);
}

TEST_F(Fuel, EveryChangeIsStoredAtOnceSoAKilledGameKeepsItsFuelAndItsRefill) {
    Spend();
    Spend();
    Play(minutes(4));
    Kill();
    EXPECT_EQ(StoredFuel(), 4);
    Launch();
    EXPECT_EQ(fuel->Fuel(), 4);
    EXPECT_EQ(Remaining("ff"), minutes(6));  // the unit keeps its expiry
    Play(minutes(6));
    EXPECT_EQ(fuel->Fuel(), 5);
}

// Units that came due while the game was closed arrive at once; the next keeps the schedule's phase.
TEST_F(Fuel, ARestartWithTheClockMovedForwardAddsTheUnitsThatCameDue) {
    for (int i = 0; i < 3; ++i) Spend();
    Quit();
    ClockMoved(minutes(25));  // the first unit was due 15 minutes ago
    Launch();
    EXPECT_EQ(fuel->Fuel(), 5);
    EXPECT_EQ(Remaining("ff"), minutes(5));
    EXPECT_EQ(StoredFuel(), 5);
    Quit();
    ClockMoved(hours(5));
    Launch();
    EXPECT_EQ(fuel->Fuel(), 6);  // never past the maximum
    EXPECT_FALSE(HasTimer("ff"));
}

// The device says five hours passed, the time service 25 minutes: the time service counts.
TEST_F(Fuel, RefillsCountOnTheTimeServiceNotOnTheDeviceClock) {
    for (int i = 0; i < 3; ++i) Spend();
    Quit();
    ServerSays(kStart + minutes(25));
    ClockMoved(hours(5));
    Launch();
    EXPECT_EQ(fuel->Fuel(), 5);
    EXPECT_EQ(Remaining("ff"), minutes(5));
}

TEST_F(Fuel, ARestartWithTheClockMovedBackDelaysTheNextUnitByOneSlotAtMost) {
    Spend();
    Play(minutes(6));
    Quit();
    ClockMoved(-hours(2));
    Launch();
    EXPECT_EQ(fuel->Fuel(), 5);
    EXPECT_EQ(Remaining("ff"), kSlot);
    Play(kSlot);
    EXPECT_EQ(fuel->Fuel(), 6);
}

TEST_F(Fuel, AFreezeDropsThePartialSlotAndStartsAFullOneWhenItEnds) {
    Spend();
    Spend();
    Play(minutes(8));
    fuel->StartFuelFreeze();
    EXPECT_TRUE(fuel->IsFuelFreezeActive());
    EXPECT_FALSE(HasTimer("ff"));
    EXPECT_EQ(fuel->FuelFreezeTimer(), kFreeze);
    EXPECT_FLOAT_EQ(fuel->RemainingFuelTimer(), 20 * 60);
    Play(kFreeze);
    EXPECT_FALSE(fuel->IsFuelFreezeActive());
    EXPECT_EQ(fuel->Fuel(), 4);
    EXPECT_EQ(Remaining("ff"), kSlot);
}

// Bought fuel above the maximum is neither capped nor topped up when a freeze ends.
TEST_F(Fuel, AFreezeEndingOnAFullTankStartsNoRefill) {
    fuel->SetFuel(9);
    fuel->StartFuelFreeze();
    Play(kFreeze);
    EXPECT_EQ(fuel->Fuel(), 9);
    EXPECT_FALSE(HasTimer("ff"));
}

TEST_F(Fuel, AFreezeSurvivesAKilledGame) {
    fuel->StartFuelFreeze();
    Play(minutes(30));
    Kill();
    Launch();
    EXPECT_TRUE(fuel->IsFuelFreezeActive());
    EXPECT_EQ(fuel->FuelFreezeTimer(), minutes(90));
}

class UnusableFuelConfiguration : public ProgressionWorld {
protected:
    void SetUp() override {
        Launch(Patched({{R"(<fuel_refill duration_minutes="10"/>)", R"(<fuel_refill duration_minutes="0"/>)"},
                        {R"(<visible_fuel value="6"/>)", R"(<visible_fuel value="-2"/>)"}}));
    }
};

TEST_F(UnusableFuelConfiguration, FallsBackToTheDefaultsWithALogLine) {
    EXPECT_EQ(fuel->MaxFuel(), DurvantFuelManager::kDefaultMaxFuel);
    EXPECT_EQ(fuel->FillTime(), DurvantFuelManager::kDefaultFillTime);
    EXPECT_TRUE(log.contains("fuel refill slot of 0"));
    fuel->SetFuel(5);
    Quit();
    ClockMoved(hours(1));
    Launch(Patched({{R"(<fuel_refill duration_minutes="10"/>)", R"(<fuel_refill duration_minutes="0"/>)"}}));
    EXPECT_EQ(fuel->Fuel(), 6);
}

// A negative count reads as an empty tank, one past anything the game can add up to (a flipped
// digit: 1,341,598,333) as a full one; both are logged and stored back sound.
TEST_F(Fuel, ADamagedStoredCountIsLoggedAndReadAsEmptyOrFull) {
    Quit();
    Prefs::SetInt(DurvantFuelManager::kFuelKey, -40);
    Prefs::Save();
    Launch();
    EXPECT_EQ(fuel->Fuel(), 0);
    EXPECT_TRUE(log.contains("Stored fuel -40"));
    EXPECT_TRUE(HasTimer("ff"));

    Quit();
    Prefs::SetInt(DurvantFuelManager::kFuelKey, 1341598333);
    Prefs::Save();
    Launch();
    EXPECT_EQ(fuel->Fuel(), fuel->MaxFuel());
    EXPECT_TRUE(log.contains("Stored fuel 1341598333"));
    fuel->SetFuel(fuel->Fuel() - 1);
    EXPECT_EQ(Prefs::GetInt(DurvantFuelManager::kFuelKey), fuel->MaxFuel() - 1);
}

}  // namespace

/*
 * Checks the game's price formulas by launching a progression world with a patched configuration,
 * overwriting the economy's run averages and comparing the results with hand-computed numbers. The
 * economy takes its averages from the configuration once, when it wakes, while its price methods
 * read the fields at call time, so a test can change avgCoinsForRun between calls without a
 * relaunch. Multipliers and discounts are patched into the configuration text before Launch
 * instead. Many expected values depend on where the rounding happens, so the case tables mix round
 * amounts with ones just past a rounding step.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProgressionWorld.h"
#include "game/progression/PriceData.h"

namespace {

using progression_test::Patched;

// Multipliers chosen so that the powers come out round.
std::string EconomyConfig() {
    // Each pair holds a piece of config.xml and its replacement, so an edit of those elements
    // there has to be repeated here. An acceleration of 2 at level 2 gives 2^(3 / 1.5 - 1) = 2,
    // and a turbo speed of 3 at level 5 gives 3^3 = 27.
    return Patched({
        {R"(<car id="Car_1_europe" acceleration="1.20" max_speed="1.23" resistance="1.17" turbo_speed="1.25"/>)",
         R"(<car id="Car_1_europe" acceleration="2" max_speed="1.5" resistance="1" turbo_speed="3"/>)"},
        {R"(<car id="Car_2_europe" acceleration="1.22")", R"(<car id="Car_2_europe" discount="15" acceleration="2")"},
        {R"(<car id="Car_3_europe" acceleration="1.24")", R"(<car id="Car_3_europe" discount="1" acceleration="2")"},
        {R"(<car id="Car_2_oriental" acceleration="1.27")", R"(<car id="Car_2_oriental" acceleration="2")"},
        {R"(<car id="Car_1_american" acceleration="1.30")", R"(<car id="Car_1_american" acceleration="2")"},
        {R"(<car id="Car_1_muscle" acceleration="1.35")", R"(<car id="Car_1_muscle" acceleration="2")"},
        {R"(<HelpingHand multiplier="0.85715")", R"(<HelpingHand multiplier="0.55")"},
        {R"(<tank unlock_xp_level="3" price="5000" alternativeCost="40" multiplier="1.6"/>)",
         R"(<tank unlock_xp_level="3" price="5000" alternativeCost="40" multiplier="1.2"/>)"},
    });
}

// Launches anew for each test, so averages overwritten by one test do not reach the next.
class Economy : public progression_test::ProgressionWorld {
protected:
    void SetUp() override { Launch(EconomyConfig()); }

    // The same level fills all four level arguments, so the stat name alone decides which
    // multiplier the cost uses.
    int UpgradeCost(CarId car, const char* stat, int level) {
        PlayerPersistentData::PlayerData data(car, level, level, level, level, true, false, false, 0, 0, 0,
                                              CurrencyType::FirstCurrency, CurrencyType::FirstCurrency);
        return economy->GetCarUpgradeCost(data, stat);
    }
};

TEST_F(Economy, ReadsItsAveragesOnceWhenItWakes) {
    EXPECT_EQ(DurvantEconomy::Instance(), economy);
    EXPECT_EQ(economy->avgCoinsForRun, 350);
    EXPECT_EQ(economy->avgXPForRun, 300);
}

TEST_F(Economy, MissionCostAndExperienceGrowByTheIncrementsPerPassedMission) {
    struct Case { int coins, xp, index, cost, rewardXP; };
    // The cost is the average plus 5 coins per index, the experience the average plus 100: 1500 +
    // 3 x 5 = 1515 and 800 + 3 x 100 = 1100. Zero averages leave the bare increments.
    const Case cases[] = {{1500, 800, 0, 1500, 800}, {1500, 800, 3, 1515, 1100}, {0, 0, 2, 10, 200}};
    for (const Case& c : cases) {
        economy->avgCoinsForRun = c.coins;
        economy->avgXPForRun = c.xp;
        const auto mission = economy->GetMissionData(c.index);
        EXPECT_EQ(mission.cost, c.cost) << c.index;
        EXPECT_EQ(mission.rewardXP, c.rewardXP) << c.index;
    }
}

TEST_F(Economy, BoosterPricesAreFixedOrMultiplesOfTheAverageRun) {
    struct Case { int coins; BoosterType type; float price; };
    // Shares of the average are 0.5, 0.4, 0.8 and 0.3 for the first four types; the other four
    // keep their price even at an average of 0.
    const Case cases[] = {
        {1500, BoosterType::Turbo, 750},       {1500, BoosterType::Shield, 600},
        {1500, BoosterType::SpecialCar, 1200}, {1500, BoosterType::MoreCheckpointTime, 450},
        {1500, BoosterType::DoubleCoins, 5},   {1500, BoosterType::DoubleExp, 5},
        {1500, BoosterType::SurprisePack, 2000}, {1500, BoosterType::MultiplePack, 3500},
        {0, BoosterType::Turbo, 0},            {0, BoosterType::DoubleCoins, 5},
        {0, BoosterType::MultiplePack, 3500},
    };
    for (const Case& c : cases) {
        economy->avgCoinsForRun = c.coins;
        EXPECT_FLOAT_EQ(economy->GetBoostPrice(c.type), c.price) << static_cast<int>(c.type) << " at " << c.coins;
    }
}

TEST_F(Economy, APriceDataAsksTheEconomyForBoostersOnly) {
    PriceData turbo(PriceData::PriceDataId::BoosterTurbo, CurrencyType::FirstCurrency);
    EXPECT_FLOAT_EQ(turbo.Price(), 175);
    PriceData doubler(PriceData::PriceDataId::BoosterDoubleExp, CurrencyType::SecondCurrency);
    EXPECT_FLOAT_EQ(doubler.Price(), 5);
    EXPECT_EQ(doubler.Currency(), CurrencyType::SecondCurrency);
    // An id that is no booster gets nothing from the economy: its price stays 0, or whatever the
    // field was set to.
    PriceData other(static_cast<PriceData::PriceDataId>(9), CurrencyType::FirstCurrency);
    EXPECT_FLOAT_EQ(other.Price(), 0);
    other.price = 12;
    EXPECT_FLOAT_EQ(other.ComputePrice(), 12);  // kept
    // Price() keeps its first result, 350 x 0.5 = 175, while ComputePrice() works it out again
    // from the new average, 2000 x 0.5 = 1000.
    economy->avgCoinsForRun = 2000;
    EXPECT_FLOAT_EQ(turbo.Price(), 175);  // computed once
    EXPECT_FLOAT_EQ(turbo.ComputePrice(), 1000);
}

TEST_F(Economy, SaveMeCostsTheMultiplierTimesTheAverageTruncated) {
    struct Case { int coins; SaveMeButtonType type; int cost; };
    // 550.55 would round to 551, so the expected 550 shows that the fraction is cut off. There is
    // no minimum price: a zero average costs 0.
    const Case cases[] = {{1001, SaveMeButtonType::HelpingHand, 550},  // 550.55
                          {1001, SaveMeButtonType::Time, 2002},  // 2002.01
                          {0, SaveMeButtonType::ThirdBolt, 0}};
    for (const Case& c : cases) {
        economy->avgCoinsForRun = c.coins;
        EXPECT_EQ(economy->GetSaveMeCost(c.type), c.cost) << static_cast<int>(c.type);
    }
}

// Upgrade cost: A + d^((level + 1) / 1.5 - 1) x group x A rounded up to 100; a discount takes its
// percent off, rounds up to a coin and then to 50.
TEST_F(Economy, CarUpgradeCostsFollowTheGroupTheStatMultiplierAndTheDiscount) {
    struct Case { int coins; CarId car; const char* stat; int level; int cost; };
    // Only the growth term is rounded to 100, not the sum: 1001 + 2100 = 3101. With the discount,
    // 826 + 1700 = 2526 becomes 2500.74 and ends at 2550; cutting the fraction first would have
    // given 2500. The group multiplies the growth term alone, so group 3 costs 1000 + 3 x 2000 =
    // 7000.
    const Case cases[] = {
        {1000, CarId::Car_1_europe, "acceleration", 2, 3000},   // 2^1 x 1000
        {1000, CarId::Car_2_europe, "acceleration", 2, 2550},   // 3000 less 15 %
        {826, CarId::Car_3_europe, "acceleration", 2, 2550},    // 2526 less 1 % = 2500.74 -> 2501 -> 2550
        {1000, CarId::Car_1_europe, "acceleration", 0, 1800},   // 2^(-1/3) x 1000 = 793.7 -> 800
        {1001, CarId::Car_1_europe, "acceleration", 2, 3101},   // 2002 -> 2100
        {1000, CarId::Car_1_europe, "maxSpeed", 2, 2500},
        {1000, CarId::Car_1_europe, "resistance", 9, 2000},
        {1000, CarId::Car_1_europe, "turboSpeed", 5, 28000},    // 3^3 x 1000
        {1000, CarId::Car_2_oriental, "acceleration", 2, 5000}, // group 2
        {1000, CarId::Car_1_american, "acceleration", 2, 7000}, // group 3
        {1000, CarId::Car_1_muscle, "acceleration", 2, 9000},   // group 4
        {0, CarId::Car_2_europe, "acceleration", 4, 0},
    };
    for (const Case& c : cases) {
        economy->avgCoinsForRun = c.coins;
        EXPECT_EQ(UpgradeCost(c.car, c.stat, c.level), c.cost) << carIdName(c.car) << " " << c.stat << " " << c.level;
    }
}

TEST_F(Economy, AnUnknownStatCostsNothingAndIsLogged) {
    EXPECT_EQ(UpgradeCost(CarId::Car_1_europe, "grip", 1), 0);
    EXPECT_TRUE(log.contains("grip"));
}

// A / 1.5 + m^(L - 1) x 2 x L x A, rounded up to 100; m = 1 for a car that is no special vehicle.
TEST_F(Economy, SpecialVehicleUpgradePricesGrowWithTheVehiclesMultiplier) {
    struct Case { CarId car; int level; int price; };
    // Here the whole sum is rounded, unlike the car upgrades: 666.7 + 4800 = 5466.7 gives 5500. At
    // level 1 the power is m^0 = 1, so Tank and Plane cost the same.
    const Case cases[] = {
        {CarId::Tank, 2, 5500},         // 666.7 + 1.2 x 4000
        {CarId::Tank, 1, 2700},         // 666.7 + 2000, whatever m is
        {CarId::Plane, 1, 2700},
        {CarId::Plane, 3, 24700},       // 666.7 + 4 x 6000
        {CarId::Car_1_europe, 3, 6700}, // m = 1
    };
    economy->avgCoinsForRun = 1000;
    for (const Case& c : cases)
        EXPECT_EQ(economy->GetSpecialVehicleUpgradePrice(c.car, c.level), c.price) << carIdName(c.car) << " " << c.level;
    // The special vehicles' records ask for the level being bought.
    UnlockingManager::SpecialCarData* tank = unlocking->GetSpecialCarData(CarId::Tank);
    ASSERT_NE(tank, nullptr);
    // A record at level 1 asks for level 2's price, 5500; passing its own level would give 2700.
    tank->level = 1;
    EXPECT_EQ(tank->upgradeCost(), 5500);
}

class ShortSpecialVehicleList : public progression_test::ProgressionWorld {
protected:
    void SetUp() override {
        // An empty replacement removes the plane's element, so the list of multipliers is one
        // entry short.
        Launch(Patched({{R"(<plane unlock_xp_level="15" price="40000" alternativeCost="220" multiplier="2"/>)", ""}}));
    }
};

TEST_F(ShortSpecialVehicleList, PricesTheMissingVehicleWithMultiplierOne) {
    economy->avgCoinsForRun = 1000;
    // The formula still runs with m = 1: 666.7 + 6000 gives 6700, where the plane's own multiplier
    // of 2 gives 24700.
    EXPECT_EQ(economy->GetSpecialVehicleUpgradePrice(CarId::Plane, 3), 6700);
    EXPECT_TRUE(log.contains("no multiplier for vehicle 4"));
}

}  // namespace

/*
 * Feeds small configuration documents to the loader and checks the car data it hands back:
 * catalogue entries, physics, upgrade multipliers and garage settings. The tests build documents
 * with loadConfig or loadGeneral, and use a DurvantDataLoader directly where the parse is expected
 * to fail. Much of what they pin down is the value given for an absent attribute, which differs
 * from field to field: NaN, -1, zero or a certain currency.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestSupport.h"

using testing::ElementsAre;

namespace {

// The eight values all differ, so a stat read from the wrong attribute shows up in the checks.
constexpr const char* carStats =
    " min_acceleration=\"1\" max_acceleration=\"5\" min_speed=\"2\" max_speed=\"6\" min_resistance=\"3\""
    " max_resistance=\"7\" min_turbospeed=\"4\" max_turbospeed=\"8\"";

// Takes buyCost and the optional attributes through extra, so a test can leave out or spoil just
// one of them.
std::string car(std::string_view id, std::string_view extra) {
    return "<car id=\"" + std::string(id) + "\"" + carStats + " " + std::string(extra) + "/>";
}

}  // namespace

TEST(CarsConfig, CatalogueEntries) {
    const auto loader = loadConfig("<cars>" + car("Car_1_europe", "buyCost=\"0\"") +
                                   car("Car_2_europe",
                                       "buyCost=\"500\" currencyBuyType=\"coins\" lockedByDaily=\"1\""
                                       " unlock_xp_level=\"4\" alternativeCost=\"20\""
                                       " alternativeCurrencyType=\"diamonds\"") +
                                   car("Car_3_europe", "buyCost=\"900\" currencyBuyType=\"Coins\"") + "</cars>");

    const PlayerExternalData& free = loader->GetPlayerData(CarId::Car_1_europe);
    // A car that costs 0 starts unlocked, while the one priced at 500 starts locked.
    EXPECT_FALSE(free.locked);
    EXPECT_EQ(free.minAcceleration, 1);
    EXPECT_EQ(free.maxMaxSpeed, 6);
    EXPECT_EQ(free.minResistance, 3);
    EXPECT_EQ(free.maxTurboSpeed, 8);
    // The defaults are not alike: with no attribute the buying currency is SecondCurrency, but the
    // alternative and upgrade currencies are FirstCurrency. An absent level or alternative cost
    // reads as -1, which keeps it apart from a real 0.
    EXPECT_EQ(free.buyCurrency, CurrencyType::SecondCurrency);
    EXPECT_EQ(free.unlockAtLevel, -1);
    EXPECT_EQ(free.alternativeCost, -1);
    EXPECT_EQ(free.alternativeBuyCurrency, CurrencyType::FirstCurrency);
    EXPECT_EQ(free.upgradeCurrency, CurrencyType::FirstCurrency);

    const PlayerExternalData& priced = loader->GetPlayerData(CarId::Car_2_europe);
    EXPECT_TRUE(priced.locked);
    EXPECT_EQ(priced.buyCost, 500);
    EXPECT_EQ(priced.buyCurrency, CurrencyType::FirstCurrency);
    EXPECT_EQ(priced.lockedByDaily, 1);
    EXPECT_EQ(priced.unlockAtLevel, 4);
    EXPECT_EQ(priced.alternativeCost, 20);
    EXPECT_EQ(priced.alternativeBuyCurrency, CurrencyType::SecondCurrency);

    // The match is case-sensitive: "coins" gives FirstCurrency, while "Coins" gives the same
    // result as no attribute.
    EXPECT_EQ(loader->GetPlayerData(CarId::Car_3_europe).buyCurrency, CurrencyType::SecondCurrency);
}

TEST(CarsConfig, InvalidCatalogues) {
    // In order: a repeated id, no buyCost, a buyCost that is not a number, an id in the wrong
    // case, and an optional cost that is not a number. Each is enough to refuse the document, so
    // an optional attribute may be absent but not malformed.
    for (const std::string& cars :
         {car("Car_1_europe", "buyCost=\"0\"") + car("Car_1_europe", "buyCost=\"1\""), car("Car_1_europe", ""),
          car("Car_1_europe", "buyCost=\"x\""), car("car_1_europe", "buyCost=\"0\""),
          car("Car_1_europe", "buyCost=\"0\" alternativeCost=\"none\"")}) {
        DurvantDataLoader loader;
        EXPECT_FALSE(loader.ParseConfigXML("<config><cars>" + cars + "</cars></config>", false)) << cars;
    }
}

TEST(CarsConfig, PhysicsOfThePlayerAndTheTraffic) {
    const auto loader = loadConfig(
        "<car_physics>"
        "<player acceleration=\"10,20\" max_speed=\"30,40\" resistance=\"0.5,1\" turbo_speed=\"50,60\""
        " side_acceleration=\"8\" limitMaxSpeed=\"70\" speedReductionPerHit=\"0.3\"/>"
        "<special_vehicles acceleration=\"1,2\" max_speed=\"3,4\" resistance=\"5,6\" turbo_speed=\"7,8\""
        " speedReductionPerHit=\"0.8\"/>"
        "<opponent acceleration=\"4\" max_speed=\"25\" max_speed_wrong_direction=\"20\"/>"
        "</car_physics>");
    const PlayerPhysicParameters& player = loader->GetPlayerPhysicData("player");
    EXPECT_THAT(player.acceleration, ElementsAre(10.0f, 20.0f));
    EXPECT_THAT(player.maxSpeed, ElementsAre(30.0f, 40.0f));
    EXPECT_THAT(player.resistance, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(player.turboSpeed, ElementsAre(50.0f, 60.0f));
    EXPECT_FLOAT_EQ(player.sideAcceleration, 8.0f);
    EXPECT_FLOAT_EQ(player.limitMaxSpeed, 70.0f);
    // The special vehicles give no limit, and NaN marks that. NaN compares unequal even to itself,
    // so callers have to test for it with isnan.
    EXPECT_TRUE(std::isnan(loader->GetPlayerPhysicData("special_vehicles").limitMaxSpeed));

    const OpponentPhysicParameters& opponent = loader->GetOpponentPhysicData("opponent");
    EXPECT_FLOAT_EQ(opponent.acceleration, 4.0f);
    EXPECT_FLOAT_EQ(opponent.maxSpeed, 25.0f);
    EXPECT_FLOAT_EQ(opponent.maxSpeedWrongDirection, 20.0f);
    EXPECT_TRUE(std::isnan(opponent.sideAcceleration));

    // There is one value for the whole section: the player's 0.3 would leave 0.7, but
    // special_vehicles comes later with 0.8 and leaves 1 - 0.8 = 0.2.
    EXPECT_NEAR(loader->GetPlayerSpeedReductionPerHit(), 0.2f, 1e-6f);  // the later child wins
}

TEST(CarsConfig, SpeedKeptAfterAHitIsClamped) {
    const struct {
        const char* reduction;
        // The share of speed kept is 1 minus the reduction, held between 0 and 1: 1.4 would give
        // -0.4 and becomes 0, -0.5 would give 1.5 and becomes 1.
        float kept;
    } cases[] = {{"1.4", 0.0f}, {"-0.5", 1.0f}, {"0.25", 0.75f}};
    for (const auto& c : cases) {
        const auto loader = loadConfig(std::string("<car_physics><player acceleration=\"1,2\" max_speed=\"1,2\""
                                                   " resistance=\"1,2\" turbo_speed=\"1,2\" speedReductionPerHit=\"") +
                                       c.reduction + "\"/></car_physics>");
        EXPECT_FLOAT_EQ(loader->GetPlayerSpeedReductionPerHit(), c.kept) << c.reduction;
    }
    // With no car_physics section at all, half the speed is kept.
    EXPECT_FLOAT_EQ(loadConfig("")->GetPlayerSpeedReductionPerHit(), 0.5f);
}

TEST(CarsConfig, UpgradeMultipliersAndDiscounts) {
    const auto loader = loadConfig(
        "<cars_update><c id=\"Car_1_europe\" acceleration=\"1.1\" max_speed=\"1.2\" resistance=\"1.3\""
        " turbo_speed=\"1.4\" discount=\"0.1\"/><c id=\"Car_2_europe\" acceleration=\"2\"/></cars_update>");
    const auto multipliers = loader->GetCarUpgradeMultiplierData("Car_1_europe");
    EXPECT_FLOAT_EQ(multipliers.acceleration_mult, 1.1f);
    EXPECT_FLOAT_EQ(multipliers.maxSpeed_mult, 1.2f);
    EXPECT_FLOAT_EQ(multipliers.resistance_mult, 1.3f);
    EXPECT_FLOAT_EQ(multipliers.turbo_speed_mult, 1.4f);
    // A missing multiplier is NaN, but a missing discount below is 0, so a discount can be used
    // without a check.
    EXPECT_TRUE(std::isnan(loader->GetCarUpgradeMultiplierData("Car_2_europe").turbo_speed_mult));
    EXPECT_FLOAT_EQ(loader->GetCarsUpgradesDiscount("Car_1_europe"), 0.1f);
    EXPECT_FLOAT_EQ(loader->GetCarsUpgradesDiscount("Car_2_europe"), 0.0f);

    // The id is the key of the entry, so an element without one makes the whole document invalid.
    DurvantDataLoader withoutId;
    EXPECT_FALSE(
        withoutId.ParseConfigXML("<config><cars_update><c acceleration=\"1\"/></cars_update></config>", false));
}

TEST(CarsConfig, GarageTiersAndStartingCurrencies) {
    // The lists need not be of equal length: there are four thresholds but three prices, and the
    // loader fills in nothing.
    const auto loader = loadGeneral(
        "<tiers_count value=\"4\"/><max_player_level value=\"60\"/><initial_currencies diamonds=\"5\" coins=\"900\"/>"
        "<tiers_xp_threshold value=\"0,5,10,15\" buy_for=\"0,50,90,150\"/>"
        "<tiers_price value=\"0,100,200\" currency=\"Coin,Coin,Diamond\"/><tiers_coming_soon value=\"0,0,1,1\"/>");
    EXPECT_EQ(loader->GetTiersCount(), 4);
    EXPECT_EQ(loader->GetMaxPlayerLevel(), 60);
    EXPECT_EQ(loader->GetInitialDiamonds(), 5);
    EXPECT_EQ(loader->GetInitialCoins(), 900);
    EXPECT_THAT(loader->GetTiersPlayerLevelThreshold(), ElementsAre(0.0f, 5.0f, 10.0f, 15.0f));
    EXPECT_THAT(loader->GetTiersBuyFor(), ElementsAre(0.0f, 50.0f, 90.0f, 150.0f));
    EXPECT_THAT(loader->GetTiersPrices(), ElementsAre(0.0f, 100.0f, 200.0f));
    // Tier currencies are spelled "Coin" and "Diamond" here, unlike the lower-case plural "coins"
    // in the car catalogue.
    EXPECT_EQ(loader->GetTiersCurrencies()[2], CurrencyType::SecondCurrency);
    EXPECT_THAT(loader->GetTiersComingSoon(), ElementsAre(false, false, true, true));

    // An element that is present without a value gives 4 tiers, whereas a document without the
    // element leaves the count at -1. The player level reads -1 here.
    EXPECT_EQ(loadGeneral("<tiers_count/><max_player_level/>")->GetTiersCount(), 4);
    EXPECT_EQ(loadGeneral("<tiers_count/><max_player_level/>")->GetMaxPlayerLevel(), -1);
}

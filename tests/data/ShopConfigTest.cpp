/*
 * Feeds small XML strings to the configuration loader and compares what its getters return,
 * covering packs per shop tab, boost and in-app prices, offers, fuel and economy values. Each test
 * builds its own loader, so no state passes between them. Much of the checking concerns incomplete
 * input, where a missing element and an element without attributes can give different answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestSupport.h"

using testing::ElementsAre;

namespace {

using Pack = ShopTables::Pack;

}  // namespace

TEST(ShopConfig, PacksByTabAndPercentageFlags) {
    const auto loader = loadConfig(
        "<shop><coins show_perc=\"1\"><p quantity=\"500\" price=\"1\"/><p quantity=\"1200\" price=\"2\"/></coins>"
        "<diamonds show_perc=\"2\"><p quantity=\"20\" price=\"1\"/></diamonds>"
        "<gems show_perc=\"1\"><p quantity=\"1\" price=\"1\"/></gems>"
        "<fuel show_perc=\"0\"/></shop>");
    EXPECT_THAT(loader->GetShopData(ShopPopupTypes::Money), ElementsAre(Pack{500, 1}, Pack{1200, 2}));
    EXPECT_THAT(loader->GetShopData(ShopPopupTypes::Diamonds), ElementsAre(Pack{20, 1}));
    EXPECT_TRUE(loader->GetShopData(ShopPopupTypes::Fuel).empty());
    EXPECT_TRUE(loader->GetShowShopPerc(ShopPopupTypes::Money));
    EXPECT_FALSE(loader->GetShowShopPerc(ShopPopupTypes::Diamonds));
    EXPECT_TRUE(loader->GetShowShopPerc(ShopPopupTypes::Fuel));  // a group without packs leaves its flag on
    EXPECT_TRUE(loader->GetShowShopPerc(ShopPopupTypes::FuelFreeze));

    // Fuel and FuelFreeze read the same fuel group. Here it has a pack but no show_perc, and the
    // flag comes out false.
    const auto fuel = loadConfig("<shop><fuel><p quantity=\"3\" price=\"5\"/></fuel></shop>");
    EXPECT_FALSE(fuel->GetShowShopPerc(ShopPopupTypes::Fuel));
    EXPECT_THAT(fuel->GetShopData(ShopPopupTypes::FuelFreeze), ElementsAre(Pack{3, 5}));

    // A pack without a price makes the whole parse return false, even in gems, a group whose packs
    // are never looked up here.
    DurvantDataLoader droppedButChecked;
    EXPECT_FALSE(
        droppedButChecked.ParseConfigXML("<config><shop><gems><p quantity=\"1\"/></gems></shop></config>", false));
}

TEST(ShopConfig, BoostersInappsAndOffers) {
    const auto loader = loadConfig(
        "<boosts><Turbo value=\"100\" multiplier=\"2\"/><SurprisePack multiplier=\"0.8\"/><Shield/></boosts>"
        "<inapps><a product_id=\"diamonds_1\" price=\"0.99\"/><b product_id=\"diamonds_2\"/></inapps>"
        "<specials><Money><popular id=\"2\"/><best id=\"0\"/><other id=\"9\"/><popular id=\"3\"/></Money></specials>");
    // Turbo carries both attributes and value wins, giving 100 rather than 2. SurprisePack has
    // only a multiplier, so that is used. Shield has neither and yields NaN, which needs isnan
    // because NaN never compares equal.
    EXPECT_FLOAT_EQ(loader->GetBoostPrice(BoosterType::Turbo), 100.0f);
    EXPECT_FLOAT_EQ(loader->GetBoostPrice(BoosterType::SurprisePack), 0.8f);
    EXPECT_TRUE(std::isnan(loader->GetBoostPrice(BoosterType::Shield)));
    EXPECT_TRUE(loader->IsInappPriceAvailable("diamonds_1"));
    EXPECT_FLOAT_EQ(loader->GetInappPriceInDollars("diamonds_1"), 0.99f);
    // A listed product without a price gives NaN, while an unlisted one gives 0.
    EXPECT_TRUE(std::isnan(loader->GetInappPriceInDollars("diamonds_2")));
    EXPECT_FALSE(loader->IsInappPriceAvailable("diamonds_9"));
    EXPECT_FLOAT_EQ(loader->GetInappPriceInDollars("diamonds_9"), 0.0f);
    const ShopOffers& offers = loader->GetOffersData(ShopPopupTypes::Money);
    EXPECT_EQ(offers.type, ShopPopupTypes::Money);
    // Ids are grouped by element name in document order: popular gives 2 and 3, best gives 0, and
    // the 9 under other lands in neither list.
    EXPECT_THAT(offers.specialOffers, ElementsAre(2, 3));
    EXPECT_THAT(offers.bestOffers, ElementsAre(0));
}

TEST(ShopConfig, FuelAndEconomySettings) {
    const auto loader = loadGeneral(
        "<visible_fuel value=\"5\"/><fuel_freeze duration_hours=\"2\" notification_advance_seconds=\"300\"/>"
        "<fuel_refill duration_minutes=\"10\"/><first_fuel_gift quantity=\"3\" enabled=\"2\"/>"
        "<avg_coins_per_run value=\"1500\"/><avg_xp_per_run value=\"800\"/><popup_store/>");
    EXPECT_EQ(loader->GetFuelVisibleInBar(), 5);
    EXPECT_FLOAT_EQ(loader->GetFuelFreezeTime(), 2.0f);
    EXPECT_FLOAT_EQ(loader->GetFuelFreezeNotificationTime(), 300.0f);
    EXPECT_FLOAT_EQ(loader->GetFuelSingleRefillTime(), 10.0f);
    EXPECT_EQ(loader->GetFirstFuelGift(), 3);
    // For this switch 2 counts as off, and the last check shows 1 as on.
    EXPECT_FALSE(loader->GetFirstFuelGiftEnabled());
    EXPECT_EQ(loader->GetAvgCoinsForRun(), 1500);
    EXPECT_EQ(loader->GetAvgXPForRun(), 800);
    // An empty popup_store gives zeros, whereas a document without the element leaves -1 in both
    // places.
    EXPECT_THAT(loader->GetPopupStoreData(), ElementsAre(0, 0));
    EXPECT_THAT(loadConfig("")->GetPopupStoreData(), ElementsAre(-1, -1));
    EXPECT_TRUE(loadGeneral("<first_fuel_gift enabled=\"1\"/>")->GetFirstFuelGiftEnabled());
}

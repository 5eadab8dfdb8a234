/*
 * Checks what a spin pays and how the shop's product list is filled and searched. The spin test
 * swaps the manager's random generator for one with a known draw, asks for a tier's reward, and
 * compares the profile and fuel balances before and after. The shop test sizes the list first,
 * then sends row-and-value texts whose callbacks write the fields, and last looks products up by
 * name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProgressionWorld.h"
#include "game/progression/DurvantShop.h"
#include "game/progression/DurvantSpinGameManager.h"

namespace {

using namespace progression_test;
using Tier = DurvantSpinGameManager::SpinPrizes;

// Always the same draw.
class FixedDraw : public QRT::Core::RandomGenerator {
public:
    explicit FixedDraw(int draw) : draw_(draw) {}
    // The bounds are ignored, so a case can force a draw whatever range the manager asks for.
    int Range(int, int) override { return draw_; }
    float Value() override { return 0; }
    void NextBytes(std::span<std::uint8_t>) override {}

private:
    int draw_;
};

class SpinGame : public ProgressionWorld {
protected:
    void SetUp() override {
        Launch();
        manager = &engine.createObject("SpinGame").addComponent<DurvantSpinGameManager>();
    }
    DurvantSpinGameManager* manager = nullptr;
};

TEST_F(SpinGame, EachDrawGivesItsTiersPrizeInListOrder) {
    struct Case {
        Tier tier;
        int draw, spins, coins, diamonds, fuel;
    };
    // Draw 2 pays 100 coins for Little but 500 for Medium; draw 0, Precious with draw 3 and the
    // cast tier 7 leave all four balances alone.
    for (const Case& c : {Case{Tier::Little, 0, 0, 0, 0, 0}, Case{Tier::Little, 1, 1, 0, 0, 0},
                          Case{Tier::Little, 2, 0, 100, 0, 0}, Case{Tier::Little, 3, 0, 0, 1, 0},
                          Case{Tier::Medium, 1, 2, 0, 0, 0}, Case{Tier::Medium, 2, 0, 500, 0, 0},
                          Case{Tier::Medium, 3, 0, 0, 2, 0}, Case{Tier::Precious, 1, 0, 0, 25, 0},
                          Case{Tier::Precious, 2, 0, 0, 0, 10}, Case{Tier::Precious, 3, 0, 0, 0, 0},
                          Case{static_cast<Tier>(7), 1, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tier)) + " " + std::to_string(c.draw));
        manager->random = std::make_unique<FixedDraw>(c.draw);
        // Read afresh for each case, because prizes pile up in one profile: Medium's two spins
        // land on top of the one Little already paid.
        const int spins = Profile().ExtraSpin(), diamonds = Profile().Diamonds(), units = fuel->Fuel();
        const float coins = Profile().Coins();
        manager->SpinGameReward(c.tier);
        EXPECT_EQ(Profile().ExtraSpin(), spins + c.spins);
        EXPECT_FLOAT_EQ(Profile().Coins(), coins + static_cast<float>(c.coins));
        EXPECT_EQ(Profile().Diamonds(), diamonds + c.diamonds);
        EXPECT_EQ(fuel->Fuel(), units + c.fuel);
    }
}

TEST_F(SpinGame, TheShopListIsFilledByTextCallbacksAndFoundByItsIdsLastPart) {
    DurvantShop& shop = engine.createObject("Shop").addComponent<DurvantShop>();
    // The count arrives as text and must come first, since it creates rows 0 and 1 for the data
    // below.
    shop.onRequestStart("2");
    ASSERT_EQ(shop.products.size(), 2u);
    const auto setId = [](DurvantShop::inAppPurchProduct& product, std::string_view value) { product.id = value; };
    shop.onProductData("0|com.game.gems_small", setId);
    shop.onProductData("1|com.game.gems_big", setId);
    shop.onProductData("5|com.game.nothing", setId);  // no such row: logged, nothing written
    // Nothing follows the bar, yet the callback still runs on row 1.
    shop.onProductData("1|", [](DurvantShop::inAppPurchProduct& product, std::string_view) { product.price = "0.99"; });
    ASSERT_NE(shop.GetProductFromName("gems_big"), nullptr);
    EXPECT_EQ(shop.GetProductFromName("gems_big")->ToString(), "com.game.gems_big,  (), price: 0.99");
    // The last part must match whole: "gems" only begins "gems_small" and "gems_big".
    EXPECT_EQ(shop.GetProductFromName("gems"), nullptr);
    // A count that is not a number logs an error and keeps the two rows.
    shop.onRequestStart("many");
    EXPECT_EQ(shop.products.size(), 2u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no count"));
}

}  // namespace

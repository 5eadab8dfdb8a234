#include <gtest/gtest.h>

#include <array>

#include "BootedRace.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantBooster.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "ui/framework/UIManager.h"

namespace {

using Type = DurvantBooster::BoosterType;

// The boosters of a booted returning player's game, with money enough for any of them.
class Boosters : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        Profile().SetCoins(1e6f);
        Profile().SetDiamonds(1000);
    }
    static DurvantBooster::Booster& Of(Type type) { return *DurvantBooster::Instance().GetBoosterById(type); }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }
    static float Counter(AchievementType type) {
        return DurvantAchievements::Instance()->GetAchievement(type)->Counter();
    }
};

// Whatever the count asked, the stock holds one unit, and one unit is what is charged; coins
// and goods are stored together.
TEST_F(Boosters, ABoosterBoughtTwiceOverIsOneUnitChargedOnce) {
    for (Type type : {Type::Turbo, Type::DoubleCoins}) {
        DurvantBooster::Booster& booster = Of(type);
        const float price = booster.priceData.Price();
        ASSERT_GT(price, 0);
        const bool coins = booster.priceData.Currency() == CurrencyType::FirstCurrency;
        const float before = coins ? Profile().Coins() : static_cast<float>(Profile().Diamonds());
        ASSERT_TRUE(booster.TryBuying(2, false, false));
        const float after = coins ? Profile().Coins() : static_cast<float>(Profile().Diamonds());
        EXPECT_FLOAT_EQ(before - after, price) << booster.name;
        EXPECT_EQ(booster.quantity, 1);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantBooster::StoredKey(type)), 1);
        EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), Profile().Coins());
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds"), Profile().Diamonds());
    }
}

TEST_F(Boosters, TooLittleMoneyOrABoosterAlreadyHeldBuysNothing) {
    DurvantBooster::Booster& shield = Of(Type::Shield);
    Profile().SetCoins(shield.priceData.Price() - 1);
    EXPECT_FALSE(shield.TryBuying(1, false, false));
    EXPECT_EQ(shield.quantity, 0);
    EXPECT_FLOAT_EQ(Profile().Coins(), shield.priceData.Price() - 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantBooster::StoredKey(Type::Shield)), 0);

    // Equipped and unequipped again: in stock, so a second purchase is refused.
    Profile().SetCoins(1e6f);
    ASSERT_TRUE(shield.TryBuying(1, false, false));
    ASSERT_TRUE(shield.TryEquipping());
    EXPECT_TRUE(shield.equipped);
    EXPECT_EQ(shield.quantity, 0);
    ASSERT_TRUE(shield.TryEquipping());
    EXPECT_FALSE(shield.equipped);
    EXPECT_EQ(shield.quantity, 1);
    const float coins = Profile().Coins();
    EXPECT_FALSE(shield.TryBuying(1, false, false));
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_EQ(FrontPopup(), "SingleButtonPopup");
}

// The multiple pack equips the six single boosters free, leaves an equipped one alone and is
// itself never held, so it can be bought again.
TEST_F(Boosters, TheMultiplePackEquipsEverySingleBoosterAndChargesOnlyItsOwnPrice) {
    ASSERT_TRUE(Of(Type::Turbo).TryBuying(1, false, false));
    ASSERT_TRUE(Of(Type::Turbo).TryEquipping());
    DurvantBooster::Booster& pack = Of(Type::MultiplePack);
    const float coins = Profile().Coins();
    ASSERT_TRUE(pack.TryBuying(1, false, false));
    EXPECT_FLOAT_EQ(coins - Profile().Coins(), pack.priceData.Price());
    for (int type = 0; type < 6; ++type) {
        const DurvantBooster::Booster& booster = Of(static_cast<Type>(type));
        EXPECT_TRUE(booster.equipped) << booster.name;
        EXPECT_EQ(booster.quantity, 0) << booster.name;
    }
    EXPECT_TRUE(pack.used);
    EXPECT_TRUE(Of(Type::SurprisePack).used);
    EXPECT_FALSE(pack.equipped);
    EXPECT_TRUE(pack.TryBuying(1, false, false));
}

// A bought booster stays equipped across a restart of the game, until a run uses it.
TEST_F(Boosters, AnEquippedBoosterComesBackEquippedInANewGame) {
    ASSERT_TRUE(Of(Type::DoubleExp).TryBuying(1, false, false));
    ASSERT_TRUE(Of(Type::DoubleExp).TryEquipping());
    engine.destroy(Gameplay().gameObject());
    frames(1);
    EXPECT_EQ(DurvantGameplay::Instance(), nullptr);
    EXPECT_TRUE(Of(Type::DoubleExp).equipped);
    EXPECT_FALSE(Of(Type::Turbo).equipped);
}

TEST_F(Boosters, ActivatingWithNothingEquippedClearsTheStoreAndCountsNothing) {
    DurvantBooster::Instance();  // a key written behind the boosters' back
    EncryptedPlayerPrefs::SetInt(DurvantBooster::StoredKey(Type::Shield), 1);
    const float easy = Counter(AchievementType::USE_BOOST_EASY);
    DurvantBooster::Instance().ActivateEquippedBoosters();
    for (int type = 0; type < DurvantBooster::kCount; ++type)
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantBooster::StoredKey(static_cast<Type>(type)), -1), 0);
    EXPECT_FLOAT_EQ(Counter(AchievementType::USE_BOOST_EASY), easy);
}

// In the race, the boost button activates the equipped boosters: each tells the run, counts for
// the achievements and is spent.
TEST_F(Boosters, TheBoostButtonActivatesTheEquippedBoosters) {
    for (Type type : {Type::Shield, Type::DoubleCoins}) {
        ASSERT_TRUE(Of(type).TryBuying(1, false, false));
        ASSERT_TRUE(Of(type).TryEquipping());
    }
    const float easy = Counter(AchievementType::USE_BOOST_EASY), hard = Counter(AchievementType::USE_BOOST_HARD);
    StartRace();
    ASSERT_TRUE(StepUntil([] { return UIIngamePage::Instance()->BoostButtonShown(); }, 300));
    Press("UIManager/UI/IngamePage/BoostBtn");
    EXPECT_TRUE(Gameplay().PlayerKinematics()->ShieldOn());
    EXPECT_EQ(Gameplay().MoneyMultiplier(), 2);
    EXPECT_FLOAT_EQ(Counter(AchievementType::USE_BOOST_EASY), easy + 2);
    EXPECT_FLOAT_EQ(Counter(AchievementType::USE_BOOST_HARD), hard + 2);
    EXPECT_TRUE(Gameplay().InitBoosters()[static_cast<std::size_t>(Type::Shield)]);
    for (Type type : {Type::Shield, Type::DoubleCoins}) {
        EXPECT_FALSE(Of(type).equipped);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantBooster::StoredKey(type)), 0);
    }
}

}  // namespace

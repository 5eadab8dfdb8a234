/*
 * Runs the real progression managers to check how experience becomes levels, how each level pays
 * its reward, and what a restart keeps. The fixture launches a game with a patched configuration
 * in its own temporary directory, and the tests then push experience through the profile and read
 * the effects on coins, diamonds, fuel and spins. The restart tests close or kill the game,
 * sometimes edit the stored values, and launch again over the same settings file. The manager
 * pointers are set by a launch, so they must not be used between a close and the next launch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProgressionWorld.h"

namespace {

using namespace progression_test;
using Unlockable = DurvantRankManager::Unlockable;
using Kind = DurvantRankManager::UnlockableType;

// Level 4's bonus unlocks Europe's top car (Car_3_europe unlocks at 4); free spins move to 7.
std::string RewardsConfig() {
    // The searched text has to match the configuration character for character, spacing and
    // attribute order included. Otherwise Patched records a failure and leaves the configuration
    // as it was.
    return Patched({{R"(<bonus type="FreeSpinsPack" level="4" quantity="1"/>)",
                     R"(<bonus type="Other" level="4" quantity="1"/><bonus type="FreeSpinsPack" level="7" quantity="1"/>)"}});
}

class Rank : public ProgressionWorld {
protected:
    // A relaunch inside a test must pass the same configuration again, because the default
    // argument of Launch is the unpatched one.
    void SetUp() override { Launch(RewardsConfig()); }

    // Adds what completes the current level.
    void LevelUp() {
        PlayerPersistentData& profile = Profile();
        // Adding exactly the missing points lands on the threshold, so one level is gained and
        // nothing carries over: from 0 of 5000, 5000 points give level 2 with 0 experience.
        profile.UpdateExperiencePoints(profile.NextExperienceLevelThreshold() - profile.Experience(), false);
    }
    // A copy of the balances at one moment; two of them, taken before and after a step, show what
    // that step granted.
    struct Wallet {
        float coins;
        int diamonds, fuel, spins;
        bool freeze;
    };
    Wallet Now() {
        return {Profile().Coins(), Profile().Diamonds(), fuel->Fuel(), Profile().ExtraSpin(), fuel->IsFuelFreezeActive()};
    }
    // The pixel density serves as a marker, so a test can tell which sprite came back without
    // loading a texture.
    static engine::render::Sprite Tagged(float tag) {
        engine::render::Sprite sprite;
        sprite.pixelsPerUnit = tag;
        return sprite;
    }
};

TEST_F(Rank, IsTheLevelPlusTheProgressToTwoDecimalsHalvesToEven) {
    struct Case { int experience; float rank; };
    // With a threshold of 5000, 625 points are 0.125 and round down to 0.12, while 1875 are 0.375
    // and round up to 0.38: a tie goes to the even digit.
    const Case cases[] = {{0, 1.0f}, {2500, 1.5f}, {1234, 1.25f}, {625, 1.12f}, {1875, 1.38f}, {5000, 2.0f}};
    for (const Case& c : cases) {
        Profile().SetExperience(c.experience);
        EXPECT_FLOAT_EQ(rank->CurrentRank(), c.rank) << c.experience;
    }
}

TEST_F(Rank, LevelsRiseAtTheirThresholds) {
    struct Case { int points; int level, experience, threshold; };
    // The rows build on each other, since the profile is not reset between them. At level 2 with 0
    // experience, 10500 points pass the threshold of 10000 and leave 500 at level 3; 11499 more
    // stop one short of 12000.
    const Case cases[] = {{4999, 1, 4999, 5000}, {1, 2, 0, 10000}, {10500, 3, 500, 12000}, {11499, 3, 11999, 12000},
                          {1, 4, 0, 14000}};
    for (const Case& c : cases) {
        Profile().UpdateExperiencePoints(c.points, false);
        EXPECT_EQ(Profile().Level(), c.level) << c.points;
        EXPECT_EQ(Profile().Experience(), c.experience) << c.points;
        EXPECT_EQ(Profile().NextExperienceLevelThreshold(), c.threshold) << c.points;
    }
}

// A new player: three locked locations, the four top cars, four special vehicles (Bigfoot is free).
TEST_F(Rank, ListsWhatIsLockedByRankOnceHoweverOftenItIsRead) {
    // The first result is dropped on purpose: a list that grew with each read would hold more than
    // 11 items on the second.
    rank->UnlockableItems();
    const std::vector<Unlockable>& items = rank->UnlockableItems();
    std::vector<std::pair<Kind, int>> seen;
    for (const Unlockable& item : items) seen.emplace_back(item.category, item.rankLevel);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const Unlockable& a, const Unlockable& b) { return a.rankLevel < b.rankLevel; }));
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Unlockable& u) { return u.category == Kind::Tier; }), 3);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Unlockable& u) { return u.category == Kind::Car; }), 4);
    EXPECT_EQ(items.front().category, Kind::SpecialVehicle);  // the tank at level 3
    EXPECT_EQ(items.front().carId, CarId::Tank);
}

TEST_F(Rank, CarPicturesGoByPositionAndMissingPicturesAreNone) {
    rank->carSprites = {Tagged(1), Tagged(2)};
    // An owned car leaves the list, so three of the four top cars remain.
    Profile().GetPlayerData(CarId::Car_3_europe)->owned = true;
    const std::vector<Unlockable> items = rank->UnlockableItems();
    std::vector<std::pair<CarId, float>> cars;
    for (const Unlockable& item : items)
        if (item.category == Kind::Car) cars.emplace_back(item.carId, item.sprite.pixelsPerUnit);
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0], std::make_pair(CarId::Car_3_oriental, 1.0f));
    // The third car needs picture index 2, which two pictures do not reach; it gets a default
    // sprite and the miss is logged.
    EXPECT_EQ(cars[2].second, engine::render::Sprite{}.pixelsPerUnit);  // only two pictures
    EXPECT_TRUE(log.contains("no car picture 2"));
}

TEST_F(Rank, DiamondsForALevelGrowEveryFewLevels) {
    // level_up_reward: first_time 1, increase 1, every 10 levels
    const std::pair<int, int> cases[] = {{1, 1}, {9, 1}, {10, 2}, {12, 2}, {19, 2}, {25, 3}};
    // The whole tens in the level each add one to the first diamond: level 19 gives 1 + 1 = 2,
    // level 25 gives 1 + 2 = 3.
    for (const auto& [level, diamonds] : cases) EXPECT_EQ(Bonuses().GetDiamondsForLevelUp(level), diamonds) << level;
}

// Levels 2 to 12 of the configuration: each kind once, the level's diamonds where no bonus is.
TEST_F(Rank, EachLevelGrantsItsRewardOnceWhenReached) {
    Profile().SetExtraSpin(0);
    for (int level = 2; level <= 12; ++level) {
        const Wallet before = Now();
        LevelUp();
        // Fatal, because the amounts expected below belong to this exact level.
        ASSERT_EQ(Profile().Level(), level);
        const Wallet after = Now();
        Bonuses().TakeConsumableBonusReward();  // the popup's collect finds it granted
        const Wallet collected = Now();
        EXPECT_EQ(collected.coins, after.coins) << level;
        EXPECT_EQ(collected.diamonds, after.diamonds) << level;
        EXPECT_EQ(collected.fuel, after.fuel) << level;

        const float coins = after.coins - before.coins;
        const int diamonds = after.diamonds - before.diamonds, fuelUnits = after.fuel - before.fuel,
                  spins = after.spins - before.spins;
        switch (level) {
            case 2: EXPECT_EQ(coins, 1000); break;
            case 3: EXPECT_EQ(fuelUnits, 3); break;
            case 4: EXPECT_TRUE(Profile().GetPlayerData(CarId::Car_3_europe)->canBeBought); break;
            case 6: EXPECT_EQ(diamonds, 5); break;
            case 7: EXPECT_EQ(spins, 1); break;
            case 8: EXPECT_EQ(coins, 2500); break;
            case 9: EXPECT_EQ(diamonds, 1); break;
            case 11: EXPECT_EQ(diamonds, 2); break;
            case 12: EXPECT_TRUE(after.freeze); break;
            default: break;  // 5 and 10: nothing of theirs is a top car
        }
        // Levels 9 and 11 have no bonus and pay the level's diamonds, 1 and 2; level 6 pays 5 from
        // its bonus. Diamonds on another level would mean both kinds were paid.
        if (level != 9 && level != 11 && level != 6) {
            EXPECT_EQ(diamonds, 0) << level;
        }
        // The mark also moves on levels without a bonus, so it always equals the level just
        // reached.
        EXPECT_EQ(rank->RewardedLevel(), level);
    }
    // Every level bonus taken advanced the counter: 2, 3, 4, 5, 6, 7, 8, 10, 12.
    EXPECT_EQ(Bonuses().GlobalCounter(), 10);
    // The stored counter has to match the one in memory while the game still runs, before any
    // quit.
    EXPECT_EQ(engine::settings().getInt(DurvantConsumableBonusManager::kCounterKey), 10);
}

TEST_F(Rank, ALevelUpAndItsRewardSurviveAKilledGameTogether) {
    const float coins = Profile().Coins();
    LevelUp();  // level 2: 1000 coins
    LevelUp();  // level 3: 3 fuel
    // Nothing is saved on the way out, so what the relaunch finds was written during the
    // level-ups. The clocks stand still, so no fuel comes from waiting.
    Kill();
    Launch(RewardsConfig());
    EXPECT_EQ(Profile().Level(), 3);
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 1000);
    EXPECT_EQ(fuel->Fuel(), 9);
    EXPECT_EQ(rank->RewardedLevel(), 3);
    Bonuses().TakeConsumableBonusReward();
    EXPECT_EQ(fuel->Fuel(), 9);
}

TEST_F(Rank, LevelsStoredWithoutTheirRewardsGetThemAtTheNextLoad) {
    const float coins = Profile().Coins();
    Quit();
    // The values are edited while the game is closed, after its quit can no longer write over them
    // and before the launch reads them. Level 3 with rewards marked up to 1 leaves levels 2 and 3
    // owed: 1000 coins and 3 fuel.
    EncryptedPlayerPrefs::SetInt("pl", 3);
    EncryptedPlayerPrefs::SetInt(DurvantRankManager::kRewardedLevelKey, 1);
    EncryptedPlayerPrefs::Save();
    Launch(RewardsConfig());
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 1000);
    EXPECT_EQ(fuel->Fuel(), 9);
    EXPECT_EQ(rank->RewardedLevel(), 3);
    EXPECT_TRUE(log.contains("were stored without their rewards"));
}

TEST_F(Rank, ADamagedRewardedLevelIsLoggedAndTakenAsTheLevel) {
    Quit();
    // The player is at level 1, so a mark of 40 is impossible; the load falls back to the level
    // itself.
    EncryptedPlayerPrefs::SetInt(DurvantRankManager::kRewardedLevelKey, 40);
    EncryptedPlayerPrefs::Save();
    Launch(RewardsConfig());
    EXPECT_EQ(rank->RewardedLevel(), 1);
    EXPECT_TRUE(log.contains("Stored rewarded level 40"));
}

TEST_F(Rank, AnItemBoughtEarlyTurnsItsLevelBonusIntoItsAlternative) {
    ASSERT_EQ(Bonuses().GetCurrentConsumableBonus(5)->type, ConsumableType::Other);
    Profile().UnlockParkingLot(1);  // Asia, level 5
    const ConsumableBonus* five = Bonuses().GetCurrentConsumableBonus(5);
    EXPECT_EQ(five->type, ConsumableType::OnlyDiamonds);
    EXPECT_EQ(five->quantity, 10);  // configured
    Bonuses().OnSpecialVehicleBought(6);
    EXPECT_EQ(Bonuses().GetCurrentConsumableBonus(6)->type, ConsumableType::OnlyDiamonds);
    // No alternative amount is configured here, so the level formula applies: 6 is below 10, which
    // gives 1.
    EXPECT_EQ(Bonuses().GetCurrentConsumableBonus(6)->quantity, 1);  // that level's diamonds
    Bonuses().OnSpecialVehicleBought(9);                             // no bonus there
    EXPECT_EQ(Bonuses().GetCurrentConsumableBonus(9), nullptr);

    Profile().SaveCars();
    Profile().Save(true);
    Quit();
    Launch(RewardsConfig());  // the bonus list is built anew and sees the open location
    EXPECT_EQ(Bonuses().GetCurrentConsumableBonus(5)->type, ConsumableType::OnlyDiamonds);
}

TEST_F(Rank, BonusKindsHaveTheirPictures) {
    bonuses->gemsSpriteRef = Tagged(1);
    bonuses->freeSpinsSpriteRef = Tagged(2);
    EXPECT_EQ(Bonuses().GetConsumableSprite(ConsumableType::GemsPack).pixelsPerUnit, 1);
    // Car bonuses show the free spins picture.
    EXPECT_EQ(Bonuses().GetConsumableSprite(ConsumableType::Car).pixelsPerUnit, 2);
    EXPECT_EQ(Bonuses().GetConsumableSprite(ConsumableType::OnlyDiamonds).texture, nullptr);
}

}  // namespace

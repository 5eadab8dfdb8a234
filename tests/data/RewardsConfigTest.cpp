/*
 * Feeds small XML fragments to the loader and checks what its reward getters return. Each test
 * builds its own loaders, so no state passes between tests. Fragments that must load go through
 * loadConfig or loadGeneral; documents that must be refused go straight to ParseConfigXML on a
 * fresh loader, which has to return false. Many checks concern absent input, which reads as NaN,
 * 0, -1 or the caller's default depending on the getter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestSupport.h"
#include "LogCapture.h"

using testing::ElementsAre;

// The two vehicles fill parallel lists in document order, bigfoot at index 0 and tank at index 1.
// A missing attribute still takes its slot, so the indexes stay aligned: bigfoot has no
// alternativeCost and gets -1, tank has no multiplier and gets NaN.
TEST(RewardsConfig, SpecialVehicles) {
    const auto loader = loadConfig(
        "<special_cars><General duration=\"10\" boost_duration=\"3\"/>"
        "<bigfoot unlock_xp_level=\"0\" price=\"0\" multiplier=\"1.5\"/>"
        "<tank unlock_xp_level=\"5\" price=\"5000\" alternativeCost=\"40\"/></special_cars>");
    EXPECT_FLOAT_EQ(loader->GetSpecialCarData("duration"), 10.0f);
    EXPECT_TRUE(std::isnan(loader->GetSpecialCarData("delta_time")));
    EXPECT_FLOAT_EQ(loader->GetSpecialCarData("force_spawn_counter"), 3.0f);
    EXPECT_THAT(loader->GetSpecialCarsLockData(), ElementsAre(0, 1));
    EXPECT_THAT(loader->GetSpecialCarsXPLevelsData(), ElementsAre(0, 5));
    EXPECT_THAT(loader->GetSpecialCarsPriceData(), ElementsAre(0, 5000));
    EXPECT_THAT(loader->GetAlternativeSpecialCarsPriceData(), ElementsAre(-1, 40));
    EXPECT_FLOAT_EQ(loader->GetSpecialCarsUpgradeData()[0], 1.5f);
    EXPECT_TRUE(std::isnan(loader->GetSpecialCarsUpgradeData()[1]));

    // auto deduces a value type, so copy is a container of its own. The 9 written to it must not
    // show up in the next read.
    auto copy = loader->GetSpecialCarsLockData();
    copy[0] = 9;
    EXPECT_EQ(loader->GetSpecialCarsLockData()[0], 0);
}

TEST(RewardsConfig, SaveMeOffers) {
    const auto loader = loadConfig(
        "<save_me><Duration seconds=\"5\"/><Cost diamonds=\"1,2,4\"/>"
        "<Time multiplier=\"1\" upgrade=\"2\" seconds=\"10\"/><ThirdBolt upgrade=\"1\"/></save_me>");
    EXPECT_FLOAT_EQ(loader->GetSaveMeDuration(), 5.0f);
    EXPECT_THAT(loader->GetSaveMeCost(), ElementsAre(1.0f, 2.0f, 4.0f));
    // The order is multiplier, upgrade, seconds. ThirdBolt has no multiplier, so its slot 0 holds
    // NaN instead of the later values moving up.
    EXPECT_THAT(loader->GetSaveMeData(SaveMeButtonType::Time), ElementsAre(1.0f, 2.0f, 10.0f));
    EXPECT_TRUE(std::isnan(loader->GetSaveMeData(SaveMeButtonType::ThirdBolt)[0]));

    // A Cost without diamonds and the unknown offer tag Rewind each fail the whole parse. The
    // loader is created inside the loop so that the second case does not start from what the first
    // left behind.
    for (const char* invalid : {"<save_me><Cost/></save_me>", "<save_me><Rewind seconds=\"1\"/></save_me>"}) {
        DurvantDataLoader refused;
        EXPECT_FALSE(refused.ParseConfigXML(std::string("<config>") + invalid + "</config>", false)) << invalid;
    }
}

TEST(RewardsConfig, WheelLevelsAndPrizes) {
    const auto loader = loadConfig(
        "<wheel><extra_spin quantity=\"1\" cost=\"5\"/><near_win perc=\"50\"/>"
        "<cheap perc=\"60\" quantity=\"4\"><p type=\"Coin\" quantity=\"500\"/><p type=\"Fuel\" quantity=\"1\"/></cheap>"
        "<rich perc=\"10\" quantity=\"1\"><p type=\"Car\" quantity=\"1\"/></rich></wheel>");
    EXPECT_THAT(loader->GetExtraSpinData(), ElementsAre(1, 5));
    EXPECT_FLOAT_EQ(loader->GetNearMissPercentage(), 50.0f);
    EXPECT_FLOAT_EQ(loader->GetWheelDataPercentage(WheelItem::Level::cheap), 60.0f);
    EXPECT_EQ(loader->GetWheelDataQuantities(WheelItem::Level::rich), 1);
    // A level that the wheel does not define gives -1 for both numbers and an empty prize list.
    // The percentage is also -1 when there is no wheel section at all.
    EXPECT_FLOAT_EQ(loader->GetWheelDataPercentage(WheelItem::Level::medium), -1.0f);
    EXPECT_EQ(loader->GetWheelDataQuantities(WheelItem::Level::medium), -1);
    EXPECT_TRUE(loader->GetWheelData("medium").empty());

    const auto& cheap = loader->GetWheelData("cheap");
    ASSERT_EQ(cheap.size(), 2u);
    EXPECT_EQ(cheap[1].item, WheelItemType::Fuel);
    EXPECT_EQ(cheap[1].quantity, 1);
    EXPECT_EQ(cheap[1].level, WheelItem::Level::cheap);
    EXPECT_EQ(loader->GetWheelData("rich")[0].level, WheelItem::Level::rich);

    EXPECT_FLOAT_EQ(loadConfig("")->GetWheelDataPercentage(WheelItem::Level::cheap), -1.0f);
    DurvantDataLoader refused;
    EXPECT_FALSE(refused.ParseConfigXML("<config><wheel><cheap><p type=\"Coin\"/></cheap></wheel></config>", false));
}

// rewards and recover_streak sit beside the day elements without being counted as days, hence 2.
// Nested entries are read for the type spelled Mistery, while day 0 is a Coin day, so its Fuel
// child is dropped and misteryRewards stays empty.
TEST(RewardsConfig, DailyBonusDaysAndMysteryRewards) {
    const auto loader = loadConfig(
        "<daily_bonus><rewards><r type=\"Coin\" quantity=\"100\"/><r type=\"Diamond\"/></rewards>"
        "<recover_streak cost=\"7\"/><day bonusId=\"0\" type=\"Coin\" quantity=\"500\"><ignored type=\"Fuel\"/></day>"
        "<day bonusId=\"1\" type=\"Mistery\"><r type=\"Fuel\" quantity=\"1\"/><r type=\"ExtraSpin\" quantity=\"2\"/>"
        "<r type=\"Boost\" quantity=\"1\"/></day></daily_bonus>");
    EXPECT_EQ(loader->GetActiveDailyBonusesNumber(), 2);
    EXPECT_EQ(loader->GetRecoverStreakCost(), 7);
    ASSERT_EQ(loader->GetDailyBonusMisteryReward().size(), 2u);
    EXPECT_EQ(loader->GetDailyBonusMisteryReward()[1].quantity, 0);

    const DailyBonusData& first = loader->GetBonusDataById(0);
    EXPECT_EQ(first.bonusType, DailyBonus::Coin);
    EXPECT_EQ(first.quantity, 500);
    EXPECT_TRUE(first.misteryRewards.empty());
    const DailyBonusData& mystery = loader->GetBonusDataById(1);
    ASSERT_EQ(mystery.misteryRewards.size(), 3u);
    EXPECT_EQ(mystery.misteryRewards[1].bonusType, DailyBonus::ExtraSpin);
    EXPECT_EQ(mystery.misteryRewards[2].bonusType, DailyBonus::Boost);

    DurvantDataLoader refused;
    EXPECT_FALSE(refused.ParseConfigXML(
        "<config><daily_bonus><d type=\"Coin\"/><d type=\"Fuel\"/></daily_bonus></config>", false));  // both day 0
}

// Once its section is present, a listed name is stored even without its attribute, as 0 for int
// settings and NaN for float ones, which hides the caller's default. An unlisted name such as
// level_init is not stored, so the default comes back.
TEST(RewardsConfig, LevelRewardsStoreEveryListedNameEvenWhenAbsent) {
    const auto loader = loadConfig(
        "<rank_bar><level_up_reward first_time=\"2\"/><consumable_bonuses level_interval=\"5\"/></rank_bar>"
        "<level_bonuses><b type=\"CoinsPack\" level=\"2\" quantity=\"1000\"/><b type=\"Car\" "
        "level=\"6\"/></level_bonuses>");
    EXPECT_EQ(loader->GetLevelUpRewardData("first_time", 1), 2);
    EXPECT_EQ(loader->GetLevelUpRewardData("increase", 1), 0);  // stored as 0, not the caller's default
    EXPECT_EQ(loader->GetLevelUpRewardData("level_init", 4), 4);
    EXPECT_FLOAT_EQ(loader->GetConsumableBonusesData("level_interval", 7.0f), 5.0f);
    EXPECT_TRUE(std::isnan(loader->GetConsumableBonusesData("coins_quantitiy_mult", 1.0f)));
    EXPECT_FLOAT_EQ(loader->GetConsumableBonusesData("level_init", 0.0f), 0.0f);
    ASSERT_EQ(loader->GetLevelBonusCount(), 2);
    EXPECT_EQ(loader->GetLevelBonus(0).type, ConsumableType::CoinsPack);
    EXPECT_EQ(loader->GetLevelBonus(0).quantity, 1000);
    EXPECT_EQ(loader->GetLevelBonus(1).quantity, 0);
    EXPECT_EQ(loader->GetLevelBonus(1).alternativeReward, -1);

    // The capture starts after loading, so the two warnings belong to the reads below. Index 2 is
    // one past the last bonus and -1 lies before the first; both yield type None.
    testing_support::LogCapture capture;
    EXPECT_EQ(loader->GetLevelBonus(2).type, ConsumableType::None);
    EXPECT_EQ(loader->GetLevelBonus(-1).type, ConsumableType::None);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
}

TEST(RewardsConfig, LevelBonusAlternative) {
    const auto loader = loadConfig(
        "<rank_bar><level_up_reward first_time=\"5\" increase=\"2\" increase_every_levels=\"10\"/></rank_bar>"
        "<level_bonuses_alternative><b type=\"GemsPack\" level=\"12\" quantity=\"3\"/></level_bonuses_alternative>");
    const ConsumableBonus stored = loader->GetLevelBonusAlternative(12);
    EXPECT_EQ(stored.type, ConsumableType::GemsPack);
    EXPECT_EQ(stored.quantity, 3);
    // Level 25 has no stored entry, so its bonus is computed as first_time + increase * (level /
    // increase_every_levels) in whole steps: 25 / 10 gives 2, and 5 + 2 * 2 makes 9. Level 12
    // above is stored and bypasses the formula.
    const ConsumableBonus computed = loader->GetLevelBonusAlternative(25);
    EXPECT_EQ(computed.type, ConsumableType::OnlyDiamonds);
    EXPECT_EQ(computed.level, 25);
    EXPECT_EQ(computed.quantity, 5 + 2 * 2);
    EXPECT_EQ(computed.alternativeReward, -1);

    // Without the section the level-up reward defaults are 1, 1 and every 10 levels.
    EXPECT_EQ(loadConfig("")->GetLevelBonusAlternative(25).quantity, 1 + 1 * 2);

    DurvantDataLoader refused;
    EXPECT_FALSE(
        refused.ParseConfigXML("<config><level_bonuses_alternative><b type=\"GemsPack\" level=\"3\"/>"
                               "<b type=\"CoinsPack\" level=\"3\"/></level_bonuses_alternative></config>",
                               false));
}

// A level cannot be divided by a step of 0, and an absent increase_every_levels is stored as 0
// too, so both inputs need the same fallback. With a step of 10, level 31 counts three steps and
// gives 5 + 2 * 3 = 11.
TEST(RewardsConfig, ALevelStepOfZeroFallsBackToTen) {
    for (const char* reward :
         {"first_time=\"5\" increase=\"2\" increase_every_levels=\"0\"", "first_time=\"5\" increase=\"2\""}) {
        const auto loader = loadConfig(std::string("<rank_bar><level_up_reward ") + reward + "/></rank_bar>");
        testing_support::LogCapture capture;
        EXPECT_EQ(loader->GetLevelBonusAlternative(25).quantity, 5 + 2 * 2) << reward;
        EXPECT_EQ(loader->GetLevelBonusAlternative(31).quantity, 5 + 2 * 3) << reward;
        // Two computed bonuses but one warning: each loader reports the fallback once, not on
        // every call.
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1) << reward;
    }
}

TEST(RewardsConfig, MissionSettings) {
    const auto loader = loadGeneral(
        "<mission_reward base_value=\"500\" diamonds=\"1\"/><missions_xp increment=\"100\"/>"
        "<missions_cost increment=\"5\"/><skip_mission_popup first_time=\"3\"/><weekly_challemge_reward "
        "quantity=\"10\"/>");
    EXPECT_FLOAT_EQ(loader->GetMissionsRewardData("base_value", 0.0f), 500.0f);
    EXPECT_TRUE(std::isnan(loader->GetMissionsRewardData("diamond_perc", 100.0f)));
    EXPECT_FLOAT_EQ(loader->GetMissionsRewardData("unknown", 100.0f), 100.0f);
    EXPECT_EQ(loader->GetMissionsXpData(), 100);
    EXPECT_EQ(loader->GetMissionsCostData(), 5);
    EXPECT_EQ(loader->GetSkipPopupData("first_time", 0), 3);
    EXPECT_EQ(loader->GetSkipPopupData("shown_every", 5), 0);
    EXPECT_EQ(loader->GetWeeklyChallengeReward(), 10);
}

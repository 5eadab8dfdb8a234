// Sections "special_cars", "save_me", "wheel", "daily_bonus", "rank_bar", "level_bonuses" and
// "level_bonuses_alternative", and the mission settings of "general".
#include "data/ConfigReading.h"

namespace configuration {
namespace {

// Each child other than "General" is one car and adds one value to each of five lists: XP levels,
// locks, prices, alternative prices and upgrades. Index i in all five therefore means the same
// car, in document order, and a new per-car list has to be filled in this same pass. The lists are
// appended to, not cleared first.
void readSpecialCars(const XMLNode& section, ConfigurationTables& tables) {
    RewardsTables& rewards = tables.rewards;
    for (const auto& entry : section.children) {
        if (entry->tagName == "General") {
            // This assignment replaces the whole table, so the spawn counter has to be added after
            // it. The counter is read apart from the other three because it has its own default of
            // 3 instead of absentFloat.
            rewards.specialCarsData = attributeTable(*entry, {"duration", "delta_time", "boost_duration"}, absentFloat);
            rewards.specialCarsData.emplace("force_spawn_counter",
                                            entry->GetAttributeAsFloat("force_spawn_counter", 3.0f));
            // Skipping the rest keeps "General" out of the per-car lists, so it can stand anywhere
            // among the cars without shifting their indices.
            continue;
        }
        const int unlockLevel = requiredInt(*entry, "unlock_xp_level");
        rewards.specialCarsXPLevels.push_back(unlockLevel);
        // The lock is derived from the level, not read: an unlock level of 5 stores 1 (locked),
        // while 0 or a negative level stores 0 (open from the start).
        rewards.specialCarsLocks.push_back(unlockLevel > 0 ? 1 : 0);
        rewards.specialCarsPrices.push_back(requiredInt(*entry, "price"));
        // The fallback is -1 and not 0, so a car with no alternative cost can be told apart from
        // one whose alternative cost is zero.
        rewards.alternativeSpecialCarsPrices.push_back(textAsInt(*entry, "alternativeCost", "-1"));
        rewards.specialCarsUpgrades.push_back(entry->GetAttributeAsFloat("multiplier"));
    }
}

// "Duration" and "Cost" are matched first; each other tag is taken as the name of a
// SaveMeButtonType. A new plain setting in this section needs its own branch before the last one,
// or its tag would be looked up as a button type.
void readSaveMe(const XMLNode& section, ConfigurationTables& tables) {
    RewardsTables& rewards = tables.rewards;
    for (const auto& entry : section.children) {
        if (entry->tagName == "Duration") {
            rewards.saveMePopupDuration = entry->GetAttributeAsFloat("seconds");
        } else if (entry->tagName == "Cost") {
            rewards.saveMePopupCost = floatList(*entry, "diamonds");
        } else {
            const auto offer = memberFromName<SaveMeButtonType>(entry->tagName, "SaveMeButtonType");
            // Positions are fixed: 0 is the multiplier, 1 the upgrade, 2 the seconds. Code that
            // reads saveMeData has to index in this order.
            const std::array<float, 3> values{entry->GetAttributeAsFloat("multiplier"),
                                              entry->GetAttributeAsFloat("upgrade"),
                                              entry->GetAttributeAsFloat("seconds")};
            insertUnique(rewards.saveMeData, offer, values, "save_me");
        }
    }
}

// Reads one wheel level. The tag name serves twice: as the enum member whose number indexes the
// percentage and quantity arrays, and as the text key of the prize list. It relies on readWheel
// having set up both before the call.
void readWheelLevel(const XMLNode& levelElement, RewardsTables& rewards) {
    const auto level = memberFromName<WheelItem::Level>(levelElement.tagName, "WheelItem.Level");
    const auto index = static_cast<std::size_t>(level);
    rewards.wheelDataPercentages[index] = levelElement.GetAttributeAsFloat("perc");
    rewards.wheelDataQuantities[index] = levelElement.GetAttributeAsInt("quantity", 0);
    // The result of find is dereferenced without a check, which holds because readWheel has
    // already inserted a list under each name in EnumMembers.
    std::vector<WheelItem>& prizes = rewards.wheelData.find(levelElement.tagName)->second;
    for (const auto& prize : levelElement.children) {
        // Each prize also carries its level, so it can still be placed once it is taken out of its
        // level's list.
        prizes.emplace_back(memberAttribute<WheelItemType>(*prize, "type", "UIWheelItem.WheelItem"),
                            requiredInt(*prize, "quantity"), level);
    }
}

void readWheel(const XMLNode& section, ConfigurationTables& tables) {
    RewardsTables& rewards = tables.rewards;
    // One empty list per level goes in before any element is read. readWheelLevel depends on it,
    // and a level that the section leaves out still has an entry, with no prizes.
    for (const auto& [name, level] : EnumMembers<WheelItem::Level>::members) {
        insertUnique(rewards.wheelData, std::string(name), std::vector<WheelItem>{}, "wheel");
    }
    // -1 marks a level with no element in the section. It differs from a level that is present but
    // has no "quantity", which gets 0. The reset must come before the loop, or it would wipe the
    // values just read.
    rewards.wheelDataPercentages = {-1.0f, -1.0f, -1.0f};
    rewards.wheelDataQuantities = {-1, -1, -1};
    for (const auto& entry : section.children) {
        if (entry->tagName == "extra_spin") {
            rewards.extraSpinQuantity = entry->GetAttributeAsInt("quantity", 0);
            rewards.extraSpinCost = entry->GetAttributeAsInt("cost", 0);
        } else if (entry->tagName == "near_win") {
            rewards.nearMissPercentage = entry->GetAttributeAsFloat("perc");
        } else {
            // Any tag other than the two settings above is treated as a level name.
            readWheelLevel(*entry, rewards);
        }
    }
}

// Shared by the days and by the rewards nested in them. It leaves misteryRewards untouched;
// readDailyBonus fills that list for the days that need it.
DailyBonusData dailyBonusEntry(const XMLNode& entry) {
    DailyBonusData data;
    data.bonusType = memberAttribute<DailyBonus>(entry, "type", "DailyBonus");
    data.quantity = entry.GetAttributeAsInt("quantity", 0);
    return data;
}

// Three kinds of children share this section: "rewards" holds the general mystery list,
// "recover_streak" a cost, and any other tag is one day, whatever it is called. Days are keyed by
// "bonusId", so their order in the file doesn't matter.
void readDailyBonus(const XMLNode& section, ConfigurationTables& tables) {
    RewardsTables& rewards = tables.rewards;
    for (const auto& entry : section.children) {
        if (entry->tagName == "rewards") {
            for (const auto& reward : entry->children)
                rewards.dailyBonusMisteryRewards.push_back(dailyBonusEntry(*reward));
        } else if (entry->tagName == "recover_streak") {
            rewards.recoverStreakCost = entry->GetAttributeAsInt("cost", 0);
        } else {
            DailyBonusData day = dailyBonusEntry(*entry);
            // Nested rewards are read only for a mystery day; children of a day of another type
            // are ignored.
            if (day.bonusType == DailyBonus::Mistery) {
                for (const auto& reward : entry->children) day.misteryRewards.push_back(dailyBonusEntry(*reward));
            }
            // A day without "bonusId" takes key 0. The day is moved into the map, so its nested
            // rewards must be complete by this point.
            insertUnique(rewards.dailyBonusDatas, entry->GetAttributeAsInt("bonusId", 0), std::move(day),
                         "daily_bonus");
        }
    }
}

void readRankBar(const XMLNode& section, ConfigurationTables& tables) {
    RewardsTables& rewards = tables.rewards;
    for (const auto& entry : section.children) {
        if (entry->tagName == "level_up_reward") {
            rewards.levelUpRewardDictionary =
                attributeTable(*entry, {"first_time", "increase", "increase_every_levels"}, 0);
        } else if (entry->tagName == "consumable_bonuses") {
            // These strings are the attribute names looked up in the configuration, "quantitiy"
            // included, so a change of spelling has to be made in the data and in the code that
            // reads the table as well.
            rewards.consumableBonusesDictionary =
                attributeTable(*entry,
                               {"level_interval", "gems_quantitiy_init", "gems_quantitiy_mult", "coins_quantitiy_init",
                                "coins_quantitiy_mult", "fuel_quantitiy_init", "fuel_quantitiy_mult",
                                "spins_quantitiy_init", "spins_quantitiy_mult"},
                               absentFloat);
        }
    }
}

// Builds a bonus for both level sections. alternativeReward starts at -1 because neither section
// supplies it.
ConsumableBonus consumableBonus(const XMLNode& entry) {
    ConsumableBonus bonus;
    bonus.type = memberAttribute<ConsumableType>(entry, "type", "ConsumableType");
    bonus.level = entry.GetAttributeAsInt("level", 0);
    bonus.quantity = entry.GetAttributeAsInt("quantity", 0);
    bonus.alternativeReward = -1;
    return bonus;
}

// The list is built aside and then moved in, so it replaces the former one whole, and an exception
// halfway leaves the former one as it was. File order is kept, and two bonuses may share a level.
void readLevelBonuses(const XMLNode& section, ConfigurationTables& tables) {
    std::vector<ConsumableBonus> bonuses;
    for (const auto& entry : section.children) bonuses.push_back(consumableBonus(*entry));
    tables.rewards.levelBonusesList = std::move(bonuses);
}

// Unlike the plain list, this one is keyed by level, for direct lookup of the alternative at a
// given level. It too replaces the former table only after all entries are read.
void readLevelBonusesAlternative(const XMLNode& section, ConfigurationTables& tables) {
    std::unordered_map<int, ConsumableBonus> alternatives;
    for (const auto& entry : section.children) {
        const ConsumableBonus bonus = consumableBonus(*entry);
        insertUnique(alternatives, bonus.level, bonus, "level_bonuses_alternative");
    }
    tables.rewards.levelBonusesAlternativedictionary = std::move(alternatives);
}

void readMissionReward(const XMLNode& setting, ConfigurationTables& tables) {
    tables.rewards.missionsRewardDictionary = attributeTable(
        setting, {"base_value", "increase_per_level", "meters_multiplier", "diamonds", "diamond_perc"}, absentFloat);
}

void readMissionsXP(const XMLNode& setting, ConfigurationTables& tables) {
    tables.rewards.missionsXPIncrement = setting.GetAttributeAsInt("increment", 0);
}

void readMissionsCost(const XMLNode& setting, ConfigurationTables& tables) {
    tables.rewards.missionsCostIncrement = setting.GetAttributeAsInt("increment", 0);
}

// The defaults here are the integer 0, so this table holds whole numbers, unlike the mission
// reward table with its absentFloat.
void readSkipMissionPopup(const XMLNode& setting, ConfigurationTables& tables) {
    tables.rewards.skipMissionPopupDictionary =
        attributeTable(setting, {"first_time", "shown_every", "diamonds_to_skip_multiplier"}, 0);
}

void readWeeklyChallengeReward(const XMLNode& setting, ConfigurationTables& tables) {
    tables.rewards.weeklyChallengeReward = setting.GetAttributeAsInt("quantity", 0);
}

// Pairs a section's tag with its reader. A new reader takes effect only once it has a row here or
// in the table below.
constexpr NamedReader sections[] = {
    {"special_cars", readSpecialCars},
    {"save_me", readSaveMe},
    {"wheel", readWheel},
    {"daily_bonus", readDailyBonus},
    {"rank_bar", readRankBar},
    {"level_bonuses", readLevelBonuses},
    {"level_bonuses_alternative", readLevelBonusesAlternative},
};

// Settings found under "general". The names are matched as spelled, "weekly_challemge_reward"
// included, so they must stay equal to the tags in the data.
constexpr NamedReader general[] = {
    {"mission_reward", readMissionReward},
    {"missions_xp", readMissionsXP},
    {"missions_cost", readMissionsCost},
    {"skip_mission_popup", readSkipMissionPopup},
    {"weekly_challemge_reward", readWeeklyChallengeReward},
};

}  // namespace

// The span points at a constant array with static storage, so callers may keep it for the whole
// run.
std::span<const NamedReader> rewardsSectionReaders() { return sections; }
std::span<const NamedReader> rewardsGeneralReaders() { return general; }

}  // namespace configuration

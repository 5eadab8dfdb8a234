/*
 * Defines plain value types for the economy, shop, reward and popup configuration, and pairs the
 * enumerators with their names as text. Apart from CurrencyType, each enumeration here has an
 * EnumMembers specialization further down, so a new enumerator also needs a row there and a larger
 * array size. Too many rows for the size do not compile, while too few leave entries with an empty
 * name and the value 0.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "data/EnumMembers.h"

// Records and enumerations that the configuration fills for the economy, the shop, the rewards and
// the popups. Their owners (PriceData, DurvantBooster, UICurrencyPopup, UISaveMePopup, UIWheelItem,
// DurvantDailyBonusManager, DurvantConsumableBonusManager) alias them once they exist.

// PriceData.CurrencyType
enum class CurrencyType : std::int32_t { FirstCurrency = 0, SecondCurrency = 1 };  // coins, diamonds

// DurvantBooster.BoosterType
enum class BoosterType : std::int32_t {
    Turbo = 0,
    Shield = 1,
    SpecialCar = 2,
    DoubleCoins = 3,
    DoubleExp = 4,
    MoreCheckpointTime = 5,
    SurprisePack = 6,
    MultiplePack = 7,
    // Equals the number of boosters above, 0 to 7, and is none itself. A new booster takes 8 and
    // moves this to 9.
    Count = 8,
};

// UICurrencyPopup.ShopPopupTypes: the currency shop's tabs.
enum class ShopPopupTypes : std::int32_t { None = -1, Money = 0, Diamonds = 1, Fuel = 2, FuelFreeze = 3 };

// UICurrencyPopup.ShopOffers: the highlighted rows of one shop tab.
struct ShopOffers {
    // None is -1, so a record that was never filled does not pass for the Money tab, which is 0.
    ShopPopupTypes type = ShopPopupTypes::None;
    std::vector<int> specialOffers;
    std::vector<int> bestOffers;
};

// UISaveMePopup.SaveMeButtonType
enum class SaveMeButtonType : std::int32_t { HelpingHand = 0, ThirdBolt = 1, Time = 2 };

// UIWheelItem.WheelItem: the kind of a prize-wheel prize.
enum class WheelItemType : std::int32_t { Car = 0, Coin = 1, Diamond = 2, Fuel = 3, ExtraSpin = 4, FuelFreeze = 5 };

struct WheelItem {
    enum class Level : std::int32_t { cheap = 0, medium = 1, rich = 2 };

    // Has to be spelled out, since the constructor below would otherwise suppress it and a
    // WheelItem could not be made without arguments.
    WheelItem() = default;
    // The parameters share the members' names: in item(item) the outer name is the member and the
    // inner one the parameter.
    WheelItem(WheelItemType item, int quantity, Level level) : item(item), quantity(quantity), level(level) {}

    // An unfilled prize is a Coin with quantity 0, not a Car, which is what the value 0 stands
    // for.
    WheelItemType item = WheelItemType::Coin;
    int quantity = 0;
    Level level = Level::cheap;
};

// DurvantDailyBonusManager.DailyBonus
enum class DailyBonus : std::int32_t {
    Coin = 0,
    Diamond = 1,
    Fuel = 2,
    ExtraSpin = 3,
    Boost = 4,
    SpecialCar = 5,
    // The table below repeats this spelling as text, so both have to change together, along with
    // any data that uses the name.
    Mistery = 6
};

// DurvantDailyBonusManager.DailyBonusData: one daily reward; a Mistery day lists the rewards it
// draws from (empty for every other kind).
struct DailyBonusData {
    DailyBonus bonusType = DailyBonus::Coin;
    int quantity = 0;
    // A vector may hold the type that is still being defined, which lets a reward own its nested
    // rewards by value. Copying a record copies the whole list.
    std::vector<DailyBonusData> misteryRewards;
};

// DurvantConsumableBonusManager.ConsumableType
enum class ConsumableType : std::int32_t {
    None = -1,
    GemsPack = 0,
    CoinsPack = 1,
    FuelPack = 2,
    FreeSpinsPack = 3,
    FuelFreeze = 4,
    Other = 5,
    OnlyDiamonds = 6,
    Car = 7,
    // Counts the kinds from 0 to 7 and leaves out None, so the name table has 10 rows: these
    // eight, None and Count.
    Count = 8,
};

// DurvantConsumableBonusManager.ConsumableBonus: a bonus granted at a player level.
struct ConsumableBonus {
    // Starts as None because the value 0 would already mean GemsPack.
    ConsumableType type = ConsumableType::None;
    int quantity = 0;
    int level = 0;
    int alternativeReward = -1;
};

// A specialization has to be declared before its first use, so it stands in the same header as its
// enumeration. Its constexpr table is implicitly inline and may be included in many source files.
template <>
struct EnumMembers<BoosterType> {
    // Count has a row as well, so finding a name here does not prove that it is a real booster.
    static constexpr std::array<std::pair<std::string_view, BoosterType>, 9> members{{
        {"Turbo", BoosterType::Turbo},
        {"Shield", BoosterType::Shield},
        {"SpecialCar", BoosterType::SpecialCar},
        {"DoubleCoins", BoosterType::DoubleCoins},
        {"DoubleExp", BoosterType::DoubleExp},
        {"MoreCheckpointTime", BoosterType::MoreCheckpointTime},
        {"SurprisePack", BoosterType::SurprisePack},
        {"MultiplePack", BoosterType::MultiplePack},
        {"Count", BoosterType::Count},
    }};
};

template <>
struct EnumMembers<ShopPopupTypes> {
    // The row is not the value: None takes row 0, so Money is row 1 with value 0. Use the second
    // half of the pair, not the position.
    static constexpr std::array<std::pair<std::string_view, ShopPopupTypes>, 5> members{{
        {"None", ShopPopupTypes::None},
        {"Money", ShopPopupTypes::Money},
        {"Diamonds", ShopPopupTypes::Diamonds},
        {"Fuel", ShopPopupTypes::Fuel},
        {"FuelFreeze", ShopPopupTypes::FuelFreeze},
    }};
};

template <>
struct EnumMembers<SaveMeButtonType> {
    static constexpr std::array<std::pair<std::string_view, SaveMeButtonType>, 3> members{{
        {"HelpingHand", SaveMeButtonType::HelpingHand},
        {"ThirdBolt", SaveMeButtonType::ThirdBolt},
        {"Time", SaveMeButtonType::Time},
    }};
};

template <>
struct EnumMembers<WheelItemType> {
    static constexpr std::array<std::pair<std::string_view, WheelItemType>, 6> members{{
        {"Car", WheelItemType::Car},
        {"Coin", WheelItemType::Coin},
        {"Diamond", WheelItemType::Diamond},
        {"Fuel", WheelItemType::Fuel},
        {"ExtraSpin", WheelItemType::ExtraSpin},
        {"FuelFreeze", WheelItemType::FuelFreeze},
    }};
};

template <>
struct EnumMembers<WheelItem::Level> {
    // These names are lower case like their enumerators, so a comparison that heeds case will not
    // match "Cheap".
    static constexpr std::array<std::pair<std::string_view, WheelItem::Level>, 3> members{{
        {"cheap", WheelItem::Level::cheap},
        {"medium", WheelItem::Level::medium},
        {"rich", WheelItem::Level::rich},
    }};
};

template <>
struct EnumMembers<DailyBonus> {
    static constexpr std::array<std::pair<std::string_view, DailyBonus>, 7> members{{
        {"Coin", DailyBonus::Coin},
        {"Diamond", DailyBonus::Diamond},
        {"Fuel", DailyBonus::Fuel},
        {"ExtraSpin", DailyBonus::ExtraSpin},
        {"Boost", DailyBonus::Boost},
        {"SpecialCar", DailyBonus::SpecialCar},
        {"Mistery", DailyBonus::Mistery},
    }};
};

template <>
struct EnumMembers<ConsumableType> {
    // As with the shop tabs, None comes first and shifts the rows by one: GemsPack is row 1 with
    // value 0.
    static constexpr std::array<std::pair<std::string_view, ConsumableType>, 10> members{{
        {"None", ConsumableType::None},
        {"GemsPack", ConsumableType::GemsPack},
        {"CoinsPack", ConsumableType::CoinsPack},
        {"FuelPack", ConsumableType::FuelPack},
        {"FreeSpinsPack", ConsumableType::FreeSpinsPack},
        {"FuelFreeze", ConsumableType::FuelFreeze},
        {"Other", ConsumableType::Other},
        {"OnlyDiamonds", ConsumableType::OnlyDiamonds},
        {"Car", ConsumableType::Car},
        {"Count", ConsumableType::Count},
    }};
};

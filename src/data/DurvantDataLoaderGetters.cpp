// The getters of DurvantDataLoader that look a key up or compute their result.
#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "data/DurvantDataLoader.h"

namespace {

std::string_view keyText(std::string_view key) { return key; }
std::string keyText(int key) { return std::to_string(key); }
std::string_view keyText(CarId key) { return carIdName(key); }

template <class E>
requires std::is_enum_v<E> std::string_view keyText(E key) { return enumName(key); }

// Pattern-2 getters: the stored value, or the caller's default when the name is not stored.
template <class Map, class Value>
Value valueOr(const Map& map, std::string_view key, Value defaultValue) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : defaultValue;
}

}  // namespace

template <class Map, class Key>
const typename Map::mapped_type& DurvantDataLoader::storedValue(const Map& map, const Key& key,
                                                                std::string_view getter) const {
    static const typename Map::mapped_type none{};
    const auto found = map.find(key);
    if (found != map.end()) return found->second;
    warnMissing(getter, keyText(key));
    return none;
}

// Cars, physics, upgrades and garage tiers.

const PlayerExternalData& DurvantDataLoader::GetPlayerData(CarId carId) const {
    return storedValue(config_.cars.carsData, carId, "GetPlayerData");
}

const PlayerPhysicParameters& DurvantDataLoader::GetPlayerPhysicData(std::string_view type) const {
    return storedValue(config_.cars.playerPhysicParameters, type, "GetPlayerPhysicData");
}

const OpponentPhysicParameters& DurvantDataLoader::GetOpponentPhysicData(std::string_view type) const {
    return storedValue(config_.cars.opponentPhysicParameters, type, "GetOpponentPhysicData");
}

float DurvantDataLoader::GetPlayerSpeedReductionPerHit() const {
    return std::clamp(1.0f - config_.cars.speedReductionPerHit, 0.0f, 1.0f);
}

DurvantDataLoader::CarsUpgradesMultipliers DurvantDataLoader::GetCarUpgradeMultiplierData(
    std::string_view carId) const {
    return storedValue(config_.cars.carsUpgradesMultipliers, carId, "GetCarUpgradeMultiplierData");
}

float DurvantDataLoader::GetCarsUpgradesDiscount(std::string_view carId) const {
    return valueOr(config_.cars.carsUpgradesDiscount, carId, 0.0f);
}

// Shop, boosters, store prices, offers and fuel.

const std::vector<ShopTables::Pack>& DurvantDataLoader::GetShopData(ShopPopupTypes shopType) const {
    switch (shopType) {
        case ShopPopupTypes::Money: return config_.shop.shopCoinsData;
        case ShopPopupTypes::Diamonds: return config_.shop.shopDiamondsData;
        default: return config_.shop.shopFuelData;
    }
}

bool DurvantDataLoader::GetShowShopPerc(ShopPopupTypes shopType) const {
    switch (shopType) {
        case ShopPopupTypes::Money: return config_.shop.showShopPerc[2];
        case ShopPopupTypes::Diamonds: return config_.shop.showShopPerc[1];
        case ShopPopupTypes::Fuel: return config_.shop.showShopPerc[0];
        default: return true;
    }
}

float DurvantDataLoader::GetBoostPrice(BoosterType type) const {
    return storedValue(config_.shop.boostsData, type, "GetBoostPrice");
}

bool DurvantDataLoader::IsInappPriceAvailable(std::string_view productId) const {
    return config_.shop.inappDollarPricesByProductId.find(productId) != config_.shop.inappDollarPricesByProductId.end();
}

float DurvantDataLoader::GetInappPriceInDollars(std::string_view productId) const {
    return valueOr(config_.shop.inappDollarPricesByProductId, productId, 0.0f);
}

const ShopOffers& DurvantDataLoader::GetOffersData(ShopPopupTypes type) const {
    return storedValue(config_.shop.offersData, type, "GetOffersData");
}

// Special vehicles, save-me, wheel, daily bonus, level rewards and missions.

float DurvantDataLoader::GetSpecialCarData(std::string_view data) const {
    return storedValue(config_.rewards.specialCarsData, data, "GetSpecialCarData");
}

const std::array<float, 3>& DurvantDataLoader::GetSaveMeData(SaveMeButtonType type) const {
    return storedValue(config_.rewards.saveMeData, type, "GetSaveMeData");
}

const std::vector<WheelItem>& DurvantDataLoader::GetWheelData(std::string_view rewardLevel) const {
    return storedValue(config_.rewards.wheelData, rewardLevel, "GetWheelData");
}

float DurvantDataLoader::GetWheelDataPercentage(WheelItem::Level rewardLevel) const {
    const auto index = static_cast<std::size_t>(rewardLevel);
    return index < config_.rewards.wheelDataPercentages.size() ? config_.rewards.wheelDataPercentages[index] : -1.0f;
}

int DurvantDataLoader::GetWheelDataQuantities(WheelItem::Level rewardLevel) const {
    const auto index = static_cast<std::size_t>(rewardLevel);
    return index < config_.rewards.wheelDataQuantities.size() ? config_.rewards.wheelDataQuantities[index] : -1;
}

const DailyBonusData& DurvantDataLoader::GetBonusDataById(int bonusId) const {
    return storedValue(config_.rewards.dailyBonusDatas, bonusId, "GetBonusDataById");
}

int DurvantDataLoader::GetLevelUpRewardData(std::string_view data, int defaultValue) const {
    return valueOr(config_.rewards.levelUpRewardDictionary, data, defaultValue);
}

float DurvantDataLoader::GetConsumableBonusesData(std::string_view data, float defaultValue) const {
    return valueOr(config_.rewards.consumableBonusesDictionary, data, defaultValue);
}

const ConsumableBonus& DurvantDataLoader::GetLevelBonus(int index) const {
    static const ConsumableBonus none{};
    const auto& bonuses = config_.rewards.levelBonusesList;
    if (index >= 0 && index < static_cast<int>(bonuses.size())) return bonuses[static_cast<std::size_t>(index)];
    warnMissing("GetLevelBonus", keyText(index));
    return none;
}

// Without a configured alternative, the level-up diamonds of that level: the consumable bonus
// manager's start + increase x (level / step), from the same settings and defaults it reads.
ConsumableBonus DurvantDataLoader::GetLevelBonusAlternative(int level) const {
    const auto& alternatives = config_.rewards.levelBonusesAlternativedictionary;
    if (const auto found = alternatives.find(level); found != alternatives.end()) return found->second;

    constexpr int defaultLevelStep = 10;
    const long long start = GetLevelUpRewardData("first_time", 1);
    const long long increase = GetLevelUpRewardData("increase", 1);
    int levelStep = GetLevelUpRewardData("increase_every_levels", defaultLevelStep);
    if (levelStep == 0) {
        warnOnce("Configuration: \"increase_every_levels\" of 0; using " + std::to_string(defaultLevelStep));
        levelStep = defaultLevelStep;
    }
    const long long quantity = start + increase * (level / levelStep);

    ConsumableBonus bonus;
    bonus.type = ConsumableType::OnlyDiamonds;
    bonus.level = level;
    bonus.alternativeReward = -1;
    bonus.quantity = static_cast<int>(
        std::clamp<long long>(quantity, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return bonus;
}

float DurvantDataLoader::GetMissionsRewardData(std::string_view data, float defaultValue) const {
    return valueOr(config_.rewards.missionsRewardDictionary, data, defaultValue);
}

int DurvantDataLoader::GetSkipPopupData(std::string_view data, int defaultValue) const {
    return valueOr(config_.rewards.skipMissionPopupDictionary, data, defaultValue);
}

// Road, enemies, run timing, slipstream and cameras.

const std::array<float, 3>& DurvantDataLoader::GetPoliceData(std::string_view data) const {
    return storedValue(config_.road.policeSpawnData, data, "GetPoliceData");
}

const std::array<float, 2>& DurvantDataLoader::GetHelicopterData(std::string_view data) const {
    return storedValue(config_.road.helicopterSpawnData, data, "GetHelicopterData");
}

float DurvantDataLoader::GetRoadworksData(std::string_view data) const {
    return static_cast<float>(storedValue(config_.road.roadWorksData, data, "GetRoadworksData"));
}

float DurvantDataLoader::GetCentralMudData(std::string_view data) const {
    return static_cast<float>(storedValue(config_.road.centralMudData, data, "GetCentralMudData"));
}

float DurvantDataLoader::GetTrafficData(std::string_view type, std::string_view data) const {
    std::size_t kind = 0;
    if (type == "init") {
        kind = 0;
    } else if (type == "limit") {
        kind = 1;
    } else if (type == "increment") {
        kind = 2;
    } else {
        return -1.0f;
    }
    const auto block = config_.road.trafficData.find(std::string_view("data"));
    if (block == config_.road.trafficData.end()) {
        warnMissing("GetTrafficData", "data");
        return 0.0f;
    }
    return storedValue(block->second[kind], data, "GetTrafficData");
}

float DurvantDataLoader::GetPowerUpsData(std::string_view type, std::string_view data) const {
    const auto kind = config_.road.powerUpsData.find(type);
    if (kind == config_.road.powerUpsData.end()) {
        warnMissing("GetPowerUpsData", type);
        return 0.0f;
    }
    return storedValue(kind->second, data, "GetPowerUpsData");
}

float DurvantDataLoader::GetCheckpointData(std::string_view data) const {
    return storedValue(config_.road.checkpointTimeData, data, "GetCheckpointData");
}

float DurvantDataLoader::GetSlipstreamData(std::string_view key) const {
    return storedValue(config_.road.slipstreamData, key, "GetSlipstreamData");
}

bool DurvantDataLoader::HasSlipstreamData(std::string_view key) const {
    return config_.road.slipstreamData.find(key) != config_.road.slipstreamData.end();
}

const std::vector<float>& DurvantDataLoader::GetSlipstreamAdvancedData(std::string_view data) const {
    static const std::vector<float> none;
    const std::size_t index = data == "acceleration_list" ? 0 : 1;
    if (index < config_.road.slipstreamAdvancedData.size()) return config_.road.slipstreamAdvancedData[index];
    warnMissing("GetSlipstreamAdvancedData", data);
    return none;
}

float DurvantDataLoader::GetMissionsModificationsData(std::string_view data, float defaultValue) const {
    return valueOr(config_.road.missionsModificationsDictionary, data, defaultValue);
}

// Advertising, social and rankings.

float DurvantDataLoader::GetFacebookLoggedPopupData(std::string_view data) const {
    return storedValue(config_.social.facebookLoggedPopupData, data, "GetFacebookLoggedPopupData");
}

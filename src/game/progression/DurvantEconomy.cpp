/*
 * Turns configured multipliers into coin prices by scaling them with the average coins a run
 * earns. awake must run first, because the averages it reads are the base of the formulas here.
 * Each method then asks the data loader for its multiplier, passes it through a finiteness check,
 * and either rounds the result up to a step or truncates it. A missing loader or an unusable
 * number lowers a price or makes it 0 instead of stopping the game.
 */
#include "game/progression/DurvantEconomy.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Asserts.h"
#include "data/DurvantDataLoader.h"
#include "data/UnlockingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// A configured number that is not finite (an element without its value) is logged and read as 0.
float usable(float value, std::string_view what) {
    // Rejects infinities and NaN alone; zero and negative values pass through unchanged.
    if (std::isfinite(value)) return value;
    engine::logError("DurvantEconomy: the configuration gives no usable ", what, "; the price is 0");
    return 0.f;
}

// Divides by step in single precision, takes the ceiling and multiplies back; a result beyond
// the int range is logged and read as 0.
int roundUpTo(float value, float step) {
    // A value of 1234 with step 100 gives 12.34, then 13, then 1300, while 1200 stays 1200.
    const float rounded = std::ceil(value / step) * step;
    // The limit lies below the largest int, 2147483647, because converting a float outside the int
    // range is undefined.
    if (std::isfinite(rounded) && std::fabs(rounded) < 2.0e9f) return static_cast<int>(rounded);
    engine::logError("DurvantEconomy: a price of ", value, " is out of range; the price is 0");
    return 0;
}

// Oriental cars 2, American 3, muscle cars 4, European 1; tested in that order.
int groupFactor(std::string_view carName) {
    // The search is case-sensitive and accepts the word anywhere in the name; a name with none of
    // the three words gets 1.
    if (carName.find("oriental") != std::string_view::npos) return 2;
    if (carName.find("american") != std::string_view::npos) return 3;
    if (carName.find("muscle") != std::string_view::npos) return 4;
    return 1;
}

struct StatLevelAndMultiplier {
    int level;
    float multiplier;
};

// Pairs the car's current level with the multiplier for the same stat. An unknown name returns
// false and leaves stat as it was.
bool statOf(const PlayerPersistentData::PlayerData& car, const DurvantDataLoader::CarsUpgradesMultipliers& m,
            std::string_view statName, StatLevelAndMultiplier& stat) {
    if (statName == "acceleration") stat = {car.acceleration, m.acceleration_mult};
    else if (statName == "maxSpeed") stat = {car.maxSpeed, m.maxSpeed_mult};
    else if (statName == "resistance") stat = {car.resistance, m.resistance_mult};
    else if (statName == "turboSpeed") stat = {car.turboSpeed, m.turbo_speed_mult};
    else return false;
    return true;
}

}  // namespace

void DurvantEconomy::awake() {
    QRT::Core::Asserts::Assert(instance == nullptr || instance == this, "a second DurvantEconomy");
    instance = this;
    engine::keepAcrossLoads(gameObject());
    if (const DurvantDataLoader* loader = Loader()) {
        avgCoinsForRun = loader->GetAvgCoinsForRun();
        avgXPForRun = loader->GetAvgXPForRun();
    } else {
        // The averages keep their initial 0 in this case, so products built on them are 0 too.
        engine::logError("DurvantEconomy woke without a data loader: every derived price is 0");
    }
}

void DurvantEconomy::onDestroy() {
    // Another instance may hold the pointer, so it is cleared only by its owner.
    if (instance == this) instance = nullptr;
}

// Can return null, so callers check it before reading the configuration.
const DurvantDataLoader* DurvantEconomy::Loader() const {
    return engine::Engine::exists() ? DurvantDataLoader::Instance() : nullptr;
}

// Grows linearly with the index: an average of 500 coins and an increment of 50 give 650 at index
// 3.
DurvantEconomy::MissionEconomyData DurvantEconomy::GetMissionData(int index) const {
    const DurvantDataLoader* loader = Loader();
    const int costIncrement = loader ? loader->GetMissionsCostData() : 0;
    const int xpIncrement = loader ? loader->GetMissionsXpData() : 0;
    return {avgCoinsForRun + index * costIncrement, avgXPForRun + index * xpIncrement};
}

float DurvantEconomy::GetBoostPrice(BoosterType type) const {
    const DurvantDataLoader* loader = Loader();
    const float value = loader ? usable(loader->GetBoostPrice(type), "booster value") : 0.f;
    // For these four types the configured value is the price itself. For the others it is a
    // multiplier: 0.5 with an average of 400 coins costs 200.
    switch (type) {
        case BoosterType::DoubleCoins:
        case BoosterType::DoubleExp:
        case BoosterType::SurprisePack:
        case BoosterType::MultiplePack:
            return value;
        default:
            return value * static_cast<float>(avgCoinsForRun);
    }
}

int DurvantEconomy::GetSaveMeCost(SaveMeButtonType type) const {
    const DurvantDataLoader* loader = Loader();
    const float multiplier = loader ? usable(loader->GetSaveMeData(type)[0], "save-me multiplier") : 0.f;
    const float cost = multiplier * static_cast<float>(avgCoinsForRun);
    // Drops the fraction instead of rounding up to a step; a cost too large for an int becomes 0.
    return std::fabs(cost) < 2.0e9f ? static_cast<int>(cost) : 0;
}

int DurvantEconomy::GetCarUpgradeCost(const PlayerPersistentData::PlayerData& carData, std::string_view statName) const {
    const DurvantDataLoader* loader = Loader();
    if (!loader) return 0;
    const std::string_view carName = carIdName(carData.carId);
    StatLevelAndMultiplier stat{};
    if (!statOf(carData, loader->GetCarUpgradeMultiplierData(carName), statName, stat)) {
        engine::logError("GetCarUpgradeCost: there is no car stat \"", statName, "\"");
        return 0;
    }
    // Example: level 2 gives c = 3 and exponent 3 / 1.5 - 1 = 1. With multiplier 1.5, factor 3 and
    // an average of 500, base is 1500 and the power term 2250, rounded up to 2300; adding the
    // average gives 2800.
    const float c = static_cast<float>(stat.level + 1);
    const float base = static_cast<float>(groupFactor(carName) * avgCoinsForRun);
    const float multiplier = usable(stat.multiplier, "car upgrade multiplier");
    const int total = avgCoinsForRun + roundUpTo(std::pow(multiplier, c / 1.5f - 1.f) * base, 100.f);
    const float discount = usable(loader->GetCarsUpgradesDiscount(carName), "car upgrade discount");
    // The discount is a percentage: 10 on 2800 leaves 2520, which rounds up to 2550. Without one
    // the total is returned as it is, skipping the 50-coin rounding.
    if (discount <= 0.f) return total;
    const float discounted = static_cast<float>(total) + (static_cast<float>(total) / -100.f) * discount;
    return roundUpTo(std::ceil(discounted), 50.f);
}

int DurvantEconomy::GetSpecialVehicleUpgradePrice(CarId carId, int level) const {
    float multiplier = 1.f;
    const int index = static_cast<int>(UnlockingManager::FromCarIdToTrasformType(carId));
    // A negative index means the car has no special vehicle type, and the multiplier stays 1.
    if (index >= 0) {
        const DurvantDataLoader* loader = Loader();
        const std::vector<float> multipliers = loader ? loader->GetSpecialCarsUpgradeData() : std::vector<float>{};
        if (index < static_cast<int>(multipliers.size()))
            multiplier = usable(multipliers[static_cast<std::size_t>(index)], "special vehicle multiplier");
        else
            engine::logError("GetSpecialVehicleUpgradePrice: special_cars lists no multiplier for vehicle ", index,
                             "; using 1");
    }
    // Starting from a 64-bit 2 keeps the whole product in 64 bits, so it does not overflow int
    // before the conversion to float.
    const auto product = static_cast<float>(std::int64_t{2} * level * avgCoinsForRun);
    // With an average of 600 and multiplier 1.5, level 1 costs 400 + 1 * 1200 = 1600 and level 2
    // costs 400 + 1.5 * 2400 = 4000.
    const float price = static_cast<float>(avgCoinsForRun) / 1.5f +
                        std::pow(multiplier, static_cast<float>(level - 1)) * product;
    return roundUpTo(price, 100.f);
}

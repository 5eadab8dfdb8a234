// Sections "cars", "car_physics" and "cars_update", and the garage-tier settings of "general".
#include <cassert>

#include "data/ConfigReading.h"

namespace configuration {
namespace {

// Turns each child of "cars" into one catalogue record keyed by CarId. An entry without an id, or
// with a name that carIdFromName does not know, is reported before any of its numbers are read.
// The code after the check dereferences `id`, so it relies on failMember not returning.
void readCars(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& car : section.children) {
        assert(car->tagName == "car");
        const std::string* idText = car->findAttribute("id");
        if (idText == nullptr) throw ConfigError("a \"cars\" entry lacks \"id\"");
        const auto id = carIdFromName(*idText);
        if (!id) failMember("CarId", *idText);

        PlayerExternalData data;
        data.minAcceleration = requiredInt(*car, "min_acceleration");
        data.maxAcceleration = requiredInt(*car, "max_acceleration");
        data.minMaxSpeed = requiredInt(*car, "min_speed");
        data.maxMaxSpeed = requiredInt(*car, "max_speed");
        data.minResistance = requiredInt(*car, "min_resistance");
        data.maxResistance = requiredInt(*car, "max_resistance");
        data.minTurboSpeed = requiredInt(*car, "min_turbospeed");
        data.maxTurboSpeed = requiredInt(*car, "max_turbospeed");
        data.buyCost = requiredInt(*car, "buyCost");
        // Ownership follows from the price and has no attribute of its own: a cost of 0 leaves the
        // car unlocked, a cost of 5000 locks it.
        data.locked = data.buyCost > 0;
        // findAttribute gives null for an absent attribute, so the currency in that case is chosen
        // by currencyFromCoinsText. The alternative currency below differs: it always arrives as
        // text, "coins" by default.
        data.buyCurrency = currencyFromCoinsText(car->findAttribute("currencyBuyType"));
        data.lockedByDaily = car->GetAttributeAsInt("lockedByDaily", 0);
        data.unlockAtLevel = car->GetAttributeAsInt("unlock_xp_level", -1);
        data.alternativeCost = textAsInt(*car, "alternativeCost", "-1");
        // Kept in a named variable because the next line passes its address.
        const std::string alternativeCurrency = car->GetAttributeAsString("alternativeCurrencyType", "coins");
        data.alternativeBuyCurrency = currencyFromCoinsText(&alternativeCurrency);
        // The upgrade currency is the same for every car and is not read from the configuration.
        data.upgradeCurrency = CurrencyType::FirstCurrency;
        insertUnique(tables.cars.carsData, *id, data, "cars");
    }
}

// The tag name decides the kind of record and also serves as its key, so entries here carry no id.
// "opponent" holds single numbers for the traffic cars; any other tag is read as a player's car,
// with lists for the four upgradable quantities.
void readCarPhysics(const XMLNode& section, ConfigurationTables& tables) {
    CarsTables& cars = tables.cars;
    for (const auto& entry : section.children) {
        if (entry->tagName == "opponent") {
            OpponentPhysicParameters opponent(entry->GetAttributeAsFloat("acceleration"),
                                              entry->GetAttributeAsFloat("max_speed"),
                                              entry->GetAttributeAsFloat("max_speed_wrong_direction"),
                                              entry->GetAttributeAsFloat("side_acceleration"));
            insertUnique(cars.opponentPhysicParameters, entry->tagName, opponent, "car_physics");
            // Without this the opponent entry would be read a second time as a player's car.
            continue;
        }
        PlayerPhysicParameters player(floatList(*entry, "acceleration"), floatList(*entry, "max_speed"),
                                      floatList(*entry, "resistance"), floatList(*entry, "turbo_speed"),
                                      entry->GetAttributeAsFloat("side_acceleration"),
                                      entry->GetAttributeAsFloat("limitMaxSpeed"));
        // One value is shared by all cars. If several entries carry the attribute the last one
        // read wins, and if none does the earlier value stays. Opponent entries never get this
        // far.
        if (entry->HasAttribute("speedReductionPerHit")) {
            cars.speedReductionPerHit = entry->GetAttributeAsFloat("speedReductionPerHit");
        }
        insertUnique(cars.playerPhysicParameters, entry->tagName, std::move(player), "car_physics");
    }
}

// Fills two tables under the same id. The id stays plain text here, whereas readCars converts it
// to a CarId, so a lookup must use the name as written in the configuration.
void readCarsUpdate(const XMLNode& section, ConfigurationTables& tables) {
    CarsTables& cars = tables.cars;
    for (const auto& entry : section.children) {
        const std::string* id = entry->findAttribute("id");
        if (id == nullptr) throw ConfigError("a \"cars_update\" entry lacks \"id\"");
        CarsUpgradesMultipliers multipliers;
        multipliers.acceleration_mult = entry->GetAttributeAsFloat("acceleration");
        multipliers.maxSpeed_mult = entry->GetAttributeAsFloat("max_speed");
        multipliers.resistance_mult = entry->GetAttributeAsFloat("resistance");
        multipliers.turbo_speed_mult = entry->GetAttributeAsFloat("turbo_speed");
        insertUnique(cars.carsUpgradesMultipliers, *id, multipliers, "cars_update");
        // A discount is stored only when the entry has one, so a car can have multipliers and no
        // key in the discount table. Readers of that table must allow for a missing key.
        if (entry->HasAttribute("discount")) {
            insertUnique(cars.carsUpgradesDiscount, *id, entry->GetAttributeAsFloat("discount"),
                         "cars_update discounts");
        }
    }
}

// The readers from here on receive a single setting of "general" and take its attributes; they do
// not walk through children as the section readers above do.
void readTiersCount(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.tiersCount = setting.GetAttributeAsInt("value", 4);
}

void readMaxPlayerLevel(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.maxPlayerLevel = setting.GetAttributeAsInt("value", -1);
}

void readInitialCurrencies(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.initDiamonds = setting.GetAttributeAsInt("diamonds", 0);
    tables.cars.initCoins = setting.GetAttributeAsInt("coins", 0);
}

// The two lists come from separate attributes of one setting and are stored as they are read, so
// their lengths depend on the configuration alone.
void readTiersXPThreshold(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.tiersXPThreshold = floatList(setting, "value");
    tables.cars.tiersBuyFor = floatList(setting, "buy_for");
}

// Prices and currencies are likewise two separate lists, filled from one setting.
void readTiersPrice(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.tiersPrices = floatList(setting, "value");
    tables.cars.tiersCurrencies = currencyList(setting, "currency");
}

void readTiersComingSoon(const XMLNode& setting, ConfigurationTables& tables) {
    tables.cars.tiersComingSoon = flagList(setting, "value");
}

// Ties each section name to its reader. A new section needs a function of the same signature and a
// row here.
constexpr NamedReader sections[] = {
    {"cars", readCars},
    {"car_physics", readCarPhysics},
    {"cars_update", readCarsUpdate},
};

// The same pairing for settings inside "general"; these names are setting names, not section
// names.
constexpr NamedReader general[] = {
    {"tiers_count", readTiersCount},
    {"max_player_level", readMaxPlayerLevel},
    {"initial_currencies", readInitialCurrencies},
    {"tiers_xp_threshold", readTiersXPThreshold},
    {"tiers_price", readTiersPrice},
    {"tiers_coming_soon", readTiersComingSoon},
};

}  // namespace

// The tables are private to this file and reached through these two functions. They have static
// storage, so the returned spans stay valid for the whole run.
std::span<const NamedReader> carsSectionReaders() { return sections; }
std::span<const NamedReader> carsGeneralReaders() { return general; }

}  // namespace configuration

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The identifiers by which the game names the parts of a run. They belong to the run controller
// (DurvantGameplay), which aliases them once it exists.

enum class GameplayStates : std::int32_t {
    Start = 0,
    Paused = 1,
    Racing = 2,
    GameOver = 3,
    ReadyToRace = 4,
    Offgame = 5
};

enum class CarId : std::int32_t {
    None = 0,
    Bigfoot = 1,
    Tank = 2,
    Car_1_europe = 3,
    Car_2_europe,
    Car_3_europe,
    Car_4_europe,
    Car_5_europe,
    Car_1_american = 8,
    Car_2_american,
    Car_3_american,
    Car_4_american,
    Car_5_american,
    Car_1_oriental = 13,
    Car_2_oriental,
    Car_3_oriental,
    Car_4_oriental,
    Car_5_oriental,
    Car_1_muscle = 18,
    Car_2_muscle,
    Car_3_muscle,
    Car_4_muscle,
    Car_5_muscle,
    Firetruck = 23,
    Ufo = 24,
    Plane = 25,
};

enum class RunParameters : std::int32_t { Slipstream = 0, MaxCombo = 1, HitsCount = 2, Booster = 3 };

// Road cars are the ids 3 to 3 + availableCarsNumber - 1.
inline constexpr int availableCarsNumber = 20;
inline constexpr CarId firstRoadCar = CarId::Car_1_europe;

// Member names, indexed by the CarId value; they also name the cars in stored keys.
inline constexpr std::array<std::string_view, 26> carIdNames = {
    "None",           "Bigfoot",        "Tank",           "Car_1_europe",   "Car_2_europe",
    "Car_3_europe",   "Car_4_europe",   "Car_5_europe",   "Car_1_american", "Car_2_american",
    "Car_3_american", "Car_4_american", "Car_5_american", "Car_1_oriental", "Car_2_oriental",
    "Car_3_oriental", "Car_4_oriental", "Car_5_oriental", "Car_1_muscle",   "Car_2_muscle",
    "Car_3_muscle",   "Car_4_muscle",   "Car_5_muscle",   "Firetruck",      "Ufo",
    "Plane",
};

constexpr std::string_view carIdName(CarId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < carIdNames.size() ? carIdNames[index] : std::string_view{};
}

// The exact (case-sensitive) member name, or nothing.
constexpr std::optional<CarId> carIdFromName(std::string_view name) {
    for (std::size_t index = 0; index < carIdNames.size(); ++index) {
        if (carIdNames[index] == name) return static_cast<CarId>(index);
    }
    return std::nullopt;
}

constexpr bool IsSpecialCar(CarId carId) {
    return carId == CarId::Bigfoot || carId == CarId::Tank || carId == CarId::Firetruck || carId == CarId::Ufo ||
           carId == CarId::Plane;
}

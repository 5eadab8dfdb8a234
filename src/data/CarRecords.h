#pragma once

#include <utility>
#include <vector>

#include "data/EconomyRecords.h"

// Records that the configuration builds for the cars. PlayerKinematics.PhysicParameters and
// OpponentKinematics.PhysicParameters alias the two physics records once the car classes exist.

// The catalogue record of a road car.
struct PlayerExternalData {
    int minAcceleration = 0;
    int maxAcceleration = 0;
    int minMaxSpeed = 0;
    int maxMaxSpeed = 0;
    int minResistance = 0;
    int maxResistance = 0;
    int minTurboSpeed = 0;
    int maxTurboSpeed = 0;
    int buyCost = 0;
    bool locked = false;  // a car with a price is not owned at the start
    CurrencyType buyCurrency = CurrencyType::SecondCurrency;
    int lockedByDaily = 0;  // 1: reserved as a daily-bonus prize
    int unlockAtLevel = -1;
    int alternativeCost = -1;
    CurrencyType alternativeBuyCurrency = CurrencyType::FirstCurrency;
    CurrencyType upgradeCurrency = CurrencyType::FirstCurrency;
};

// Physics of the player's car; each array holds the minimum and the maximum of its quantity.
struct PlayerPhysicParameters {
    PlayerPhysicParameters() = default;
    PlayerPhysicParameters(std::vector<float> _acceleration, std::vector<float> _maxSpeed,
                           std::vector<float> _resistance, std::vector<float> _turboSpeed, float _sideAcceleration,
                           float _limitMaxSpeed)
        : acceleration(std::move(_acceleration)),
          maxSpeed(std::move(_maxSpeed)),
          resistance(std::move(_resistance)),
          turboSpeed(std::move(_turboSpeed)),
          sideAcceleration(_sideAcceleration),
          limitMaxSpeed(_limitMaxSpeed) {}

    std::vector<float> acceleration;
    std::vector<float> maxSpeed;
    std::vector<float> resistance;
    std::vector<float> turboSpeed;
    float sideAcceleration = 0.0f;
    float limitMaxSpeed = 0.0f;
};

// Physics of every traffic car.
struct OpponentPhysicParameters {
    OpponentPhysicParameters() = default;
    OpponentPhysicParameters(float _acceleration, float _maxSpeed, float _maxSpeedWrongDirection,
                             float _sideAcceleration)
        : acceleration(_acceleration),
          maxSpeed(_maxSpeed),
          maxSpeedWrongDirection(_maxSpeedWrongDirection),
          sideAcceleration(_sideAcceleration) {}

    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    float maxSpeedWrongDirection = 0.0f;
    float sideAcceleration = 0.0f;
};

// DurvantDataLoader.CarsUpgradesMultipliers: cost multipliers of a car's stat upgrades.
struct CarsUpgradesMultipliers {
    float acceleration_mult = 0.0f;
    float maxSpeed_mult = 0.0f;
    float resistance_mult = 0.0f;
    float turbo_speed_mult = 0.0f;
};

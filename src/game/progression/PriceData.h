#pragma once

#include <cstdint>

#include "data/EconomyRecords.h"

// A price in one currency. The eight booster prices come from the economy when the price is made.
class PriceData {
public:
    using CurrencyType = ::CurrencyType;

    // Each id has the number of the booster type it prices.
    enum class PriceDataId : std::int32_t {
        BoosterTurbo = 0,
        BoosterShield = 1,
        BoosterSpecialCar = 2,
        BoosterDoubleCoins = 3,
        BoosterDoubleExp = 4,
        BoosterMoreCheckpointTime = 5,
        BoosterSurprisePack = 6,
        BoosterMultiplePack = 7,
    };

    PriceData(PriceDataId id, CurrencyType currency);

    // A booster id takes its price from the economy; any other id keeps the price it has.
    float ComputePrice();
    float Price() const { return price; }
    CurrencyType Currency() const { return currencyType; }

    PriceDataId priceDataId;
    float price = 0.f;
    CurrencyType currencyType;
};

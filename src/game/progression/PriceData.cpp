/*
 * Looks up a booster's price once at construction and again on each ComputePrice call; between
 * calls the stored price doesn't follow the economy.
 */
#include "game/progression/PriceData.h"

#include "game/progression/DurvantEconomy.h"
#include "platform/engine/Log.h"

PriceData::PriceData(PriceDataId id, CurrencyType currency) : priceDataId(id), currencyType(currency) {
    ComputePrice();
}

float PriceData::ComputePrice() {
    const auto number = static_cast<std::int32_t>(priceDataId);
    // The id doubles as the BoosterType index, so it is checked before the cast.
    if (number < 0 || number >= static_cast<std::int32_t>(BoosterType::Count)) return price;
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    if (!economy) {
        engine::logWarning("PriceData: no economy to price booster ", number, "; the price stays ", price);
        return price;
    }
    price = economy->GetBoostPrice(static_cast<BoosterType>(number));
    return price;
}

#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/publisher/CurrencyRecords.h"

namespace com::tavrix::currencies {

// Builders of the currency records from the page's JSON: one record for each entry of an object,
// under the entry's key. Text that is no JSON object gives no map; an entry that is no object
// is left out.
namespace CurrenciesFactory {

std::optional<RecordMap<CurrencyCurrency>> BuildCurrencies(const std::string& json);
RecordMap<CurrencyCurrency> BuildCurrencies(const JsonNode& object);
std::optional<RecordMap<CurrencyItem>> BuildItems(const std::string& json);
RecordMap<CurrencyItem> BuildItems(const JsonNode& object);
std::optional<RecordMap<CurrencyBundle>> BuildBundles(const std::string& json);
std::optional<RecordMap<CurrencyBalance>> BuildBalances(const std::string& json);
std::optional<RecordMap<CurrencyUserQuantity>> BuildUserQuantities(const std::string& json);
RecordMap<CurrencyUserQuantity> BuildUserQuantities(const JsonNode& object);
// The object's "quantities"; none without that key.
std::optional<RecordMap<CurrencyUserQuantity>> ExtractUserQuantities(const JsonNode& object);
std::optional<CurrencyUserQuantity> BuildUserQuantity(const std::string& json);
// Five zeros, whatever the text holds.
std::array<int, 5> BuildItemsIds(const std::string& json);

}  // namespace CurrenciesFactory

}  // namespace com::tavrix::currencies

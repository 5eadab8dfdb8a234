/*
 * Turns the page's currency replies into lists of typed records, each paired with its JSON key.
 * The text versions go through FromText, which parses and checks the top level, and then share
 * Build with the versions that take a node already parsed. A reply that is no JSON object gives no
 * result, whereas an empty object gives an empty map, so callers can tell a bad reply from one
 * without entries.
 */
#include "game/publisher/CurrenciesFactory.h"

#include "platform/engine/Log.h"

namespace com::tavrix::currencies::CurrenciesFactory {
namespace {

using engine::codec::Json;
using engine::codec::JsonDocument;

// One bad entry does not spoil the rest: it is logged and left out. A node that is no object gives
// an empty map.
template <class Record>
RecordMap<Record> Build(const JsonNode& object, bool logItems = false) {
    RecordMap<Record> map;
    if (!object.value.is_object()) return map;
    for (const auto& [key, entry] : object.value.items()) {
        if (logItems)
            engine::logDebug("--> CurrenciesFactory::BuildItem() -Item ID: [", engine::clipForLog(key), ", ",
                             engine::clipForLog(engine::codec::writeJson(entry)), "]");
        if (!entry.is_object()) {
            engine::logWarning("CurrenciesFactory: an entry that is no JSON object left out");
            continue;
        }
        // The entry is passed on with the document it belongs to, so the record's constructor gets
        // both.
        map.emplace_back(key, Record(JsonNode{object.document, entry}));
    }
    return map;
}

// The builder over the text's top-level object; none when the text is no JSON object.
template <class Result, class Builder>
std::optional<Result> FromText(const std::string& json, Builder build) {
    const JsonDocument document = JsonDocument::parse(json);
    // For example, "{}" passes and "[]" is refused, although both are valid JSON. The warning
    // gives only the length of the reply, not its text.
    if (!document.isValid() || !document.root().is_object()) {
        engine::logWarning("CurrenciesFactory: a reply that is no JSON object (", json.size(), " characters)");
        return std::nullopt;
    }
    return build(JsonNode{document, document.root()});
}

}  // namespace

std::optional<RecordMap<CurrencyCurrency>> BuildCurrencies(const std::string& json) {
    // The lambda is needed because the function name is overloaded and could not be passed as a
    // builder by itself; calling it with a node picks the other overload.
    return FromText<RecordMap<CurrencyCurrency>>(json, [](const JsonNode& n) { return BuildCurrencies(n); });
}
RecordMap<CurrencyCurrency> BuildCurrencies(const JsonNode& object) { return Build<CurrencyCurrency>(object); }

std::optional<RecordMap<CurrencyItem>> BuildItems(const std::string& json) {
    return FromText<RecordMap<CurrencyItem>>(json, [](const JsonNode& n) { return BuildItems(n); });
}
// Items are the one kind whose entries are logged as they are built.
RecordMap<CurrencyItem> BuildItems(const JsonNode& object) { return Build<CurrencyItem>(object, true); }

std::optional<RecordMap<CurrencyBundle>> BuildBundles(const std::string& json) {
    return FromText<RecordMap<CurrencyBundle>>(json, [](const JsonNode& n) { return Build<CurrencyBundle>(n); });
}

std::optional<RecordMap<CurrencyBalance>> BuildBalances(const std::string& json) {
    return FromText<RecordMap<CurrencyBalance>>(json, [](const JsonNode& n) { return Build<CurrencyBalance>(n); });
}

std::optional<RecordMap<CurrencyUserQuantity>> BuildUserQuantities(const std::string& json) {
    return FromText<RecordMap<CurrencyUserQuantity>>(json, [](const JsonNode& n) { return BuildUserQuantities(n); });
}
RecordMap<CurrencyUserQuantity> BuildUserQuantities(const JsonNode& object) {
    return Build<CurrencyUserQuantity>(object);
}

// A missing "quantities" gives no result, while one that is present but no object gives an empty
// map, as Build does.
std::optional<RecordMap<CurrencyUserQuantity>> ExtractUserQuantities(const JsonNode& object) {
    const Json* quantities = engine::codec::findMember(object.value, "quantities");
    if (!quantities) return std::nullopt;
    return BuildUserQuantities(JsonNode{object.document, *quantities});
}

// Here the top-level object is itself the record, not a map of records by key, so Build is not
// used.
std::optional<CurrencyUserQuantity> BuildUserQuantity(const std::string& json) {
    return FromText<CurrencyUserQuantity>(json, [](const JsonNode& n) { return CurrencyUserQuantity(n); });
}

std::array<int, 5> BuildItemsIds(const std::string&) { return {0, 0, 0, 0, 0}; }

}  // namespace com::tavrix::currencies::CurrenciesFactory

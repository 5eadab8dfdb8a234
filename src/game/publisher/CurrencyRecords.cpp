/*
 * Fills the currency records from parsed JSON, each constructor pulling its own keys out of one
 * node. The readers at the top share one rule: a missing key or an unusable value leaves the field
 * at the default from its class, so a bad value costs only its own field. Nested objects are
 * passed on with the same document, because decimals are parsed from the number text it keeps.
 * Items can hold items, and that path runs through CurrenciesFactory back to the item constructor.
 */
#include "game/publisher/CurrencyRecords.h"

#include <cstdio>

#include "game/publisher/CurrenciesFactory.h"
#include "game/publisher/TavrixUtils.h"
#include "platform/engine/Log.h"

namespace com::tavrix::currencies {
namespace {

using engine::codec::Json;

const Json* Member(const JsonNode& node, const char* key) { return engine::codec::findMember(node.value, key); }

void ReadInt(const JsonNode& node, const char* key, std::int32_t& field) {
    // When the conversion gives none, value_or writes the old value back, so the default survives
    // an unusable value as well as a missing key.
    if (const Json* value = Member(node, key)) field = TavrixUtils::ToInt32(*value).value_or(field);
}

void ReadUInt(const JsonNode& node, const char* key, std::uint32_t& field) {
    if (const Json* value = Member(node, key)) field = TavrixUtils::ToUInt32(*value).value_or(field);
}

void ReadBool(const JsonNode& node, const char* key, bool& field) {
    if (const Json* value = Member(node, key)) field = TavrixUtils::ToBool(*value).value_or(field);
}

// A text field needs the key present and its value not null.
bool ReadText(const JsonNode& node, const char* key, std::string& field) {
    // Empty text counts as present. Only the item constructor uses the result, to log what is
    // missing; the other callers ignore it and keep the default.
    const Json* value = Member(node, key);
    if (!value || value->is_null()) return false;
    field = TavrixUtils::TextForm(*value);
    return true;
}

// A number as the document wrote it, or numeric text.
void ReadDecimal(const JsonNode& node, const char* key, Decimal& field) {
    const Json* value = Member(node, key);
    if (!value) return;
    std::optional<Decimal> parsed;
    // A JSON number is parsed from its source text and not from a double, so 2.50 keeps its scale
    // of 2 and 0.1 stays exact.
    if (value->is_number()) parsed = Decimal::Parse(node.document.numberText(*value));
    else if (value->is_string()) parsed = Decimal::Parse(value->get_ref<const std::string&>());
    if (parsed) field = *parsed;
}

// "2024-05-01T10:00:00Z", "2024-05-01 10:00:00" or a date alone, as universal time.
void ReadDateTime(const JsonNode& node, const char* key, DateTime& field) {
    const Json* value = Member(node, key);
    if (!value || !value->is_string()) return;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string& text = value->get_ref<const std::string&>();
    // The separator is matched but not stored, so it does not count: a date alone reads 3 fields
    // and a full time 6. "2024-05-01T10:00" reads 5 and is refused by the next check.
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    if (read != 3 && read != 6) return;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses dates that do not exist, such as 2024-02-30. A second of 60 is let through for
    // leap seconds and rolls over: 23:59:60 becomes 00:00:00 of the next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return;
    field = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
            std::chrono::seconds(second);
}

// A missing key gives no map, while a key whose value is not an object gives an empty one, so
// callers can tell the two apart.
template <class Record>
std::optional<RecordMap<Record>> ReadMap(const JsonNode& node, const char* key) {
    const Json* value = Member(node, key);
    if (!value) return std::nullopt;
    RecordMap<Record> map;
    if (value->is_object())
        for (const auto& [entryKey, entry] : value->items()) map.emplace_back(entryKey, Record(JsonNode{node.document, entry}));
    return map;
}

}  // namespace

CurrencyCurrency::CurrencyCurrency(const JsonNode& node) {
    ReadInt(node, "id", _id);
    ReadText(node, "name", _name);
    ReadText(node, "code", _code);
    ReadInt(node, "typeId", _typeId);
    ReadBool(node, "js_item", _js_item);
    ReadBool(node, "js_other", _js_other);
    ReadBool(node, "js_this", _js_this);
}

CurrencyPrice::CurrencyPrice(const JsonNode& node) {
    // ReadMap still stores a price whose entry is not an object; it has currency id 0, amount 0
    // and an empty display text.
    if (!node.value.is_object()) {
        engine::logDebug("---> CurrencyPrice : fromJson is null! :(");
        return;
    }
    engine::logDebug("------------> CurrencyPrice : ", engine::clipForLog(engine::codec::writeJson(node.value)));
    ReadInt(node, "currencyId", _currencyId);
    ReadDecimal(node, "amount", _amount);
    ReadText(node, "display", _display);
}

CurrencyPromotion::CurrencyPromotion(const JsonNode& node) {
    ReadInt(node, "currencyId", _currency_id);
    ReadDateTime(node, "startsAt", _starts_at);
    ReadDateTime(node, "expiresAt", _expires_at);
    ReadDecimal(node, "standardAmount", _standard_amount);
    ReadDecimal(node, "standardPrice", _standard_price);
    ReadDecimal(node, "standardFreeAmount", _standard_free_amount);
    ReadDecimal(node, "standardDisplayPrice", _standard_display_price);
}

CurrencyItem::CurrencyItem(const JsonNode& node) {
    // A missing id, name or description is only logged; the item is still built, with 0 or empty
    // text in that place.
    if (!Member(node, "id")) engine::logDebug("**> Currencyitem - no 'id' ! :(");
    ReadInt(node, "id", _id);
    if (!ReadText(node, "name", _name)) engine::logDebug("**> Currencyitem - no 'name' ! :(");
    if (!ReadText(node, "description", _description)) engine::logDebug("**> Currencyitem - no 'description' ! :(");
    ReadText(node, "item_code", _item_code);
    ReadText(node, "category", _category);
    ReadText(node, "type", _type);
    ReadInt(node, "display_order", _display_order);
    ReadUInt(node, "quantity", _quantity);
    ReadUInt(node, "max_allowed", _max_allowed);
    // An empty "contains" leaves the field unset, unlike "prices" and "promotions", where an empty
    // object gives an empty map. Nested items run this constructor again, so the recursion goes as
    // deep as the JSON does.
    if (const Json* contains = Member(node, "contains"); contains && contains->is_object() && !contains->empty())
        _contains = CurrenciesFactory::BuildItems(JsonNode{node.document, *contains});
    _prices = ReadMap<CurrencyPrice>(node, "prices");
    _promotions = ReadMap<CurrencyPromotion>(node, "promotions");
}

CurrencyBundle::CurrencyBundle(const JsonNode& node) {
    ReadInt(node, "bundleId", _bundleId);
    ReadText(node, "name", _name);
    ReadInt(node, "currencyId", _currencyId);
    ReadDecimal(node, "amount", _amount);
    _prices = ReadMap<CurrencyPrice>(node, "prices");
    _promotions = ReadMap<CurrencyPromotion>(node, "promotions");
}

const CurrencyPrice* CurrencyBundle::GetPriceById(std::int32_t id) const {
    if (!_prices) return nullptr;
    // Keys are compared as text: id 3 finds "3" but not "03". The returned pointer leads into
    // _prices, so it must not be used after this bundle is gone.
    const std::string key = std::to_string(id);
    for (const auto& [priceKey, price] : *_prices)
        if (priceKey == key) return &price;
    return nullptr;
}

CurrencyBalance::CurrencyBalance(const JsonNode& node) {
    ReadInt(node, "currencyId", _currencyId);
    ReadDecimal(node, "balance", _balance);
    if (const Json* currency = Member(node, "currency"); currency && currency->is_object())
        _currency.emplace(JsonNode{node.document, *currency});
}

CurrencyUserQuantity::CurrencyUserQuantity(const JsonNode& node) {
    ReadInt(node, "itemId", _item_id);
    ReadUInt(node, "quantity", _item_balance);
    if (const Json* item = Member(node, "item"); item && item->is_object()) _item.emplace(JsonNode{node.document, *item});
}

}  // namespace com::tavrix::currencies

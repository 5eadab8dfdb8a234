/*
 * Holds the records for currencies, prices, promotions, items, bundles, balances and a user's item
 * counts. Each record copies its data out of a JsonNode in its constructor and has no setters, so
 * it no longer needs the parsed document afterwards. Fields that the JSON leaves out keep the
 * defaults given here; for prices and promotions an unset map means that the key was missing.
 * Items and bundles carry prices and promotions, a balance can carry its currency, and a user
 * quantity its item.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/publisher/Decimal.h"
#include "platform/codec/JsonDocument.h"

namespace com::tavrix::currencies {

// A parsed JSON value with the document that remembers how its numbers were written.
struct JsonNode {
    // Both members are references, so a node must not outlive the document or the value it was
    // made from; the records use it only while they are being constructed.
    const engine::codec::JsonDocument& document;
    const engine::codec::Json& value;
};

// Records by the keys of the JSON object they come from, in its document order.
template <class Record>
using RecordMap = std::vector<std::pair<std::string, Record>>;

using DateTime = std::chrono::sys_seconds;  // unset: the earliest representable

class CurrencyCurrency {
public:
    explicit CurrencyCurrency(const JsonNode& node);

    std::int32_t id() const { return _id; }
    const std::string& name() const { return _name; }
    const std::string& code() const { return _code; }
    std::int32_t typeId() const { return _typeId; }
    bool js_item() const { return _js_item; }
    bool js_other() const { return _js_other; }
    bool js_this() const { return _js_this; }

private:
    std::int32_t _id = 0;
    std::string _name, _code;
    std::int32_t _typeId = 0;
    bool _js_item = false, _js_other = false, _js_this = false;
};

class CurrencyPrice {
public:
    explicit CurrencyPrice(const JsonNode& node);

    std::int32_t currencyId() const { return _currencyId; }
    const Decimal& amount() const { return _amount; }
    const std::string& display() const { return _display; }

private:
    std::int32_t _currencyId = 0;
    // Prints as "0" while unread, since its scale is 0; a parsed amount brings the scale of its
    // own text.
    Decimal _amount;
    std::string _display;
};

class CurrencyPromotion {
public:
    explicit CurrencyPromotion(const JsonNode& node);

    std::int32_t currencyId() const { return _currency_id; }
    DateTime startsAt() const { return _starts_at; }
    DateTime expiresAt() const { return _expires_at; }
    const Decimal& standardAmount() const { return _standard_amount; }
    const Decimal& standardPrice() const { return _standard_price; }
    const Decimal& standardFreeAmount() const { return _standard_free_amount; }
    const Decimal& standardDisplayPrice() const { return _standard_display_price; }

private:
    std::int32_t _currency_id = 0;
    // An unset time compares earlier than any time that was read, so a promotion without
    // "expiresAt" looks long expired in a plain comparison with the current time.
    DateTime _starts_at = DateTime::min(), _expires_at = DateTime::min();
    // A scale of 1 makes an unread value print as "0.0". Reading replaces mantissa and scale
    // together, so a value given as "5" prints as "5".
    Decimal _standard_amount{0, 1}, _standard_price{0, 1}, _standard_free_amount{0, 1}, _standard_display_price{0, 1};
};

class CurrencyItem {
public:
    explicit CurrencyItem(const JsonNode& node);

    std::int32_t id() const { return _id; }
    const std::string& name() const { return _name; }
    const std::string& description() const { return _description; }
    const std::string& itemCode() const { return _item_code; }
    const std::string& category() const { return _category; }
    const std::string& type() const { return _type; }
    std::int32_t displayOrder() const { return _display_order; }
    std::uint32_t quantity() const { return _quantity; }
    std::uint32_t maxAllowed() const { return _max_allowed; }
    const std::optional<RecordMap<CurrencyItem>>& contains() const { return _contains; }
    const std::optional<RecordMap<CurrencyPrice>>& prices() const { return _prices; }
    const std::optional<RecordMap<CurrencyPromotion>>& promotions() const { return _promotions; }

private:
    std::int32_t _id = 0;
    std::string _name, _description, _item_code, _category, _type;
    std::int32_t _display_order = 0;
    std::uint32_t _quantity = 0, _max_allowed = 0;
    // The vector keeps nested items on the heap, which lets the class hold records of its own
    // type; a plain std::optional<CurrencyItem> would not compile here, where the class is still
    // incomplete.
    std::optional<RecordMap<CurrencyItem>> _contains;
    std::optional<RecordMap<CurrencyPrice>> _prices;
    std::optional<RecordMap<CurrencyPromotion>> _promotions;
};

class CurrencyBundle {
public:
    explicit CurrencyBundle(const JsonNode& node);

    std::int32_t bundleId() const { return _bundleId; }
    const std::string& name() const { return _name; }
    std::int32_t currencyId() const { return _currencyId; }
    const Decimal& amount() const { return _amount; }
    const std::optional<RecordMap<CurrencyPrice>>& prices() const { return _prices; }
    const std::optional<RecordMap<CurrencyPromotion>>& promotions() const { return _promotions; }
    // The price stored under the id in decimal digits ("3" for 3); none without one.
    const CurrencyPrice* GetPriceById(std::int32_t id) const;

private:
    std::int32_t _bundleId = 0;
    std::string _name;
    std::int32_t _currencyId = 0;
    // Two places, so a bundle without an amount prints "0.00"; an amount that was read keeps its
    // own scale.
    Decimal _amount{0, 2};
    std::optional<RecordMap<CurrencyPrice>> _prices;
    std::optional<RecordMap<CurrencyPromotion>> _promotions;
};

class CurrencyBalance {
public:
    explicit CurrencyBalance(const JsonNode& node);

    std::int32_t currencyId() const { return _currencyId; }
    const Decimal& balance() const { return _balance; }
    const std::optional<CurrencyCurrency>& currency() const { return _currency; }

private:
    std::int32_t _currencyId = 0;
    Decimal _balance;
    // Set only when the JSON has a "currency" object, so check it before use; _currencyId is read
    // separately and can be present alone.
    std::optional<CurrencyCurrency> _currency;
};

class CurrencyUserQuantity {
public:
    explicit CurrencyUserQuantity(const JsonNode& node);

    std::int32_t itemId() const { return _item_id; }
    // The value comes from the JSON key "quantity", although the field is named _item_balance.
    std::uint32_t quantity() const { return _item_balance; }
    const std::optional<CurrencyItem>& item() const { return _item; }

private:
    std::int32_t _item_id = 0;
    std::uint32_t _item_balance = 0;
    // Built from the "item" object and empty without one. _item_id comes from the separate key
    // "itemId", and the two ids are not compared.
    std::optional<CurrencyItem> _item;
};

}  // namespace com::tavrix::currencies

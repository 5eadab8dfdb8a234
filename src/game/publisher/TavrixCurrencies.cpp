/*
 * Turns each currency operation into one call to the page and the page's answers into events.
 * Outgoing data is built as JSON text, by HandBuilt for a single id and by Serialized for several
 * entries, and every operation leaves through Send. Answers come in through ProcessData, which
 * picks the event by notice id, does nothing when that event has no handlers, and otherwise has
 * CurrenciesFactory or TavrixUtils read the JSON before raising it. No record of pending requests
 * is kept, so a handler can learn what an answer is about only from its arguments.
 */
#include "game/publisher/TavrixCurrencies.h"

#include "game/publisher/CurrenciesFactory.h"
#include "game/publisher/JSCaller.h"
#include "game/publisher/TavrixUtils.h"
#include "platform/codec/Json.h"
#include "platform/engine/Log.h"

namespace com::tavrix::currencies {
namespace {

using engine::codec::Json;
using engine::codec::JsonDocument;

// { "currency_id" : 12 }
std::string HandBuilt(const char* key, std::int32_t value) {
    // The key goes in unescaped, so it has to be plain text without quotes or backslashes.
    std::string text = "{ \"";
    text += key;
    text += "\" : ";
    text += std::to_string(value);
    text += " }";
    return text;
}

// A compact object whose values are written as given: numbers, decimals, booleans, arrays.
class Serialized {
public:
    // Both the key and the value go in unescaped, so the value must already be valid JSON.
    // Returning the object lets calls chain: Int("bundle_id", 3).Int("currency_id", 7).Done()
    // gives {"bundle_id":3,"currency_id":7}.
    Serialized& Raw(const char* key, const std::string& value) {
        // The text starts as a lone brace, so a length above 1 means an entry is already there and
        // a comma is due.
        text_ += text_.size() > 1 ? ",\"" : "\"";
        text_ += key;
        text_ += "\":";
        text_ += value;
        return *this;
    }
    Serialized& Int(const char* key, std::int32_t value) { return Raw(key, std::to_string(value)); }
    Serialized& Bool(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
    // The decimal's own text is written without quotes, so the page reads a number and the amount
    // does not pass through a double here.
    Serialized& Amount(const char* key, const Decimal& value) { return Raw(key, value.ToString()); }
    // Free text goes through the JSON writer, which adds the quotes and escapes what would
    // otherwise end the string early.
    Serialized& Text(const char* key, const std::string& value) { return Raw(key, engine::codec::writeJson(Json(value))); }
    // Keeps an absent list apart from an empty one: no list is written as null, an empty list as
    // [], and the ids 4 and 9 as [4,9].
    Serialized& Ids(const char* key, const std::optional<ICurrenciesAPI::Ids>& ids) {
        if (!ids) return Raw(key, "null");
        std::string list(1, '[');
        for (std::size_t i = 0; i < ids->size(); ++i) {
            if (i > 0) list += ',';
            list += std::to_string((*ids)[i]);
        }
        list += ']';
        return Raw(key, list);
    }
    // Closes a copy, so the builder's own text stays open and the result outlives the temporary
    // builder that the operations use.
    std::string Done() const {
        std::string text = text_;
        text += '}';
        return text;
    }

private:
    std::string text_ = std::string(1, '{');
};

// Folds a missing entry, an unreadable one and one out of range into 0, so callers can't tell
// these from a real 0. A fraction is rounded: 2.6 reads as 3.
std::int32_t IntOf(const Json& object, const char* key) {
    const Json* value = engine::codec::findMember(object, key);
    return value ? TavrixUtils::ToInt32(*value).value_or(0) : 0;
}

}  // namespace

// The single way out to the page. An operation that called JSCaller directly would skip
// RequestMade, which has to run for each request. Operations without arguments pass no data at
// all, not an empty string.
void TavrixCurrencies::Send(const char* function, const std::optional<std::string>& data) {
    RequestMade();
    JSCaller::Call(function, data);
}

void TavrixCurrencies::Init() { Send("currencies_Init"); }
void TavrixCurrencies::GetBalance(std::int32_t currencyId) {
    Send("currencies_GetBalance", HandBuilt("currency_id", currencyId));
}
void TavrixCurrencies::GetBalances() { Send("currencies_GetBalances"); }
void TavrixCurrencies::GetUserItemQuantity(std::int32_t itemId) {
    Send("currencies_GetUserItemQuantity", HandBuilt("item_id", itemId));
}
void TavrixCurrencies::GetUserItemsByGameId() {
    engine::logDebug("-> TavrixCurrencies::GetUserItemsByGameId() - call: currencies_GetUserItemsByGameId");
    Send("currencies_GetUserItemsByGameId");
}
void TavrixCurrencies::GetItemById(std::int32_t itemId) { Send("currencies_GetItemById", HandBuilt("item_id", itemId)); }
void TavrixCurrencies::GetItemsByGameId() { Send("currencies_GetItemsByGameId"); }
// Asks with no currency list, which the page receives as an explicit null:
// {"currency_id":12,"currencies":null}.
void TavrixCurrencies::GetBundles(std::int32_t currencyId) { GetBundles(currencyId, std::nullopt); }
void TavrixCurrencies::GetBundles(std::int32_t currencyId, const std::optional<Ids>& currencies) {
    Send("currencies_GetBundles", Serialized().Int("currency_id", currencyId).Ids("currencies", currencies).Done());
}
void TavrixCurrencies::GetCurrencyById(std::int32_t currencyId) {
    Send("currencies_GetCurrencyById", HandBuilt("currency_id", currencyId));
}
void TavrixCurrencies::GetAvailableCurrencies() { Send("currencies_GetAvailableCurrencies"); }
void TavrixCurrencies::PurchaseBundle(std::int32_t bundleId, std::int32_t currencyId) {
    Send("currencies_PurchaseBundle", Serialized().Int("bundle_id", bundleId).Int("currency_id", currencyId).Done());
}
void TavrixCurrencies::PurchaseItem(std::int32_t itemId, std::int32_t currencyId, bool skipMax) {
    Send("currencies_PurchaseItem",
         Serialized().Int("item_id", itemId).Int("currency_id", currencyId).Bool("skip_max", skipMax).Done());
}
void TavrixCurrencies::PurchaseItems(const std::optional<Ids>& itemIds, std::int32_t currencyId, bool skipMax) {
    Send("currencies_PurchaseItems",
         Serialized().Ids("item_ids", itemIds).Int("currency_id", currencyId).Bool("skip_max", skipMax).Done());
}
void TavrixCurrencies::AdjustCurrencyBalance(std::int32_t currencyId, const Decimal& amount) {
    Send("currencies_AdjustCurrencyBalance", Serialized().Int("currency_id", currencyId).Amount("amount", amount).Done());
}
void TavrixCurrencies::DecrementItemBalance(std::int32_t itemId, const Decimal& amount) {
    Send("currencies_DecrementItemBalance", Serialized().Int("item_id", itemId).Amount("amount", amount).Done());
}
void TavrixCurrencies::GiveItem(std::int32_t itemId, const Decimal& amount) {
    Send("currencies_GiveItem", Serialized().Int("item_id", itemId).Amount("amount", amount).Done());
}
void TavrixCurrencies::TopUpCurrency() { Send("currencies_TopUpCurrency"); }
void TavrixCurrencies::ConvertCurrency(std::int32_t sourceId, std::int32_t destinationId, const Decimal& sourceAmount) {
    Send("currencies_ConvertCurrency",
         Serialized().Int("src_id", sourceId).Int("des_id", destinationId).Amount("src_amount", sourceAmount).Done());
}
void TavrixCurrencies::ShowOffer(std::int32_t currencyId, const std::string& offerType) {
    Send("currencies_ShowOffer", Serialized().Int("currency_id", currencyId).Text("offer_type", offerType).Done());
}
void TavrixCurrencies::CurrenciesOfferAvailable(std::int32_t currencyId, const std::string& offerType) {
    Send("currencies_CurrenciesOfferAvailable",
         Serialized().Int("currency_id", currencyId).Text("offer_type", offerType).Done());
}

// Runs the handlers before it returns, as Raise calls them directly. An id that matches no branch
// is ignored. The ids are compared exactly, and some have capitals in the middle, such as
// "currencies_adjust_Currency_Balance", so their spelling must not be evened out.
void TavrixCurrencies::ProcessData(const std::string& noticeID, const std::string& json) {
    namespace Factory = CurrenciesFactory;
    const std::string& id = noticeID;
    if (id == "currencies_ready") {
        // Checked before parsing, so a notice nobody listens to costs no JSON work.
        if (!Ready.HasHandlers()) return;
        const JsonDocument document = JsonDocument::parse(json);
        if (!document.isValid() || !document.root().is_object()) return;
        CurrenciesReadyEventArgs args;
        // The found entry is a pointer into the document, which therefore has to stay alive until
        // both lists are built. A missing entry leaves its list unset, and the event is still
        // raised.
        if (const Json* currencies = engine::codec::findMember(document.root(), "currencies"))
            args.Currencies = Factory::BuildCurrencies(JsonNode{document, *currencies});
        if (const Json* items = engine::codec::findMember(document.root(), "items"))
            args.Items = Factory::BuildItems(JsonNode{document, *items});
        Ready.Raise(args);
    } else if (id == "currencies_available_currencies" || id == "currencies_currency_byid") {
        // The full list and the single lookup share one event and one reader, so handlers can't
        // tell from the arguments which request was answered.
        if (CurrenciesInfoReceived.HasHandlers()) CurrenciesInfoReceived.Raise({Factory::BuildCurrencies(json)});
    } else if (id == "currencies_items_gameid" || id == "currencies_item_byid") {
        if (ItemsInfoReceived.HasHandlers()) ItemsInfoReceived.Raise({Factory::BuildItems(json)});
    } else if (id == "currencies_bundles") {
        if (BundlesInfoReceived.HasHandlers()) BundlesInfoReceived.Raise({Factory::BuildBundles(json)});
    } else if (id == "currencies_balance" || id == "currencies_balances" || id == "currencies_adjust_Currency_Balance") {
        // An adjustment is answered with balances, so it raises the same event as the two balance
        // queries.
        if (BalancesInfoReceived.HasHandlers()) BalancesInfoReceived.Raise({Factory::BuildBalances(json)});
    } else if (id == "currencies_bundle_purchased") {
        if (BundlePurchased.HasHandlers()) BundlePurchased.Raise({Factory::BuildBalances(json)});
    } else if (id == "currencies_user_item_quantity" || id == "currencies_user_items_by_gameid") {
        if (UserItemQuantitiesReceived.HasHandlers())
            UserItemQuantitiesReceived.Raise({Factory::BuildUserQuantities(json)});
    } else if (id == "currencies_give_item" || id == "currencies_decrement_Item_Balance" || id == "currencies_purchased") {
        // The id goes along because ProcessQuantities uses it to choose between its two events.
        ProcessQuantities(id, json);
    } else if (id == "currencies_currency_converted") {
        if (!CurrencyConverted.HasHandlers()) return;
        const std::optional<Json> object = engine::codec::parseJson(json);
        // BuildBalances gets the raw text and reads it by itself; this parse serves the three
        // numbers below and stops the event when the notice is no object.
        if (!object || !object->is_object()) return;
        ConversionEventArgs args;
        args.Balances = Factory::BuildBalances(json);  // the entries that are balance objects
        // A missing number becomes 0 and does not hold the event back.
        args.SourceId = IntOf(*object, "src_id");
        args.DestinationId = IntOf(*object, "des_id");
        args.SourceAmount = IntOf(*object, "src_amount");
        CurrencyConverted.Raise(args);
    } else if (id == "currencies_offer_availability") {
        if (!OfferAvailability.HasHandlers()) return;
        const std::optional<Json> object = engine::codec::parseJson(json);
        if (!object || !object->is_object()) return;
        OfferEventArgs args;
        args.CurrencyId = IntOf(*object, "currency_id");
        // Any kind of value is accepted: text is taken as it is and the number 3 becomes "3".
        // Without the entry the type stays empty.
        if (const Json* type = engine::codec::findMember(*object, "offer_type")) args.OfferType = TavrixUtils::TextForm(*type);
        if (const Json* available = engine::codec::findMember(*object, "available"))
            args.Available = TavrixUtils::ToBool(*available).value_or(false);
        OfferAvailability.Raise(args);
    } else if (id == "currencies_topup_closed") {
        // This notice and the next two only signal that something happened; their JSON is not
        // looked at.
        if (TopUpClosed.HasHandlers()) TopUpClosed.Raise();
    } else if (id == "currencies_offer_complete") {
        if (OfferShown.HasHandlers()) OfferShown.Raise();
    } else if (id == "currencies_purchase_cancelled") {
        if (PurchaseCancelled.HasHandlers()) PurchaseCancelled.Raise();
    } else if (id == "currencies_purchase_failed") {
        // No handler check is needed in the failure and error branches, since the TavrixUtils
        // helpers do it themselves.
        TavrixUtils::RaiseFailed(ItemsPurchaseFailed, json);
    } else if (id == "currencies_bundle_purchase_failed") {
        TavrixUtils::RaiseFailed(BundlePurchaseFailed, json);
    } else if (id == "currencies_conversion_failed") {
        TavrixUtils::RaiseFailed(CurrencyConversionFailed, json);
    } else if (id == "currencies_failed") {
        TavrixUtils::RaiseFailed(Failed, json);
    } else if (id == "currencies_error") {
        TavrixUtils::RaiseMessage(Error, json);
    }
}

// The notices that carry the player's quantities: an item given or decremented, items purchased.
void TavrixCurrencies::ProcessQuantities(const std::string& noticeID, const std::string& json) {
    const bool purchased = noticeID == "currencies_purchased";
    // Only the event that this notice would raise is checked; handlers on the other one don't
    // matter.
    if (purchased ? !ItemsPurchased.HasHandlers() : !ItemBalanceAdjusted.HasHandlers()) return;
    const JsonDocument document = JsonDocument::parse(json);
    if (!document.isValid() || !document.root().is_object()) return;
    const Json& root = document.root();
    // The whole root object is passed, as the quantities are read from the same object that holds
    // "item_ids", "item_id" and "amount".
    auto quantities = CurrenciesFactory::ExtractUserQuantities(JsonNode{document, root});
    if (purchased) {
        ItemsPurchasedEventArgs args;
        args.UserItemQuantities = std::move(quantities);
        const Json* ids = engine::codec::findMember(root, "item_ids");
        // A missing, non-array or empty list leaves ItemIds unset, so a handler that finds it set
        // can count on at least one id.
        if (ids && ids->is_array() && !ids->empty()) {
            std::vector<std::int32_t> itemIds;
            for (const Json& element : *ids) {
                // An unreadable element becomes 0 instead of being dropped, which keeps the
                // positions in step with the page's list: [5,"x",7] gives 5, 0, 7.
                itemIds.push_back(TavrixUtils::ToInt32(element).value_or(0));
                engine::logDebug("> TestPurchaseItems() - itemIds[", itemIds.size() - 1, "] : ", itemIds.back());
            }
            args.ItemIds = std::move(itemIds);
        }
        ItemsPurchased.Raise(args);
        // Returning here keeps a purchase from also raising ItemBalanceAdjusted below.
        return;
    }
    ItemBalanceAdjustedEventArgs args;
    args.UserItemQuantities = std::move(quantities);
    for (const char* key : {"item_id", "amount"}) {
        // An entry that is absent leaves its field at 0.
        if (!engine::codec::findMember(root, key)) continue;
        (std::string_view(key) == "item_id" ? args.ItemId : args.Amount) = IntOf(root, key);
        if (DebugMessage.HasHandlers()) DebugMessage.Raise(MessageEventArgs{});
    }
    ItemBalanceAdjusted.Raise(args);
}

}  // namespace com::tavrix::currencies

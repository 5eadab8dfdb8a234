/*
 * Declares the currency client and the argument records its events carry. A caller adds handlers
 * to the events, then calls operations, which return nothing; results arrive later when the page's
 * notices are passed to ProcessData. Several notices can share one event, and an event without
 * handlers is skipped, so a handler added after its notice came in misses that answer.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/publisher/AbstractService.h"
#include "game/publisher/CurrencyRecords.h"
#include "game/publisher/ICurrenciesAPI.h"
#include "game/publisher/TavrixEvent.h"
#include "game/publisher/TavrixRecords.h"

namespace com::tavrix::currencies {

// Either list is unset when the notice has no entry for it, so test each before use.
struct CurrenciesReadyEventArgs {
    std::optional<RecordMap<CurrencyCurrency>> Currencies;
    std::optional<RecordMap<CurrencyItem>> Items;
};
struct CurrenciesEventArgs {
    std::optional<RecordMap<CurrencyCurrency>> Currencies;
};
struct ItemsEventArgs {
    std::optional<RecordMap<CurrencyItem>> Items;
};
struct BundlesEventArgs {
    std::optional<RecordMap<CurrencyBundle>> Bundles;
};
struct BalancesEventArgs {
    std::optional<RecordMap<CurrencyBalance>> Balances;
};
// Adds the two currency ids and the amount to the inherited balances. Each number is 0 when the
// notice lacks it or it can't be read.
struct ConversionEventArgs : BalancesEventArgs {
    // Whole numbers only: a source amount of 2.6 in the notice arrives as 3.
    std::int32_t SourceId = 0, DestinationId = 0, SourceAmount = 0;
};
struct UserQuantitiesEventArgs {
    std::optional<RecordMap<CurrencyUserQuantity>> UserItemQuantities;
};
// Serves items given as well as items decremented, and holds nothing that says which of the two
// took place.
struct ItemBalanceAdjustedEventArgs : UserQuantitiesEventArgs {
    std::int32_t ItemId = 0, Amount = 0;
};
struct ItemsPurchasedEventArgs : UserQuantitiesEventArgs {
    // Unset when the notice names no ids, never an empty list; an id that can't be read is 0.
    std::optional<std::vector<std::int32_t>> ItemIds;
};
struct OfferEventArgs {
    std::int32_t CurrencyId = 0;
    std::string OfferType;
    bool Available = false;
};

// The game's client of the page's virtual-currency service. Each operation is one page call;
// the page's notices raise the events, each on its own (requests and answers are not matched).
class TavrixCurrencies : public AbstractService, public ICurrenciesAPI {
public:
    void Init() override;
    void GetBalance(std::int32_t currencyId) override;
    void GetBalances() override;
    void GetUserItemQuantity(std::int32_t itemId) override;
    void GetUserItemsByGameId() override;
    void GetItemById(std::int32_t itemId) override;
    void GetItemsByGameId() override;
    void GetBundles(std::int32_t currencyId) override;
    // No list and an empty list are different requests: the first is sent as null, the second as
    // [].
    void GetBundles(std::int32_t currencyId, const std::optional<Ids>& currencies) override;
    void GetCurrencyById(std::int32_t currencyId) override;
    void GetAvailableCurrencies() override;
    void PurchaseBundle(std::int32_t bundleId, std::int32_t currencyId) override;
    void PurchaseItem(std::int32_t itemId, std::int32_t currencyId, bool skipMax) override;
    void PurchaseItems(const std::optional<Ids>& itemIds, std::int32_t currencyId, bool skipMax) override;
    void AdjustCurrencyBalance(std::int32_t currencyId, const Decimal& amount) override;
    void DecrementItemBalance(std::int32_t itemId, const Decimal& amount) override;
    void GiveItem(std::int32_t itemId, const Decimal& amount) override;
    void TopUpCurrency() override;
    void ConvertCurrency(std::int32_t sourceId, std::int32_t destinationId, const Decimal& sourceAmount) override;
    void ShowOffer(std::int32_t currencyId, const std::string& offerType) override;
    void CurrenciesOfferAvailable(std::int32_t currencyId, const std::string& offerType) override;

    // Takes every notice of this service. Unknown ids and malformed JSON raise no failure event
    // from here; handlers run inside the call.
    void ProcessData(const std::string& noticeID, const std::string& json) override;

    TavrixEvent<CurrenciesReadyEventArgs> Ready;
    // Raised both for the list of available currencies and for one currency looked up by id.
    TavrixEvent<CurrenciesEventArgs> CurrenciesInfoReceived;
    TavrixEvent<> TopUpClosed;
    TavrixEvent<ConversionEventArgs> CurrencyConverted;
    // Failed answers the general "currencies_failed" notice; conversions and purchases have
    // failure events of their own.
    TavrixEvent<FailedEventArgs> CurrencyConversionFailed, Failed;
    TavrixEvent<MessageEventArgs> Error;
    // Raised for one balance, for all balances and after a balance adjustment.
    TavrixEvent<BalancesEventArgs> BalancesInfoReceived;
    TavrixEvent<UserQuantitiesEventArgs> UserItemQuantitiesReceived;
    TavrixEvent<ItemsEventArgs> ItemsInfoReceived;
    TavrixEvent<ItemBalanceAdjustedEventArgs> ItemBalanceAdjusted;
    TavrixEvent<ItemsPurchasedEventArgs> ItemsPurchased;
    TavrixEvent<> PurchaseCancelled;
    TavrixEvent<FailedEventArgs> ItemsPurchaseFailed;
    TavrixEvent<BundlesEventArgs> BundlesInfoReceived;
    // Carries the balances that come with the purchase notice, not the bundle bought.
    TavrixEvent<BalancesEventArgs> BundlePurchased;
    TavrixEvent<FailedEventArgs> BundlePurchaseFailed;
    TavrixEvent<OfferEventArgs> OfferAvailability;
    TavrixEvent<> OfferShown;
    TavrixEvent<MessageEventArgs> DebugMessage;

private:
    void Send(const char* function, const std::optional<std::string>& data = std::nullopt);
    // Expects one of the three quantity notices: any id but "currencies_purchased" is handled as a
    // balance adjustment.
    void ProcessQuantities(const std::string& noticeID, const std::string& json);
};

}  // namespace com::tavrix::currencies

/*
 * Declares an abstract interface through which callers can use a currency service without knowing
 * the class behind it. Its operations return void, so the call itself tells the caller nothing of
 * the outcome. Currencies, items and bundles are all identified by plain 32-bit integers that the
 * compiler cannot tell apart, so argument order matters: the purchase calls take what is bought
 * first and the currency second.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/publisher/Decimal.h"

namespace com::tavrix::currencies {

// The page's virtual-currency service: balances, catalogue, purchases and conversions.
class ICurrenciesAPI {
public:
    using Ids = std::vector<std::int32_t>;

    virtual ~ICurrenciesAPI() = default;
    virtual void Init() = 0;
    virtual void GetBalance(std::int32_t currencyId) = 0;
    virtual void GetBalances() = 0;
    virtual void GetUserItemQuantity(std::int32_t itemId) = 0;
    virtual void GetUserItemsByGameId() = 0;
    virtual void GetItemById(std::int32_t itemId) = 0;
    virtual void GetItemsByGameId() = 0;
    virtual void GetBundles(std::int32_t currencyId) = 0;
    // The optional lets an implementation tell "no list given" from an empty list, so callers
    // should not swap one for the other.
    virtual void GetBundles(std::int32_t currencyId, const std::optional<Ids>& currencies) = 0;
    virtual void GetCurrencyById(std::int32_t currencyId) = 0;
    virtual void GetAvailableCurrencies() = 0;
    virtual void PurchaseBundle(std::int32_t bundleId, std::int32_t currencyId) = 0;
    virtual void PurchaseItem(std::int32_t itemId, std::int32_t currencyId, bool skipMax) = 0;
    // As with GetBundles, an absent list and an empty one are different arguments.
    virtual void PurchaseItems(const std::optional<Ids>& itemIds, std::int32_t currencyId, bool skipMax) = 0;
    virtual void AdjustCurrencyBalance(std::int32_t currencyId, const Decimal& amount) = 0;
    virtual void DecrementItemBalance(std::int32_t itemId, const Decimal& amount) = 0;
    virtual void GiveItem(std::int32_t itemId, const Decimal& amount) = 0;
    virtual void TopUpCurrency() = 0;
    virtual void ConvertCurrency(std::int32_t sourceId, std::int32_t destinationId, const Decimal& sourceAmount) = 0;
    virtual void ShowOffer(std::int32_t currencyId, const std::string& offerType) = 0;
    virtual void CurrenciesOfferAvailable(std::int32_t currencyId, const std::string& offerType) = 0;
};

}  // namespace com::tavrix::currencies

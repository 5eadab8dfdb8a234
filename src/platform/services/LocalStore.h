#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DeferredCalls.h"
#include "platform/services/Store.h"

namespace engine::services {

// A store without a shop behind it: initialises at once and completes every purchase after a short
// pretend wait, with a transaction id and a receipt of its own that verifyReceipt recognises.
// Purchases left pending come again at the next initialisation. Tests script the next outcome,
// replay a transaction or deliver a purchase of their own making.
class LocalStore : public Store {
public:
    explicit LocalStore(std::uint64_t purchaseDelayMilliseconds = 500);

    void initialize(std::vector<ProductDefinition> products, StoreListener& listener) override;
    void removeListener(StoreListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    const Product* product(std::string_view id) const override;
    void purchase(std::string_view productId) override;
    bool verifyReceipt(const Purchase& purchase) const override;
    void confirmPendingPurchase(std::string_view transactionId) override;
    void restorePurchases(std::function<void(bool ok)> done) override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void failInitialization(InitializationFailure reason) { initializationFailure_ = reason; }
    void failNextPurchase(PurchaseFailure reason) { nextPurchaseFailure_ = reason; }
    void setAvailable(std::string_view productId, bool available);
    // Delivers a purchase already made once more, as a store does after a lost answer.
    void replayPurchase(const Purchase& purchase);
    // Delivers any purchase, a forged receipt or an unknown product included.
    void deliverPurchase(Purchase purchase);
    const std::vector<Purchase>& pendingPurchases() const { return pending_; }
    const Purchase* lastPurchase() const { return issued_.empty() ? nullptr : &issued_.back(); }

private:
    Product* findProduct(std::string_view id);
    void finishPurchase(const std::string& productId);
    void deliver(const Purchase& purchase);

    std::uint64_t purchaseDelay_;
    std::vector<Product> products_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool purchasePending_ = false;
    std::optional<InitializationFailure> initializationFailure_;
    std::optional<PurchaseFailure> nextPurchaseFailure_;
    std::vector<Purchase> issued_;   // every purchase this store completed
    std::vector<Purchase> pending_;  // delivered but not consumed
    std::string transactionPrefix_;  // differs between runs, so ids never repeat
    DeferredCalls deferred_;
};

}  // namespace engine::services

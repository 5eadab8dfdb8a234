#pragma once

#include <cstdint>
#include <optional>

#include "platform/services/DeferredCalls.h"
#include "platform/services/Store.h"

namespace engine::services {

// A store without a shop behind it: initialises at once and grants every purchase after a short
// pretend wait. Tests script the next outcome.
class LocalStore : public Store {
public:
    explicit LocalStore(std::uint64_t purchaseDelayMilliseconds = 500);

    void initialize(std::vector<ProductDefinition> products, StoreListener& listener) override;
    void removeListener(StoreListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    const Product* product(std::string_view id) const override;
    void purchase(std::string_view productId) override;
    void restorePurchases(std::function<void(bool ok)> done) override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void failInitialization(InitializationFailure reason) { initializationFailure_ = reason; }
    void failNextPurchase(PurchaseFailure reason) { nextPurchaseFailure_ = reason; }
    void setAvailable(std::string_view productId, bool available);

private:
    Product* findProduct(std::string_view id);
    void finishPurchase(const std::string& productId);

    std::uint64_t purchaseDelay_;
    std::vector<Product> products_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool purchasePending_ = false;
    std::optional<InitializationFailure> initializationFailure_;
    std::optional<PurchaseFailure> nextPurchaseFailure_;
    DeferredCalls deferred_;
};

}  // namespace engine::services

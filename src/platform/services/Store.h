#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;  // the store id
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = true;
    std::string priceText;
};

enum class InitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    PaymentDeclined,
    UserCancelled,
    Unknown
};

// A payment as the store reports it: its transaction and the receipt that proves it.
struct Purchase {
    Product product;
    std::string transactionId;
    std::string receipt;
};

// What the listener did with a purchase. Complete consumes it; Pending leaves it with the store,
// which delivers it again at the next initialisation until confirmPendingPurchase.
enum class PurchaseProcessing { Complete, Pending };

const char* initializationFailureName(InitializationFailure reason);
const char* purchaseFailureName(PurchaseFailure reason);

// What the store reports back, always from its poll on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(InitializationFailure reason) = 0;
    virtual PurchaseProcessing onPurchaseSucceeded(const Purchase& purchase) = 0;
    virtual void onPurchaseFailed(const Product& product, PurchaseFailure reason) = 0;
};

// An in-app purchase store: products by store id, purchase and restore.
class Store {
public:
    virtual ~Store() = default;
    // Every purchase of an initialised store answers once: succeeded or failed.
    // Registers the products and reports to `listener` (which must outlive the store or be
    // removed with removeListener).
    virtual void initialize(std::vector<ProductDefinition> products, StoreListener& listener) = 0;
    virtual void removeListener(StoreListener& listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual const Product* product(std::string_view id) const = 0;  // null when unknown
    virtual void purchase(std::string_view productId) = 0;
    // The store's own check that the receipt is genuine and belongs to that transaction and product.
    virtual bool verifyReceipt(const Purchase& purchase) const = 0;
    virtual void confirmPendingPurchase(std::string_view transactionId) = 0;
    // Restored purchases arrive as onPurchaseSucceeded; `done` then tells whether the restore ran.
    virtual void restorePurchases(std::function<void(bool ok)> done) = 0;
    virtual void poll() = 0;
};

// The process-wide store: the one installed last, or a LocalStore while none is.
Store& store();
void installStore(std::unique_ptr<Store> replacement);  // empty goes back to a fresh LocalStore

}  // namespace engine::services

#include "platform/services/Store.h"

#include "platform/services/LocalStore.h"

namespace engine::services {
namespace {

std::unique_ptr<Store>& currentStore() {
    static std::unique_ptr<Store> current;
    return current;
}

}  // namespace

const char* initializationFailureName(InitializationFailure reason) {
    switch (reason) {
        case InitializationFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailure::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailure::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* purchaseFailureName(PurchaseFailure reason) {
    switch (reason) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

Store& store() {
    auto& current = currentStore();
    if (!current) current = std::make_unique<LocalStore>();
    return *current;
}

void installStore(std::unique_ptr<Store> replacement) { currentStore() = std::move(replacement); }

}  // namespace engine::services

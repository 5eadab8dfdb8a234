#include "platform/services/LocalStore.h"

#include <random>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace engine::services {

LocalStore::LocalStore(std::uint64_t purchaseDelayMilliseconds) : purchaseDelay_(purchaseDelayMilliseconds) {
    std::random_device device;
    transactionPrefix_ = "local-" + std::to_string(device()) + std::to_string(device()) + "-";
}

void LocalStore::initialize(std::vector<ProductDefinition> products, StoreListener& listener) {
    listener_ = &listener;
    deferred_.post([this, products = std::move(products)]() mutable {
        if (!listener_) return;
        if (initializationFailure_) {
            listener_->onInitializeFailed(*initializationFailure_);
            return;
        }
        products_.clear();
        for (auto& definition : products) products_.push_back({std::move(definition), true, "0.99"});
        initialized_ = true;
        listener_->onInitialized();
        const std::vector<Purchase> waiting = pending_;  // a store offers unconsumed purchases again
        pending_.clear();
        for (const Purchase& purchase : waiting) deliver(purchase);
    });
}

void LocalStore::removeListener(StoreListener& listener) {
    if (listener_ == &listener) listener_ = nullptr;
}

const Product* LocalStore::product(std::string_view id) const {
    for (const auto& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

Product* LocalStore::findProduct(std::string_view id) {
    for (auto& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void LocalStore::setAvailable(std::string_view productId, bool available) {
    if (Product* p = findProduct(productId)) p->availableToPurchase = available;
}

void LocalStore::purchase(std::string_view productId) {
    std::string id(productId);
    if (!initialized_) {
        logWarning("Local store: purchase of '", id, "' before initialisation");
        return;
    }
    if (!findProduct(id)) {
        deferred_.post([this, id] {
            if (listener_) listener_->onPurchaseFailed({{id}, false, ""}, PurchaseFailure::ProductUnavailable);
        });
        return;
    }
    if (purchasePending_) {
        deferred_.post([this, id] {
            if (const Product* p = findProduct(id); p && listener_)
                listener_->onPurchaseFailed(*p, PurchaseFailure::ExistingPurchasePending);
        });
        return;
    }
    purchasePending_ = true;
    logInfo("Local store: purchasing '", id, "'");
    deferred_.post([this, id] { finishPurchase(id); }, purchaseDelay_);
}

void LocalStore::finishPurchase(const std::string& productId) {
    purchasePending_ = false;
    const Product* p = findProduct(productId);
    if (!p || !listener_) return;
    if (nextPurchaseFailure_) {
        const PurchaseFailure reason = *std::exchange(nextPurchaseFailure_, std::nullopt);
        listener_->onPurchaseFailed(*p, reason);
        return;
    }
    if (!p->availableToPurchase) {
        listener_->onPurchaseFailed(*p, PurchaseFailure::ProductUnavailable);
        return;
    }
    Purchase purchase{*p, transactionPrefix_ + std::to_string(issued_.size() + 1), {}};
    purchase.receipt = "receipt:" + purchase.transactionId + ":" + purchase.product.definition.id;
    issued_.push_back(purchase);
    deliver(purchase);
}

void LocalStore::deliver(const Purchase& purchase) {
    if (!listener_) return;
    if (listener_->onPurchaseSucceeded(purchase) == PurchaseProcessing::Pending) pending_.push_back(purchase);
}

bool LocalStore::verifyReceipt(const Purchase& purchase) const {
    for (const Purchase& issued : issued_)
        if (issued.transactionId == purchase.transactionId)
            return issued.receipt == purchase.receipt && issued.product.definition.id == purchase.product.definition.id;
    return false;
}

void LocalStore::confirmPendingPurchase(std::string_view transactionId) {
    std::erase_if(pending_, [&](const Purchase& purchase) { return purchase.transactionId == transactionId; });
}

void LocalStore::replayPurchase(const Purchase& purchase) {
    deferred_.post([this, purchase] { deliver(purchase); });
}

void LocalStore::deliverPurchase(Purchase purchase) {
    deferred_.post([this, purchase = std::move(purchase)] { deliver(purchase); });
}

void LocalStore::restorePurchases(std::function<void(bool ok)> done) {
    // Nothing bought here outlives its grant: there is never anything to restore.
    deferred_.post([this, done = std::move(done)] {
        if (done) done(initialized_);
    });
}

}  // namespace engine::services

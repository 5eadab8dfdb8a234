#pragma once

#include <string>
#include <string_view>

#include "core/SingletonParent.h"
#include "platform/services/Store.h"

// Buys the diamond packs through the platform's store. A purchase pays its pack's diamonds only
// after the store has verified its receipt, and once per transaction: the paid transactions are
// stored with the diamonds in one write, and a replayed one is consumed without paying again. A
// purchase of a product no pack sells stays unconsumed with the store.
class IAPControl : public SingletonParent<IAPControl>, private engine::services::StoreListener {
public:
    using Base = SingletonParent<IAPControl>;

    static constexpr std::string_view kPaidPrefix = "iap_tx_";  // + transaction id: 1 once paid

    void BuyProductID(std::string_view productId);
    void RestorePurchases();
    bool IsInitialized() const;
    bool isupdate = false;  // a purchase was paid and the currency bar not refreshed since

    // The store's answers (its listener interface), public for the store's tests.
    engine::services::PurchaseProcessing ProcessPurchase(const engine::services::Purchase& purchase);

    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool focus) override;

private:
    void onInitialized() override;
    void onInitializeFailed(engine::services::InitializationFailure reason) override;
    engine::services::PurchaseProcessing onPurchaseSucceeded(const engine::services::Purchase& purchase) override {
        return ProcessPurchase(purchase);
    }
    void onPurchaseFailed(const engine::services::Product& product, engine::services::PurchaseFailure reason) override;
    void ShowBoughtPopup(int diamonds);

    bool listening = false;
};

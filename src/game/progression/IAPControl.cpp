/*
 * Sells the configured diamond packs through the platform store and credits what was bought. start
 * registers the packs and this object as listener, and BuyProductID only asks for a purchase. The
 * outcome comes back through ProcessPurchase, which checks, grants and records it, or through
 * onPurchaseFailed. The value ProcessPurchase returns tells the store whether the transaction is
 * finished or stays pending.
 */
#include "game/progression/IAPControl.h"

#include <string>
#include <vector>

#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/IAPConfig.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

using engine::services::PurchaseProcessing;
using engine::services::store;

namespace {

// The static empty list lets a reference be returned even when there is no config; callers then
// loop over nothing.
const std::vector<IAPDTO>& Packs() {
    static const std::vector<IAPDTO> none;
    const IAPConfig* config = IAPConfig::s_Instance();
    return config ? config->lstIAPConfig : none;
}

// One key per transaction, not per product, so buying the same pack again is a new payment while a
// repeated delivery is recognised.
std::string PaidKey(std::string_view transactionId) { return std::string(IAPControl::kPaidPrefix) + std::string(transactionId); }

}  // namespace

// Does nothing if already listening. The flag is set before initialize, so a callback made during
// that call already finds this object listening.
void IAPControl::start() {
    if (IsInitialized() || listening) return;
    std::vector<engine::services::ProductDefinition> products;
    for (const IAPDTO& pack : Packs()) products.push_back({pack.idPackAndroid, engine::services::ProductType::Consumable});
    listening = true;
    store().initialize(std::move(products), *this);
}

// The store was handed a reference to this object, so it must be removed before the object goes
// away.
void IAPControl::onDestroy() {
    if (listening) store().removeListener(*this);
    listening = false;
}

bool IAPControl::IsInitialized() const { return listening && store().isInitialized(); }

void IAPControl::onInitialized() { engine::logInfo("OnInitialized: PASS"); }

void IAPControl::onInitializeFailed(engine::services::InitializationFailure reason) {
    engine::logInfo("OnInitializeFailed InitializationFailureReason:", engine::services::initializationFailureName(reason));
}

// Returning from here grants nothing, even after a successful request; diamonds are added only in
// ProcessPurchase.
void IAPControl::BuyProductID(std::string_view productId) {
    if (!IsInitialized()) {
        engine::logInfo("BuyProductID FAIL. Not initialized.");
        return;
    }
    const engine::services::Product* product = store().product(productId);
    if (product && product->availableToPurchase) {
        engine::logInfo("Purchasing product asychronously: '", product->definition.id, "'");
        store().purchase(productId);
    } else {
        engine::logInfo("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

// The order matters: receipt, earlier payment, known product, then the grant. Pending leaves the
// purchase with the store, while Complete closes it and so is returned only when the diamonds are
// stored or the paid mark is found.
PurchaseProcessing IAPControl::ProcessPurchase(const engine::services::Purchase& purchase) {
    const std::string& id = purchase.product.definition.id;
    if (!store().verifyReceipt(purchase)) {
        engine::logError("ProcessPurchase: FAIL. The receipt of transaction '", purchase.transactionId, "' for '", id,
                         "' did not verify; nothing granted");
        return PurchaseProcessing::Pending;
    }
    // A transaction delivered again after it was paid is completed without a second grant, which
    // lets the store close it.
    if (EncryptedPlayerPrefs::GetInt(PaidKey(purchase.transactionId), 0) == 1) {
        engine::logWarning("ProcessPurchase: transaction '", purchase.transactionId, "' was paid already");
        return PurchaseProcessing::Complete;
    }
    int diamonds = 0;
    std::vector<int> popups;
    // Every pack with this product id counts, not just the first: two entries of 100 and 50 add
    // 150 diamonds and show two popups.
    for (const IAPDTO& pack : Packs())
        if (pack.idPackAndroid == id) {
            diamonds += pack.gemPlus;
            popups.push_back(pack.gemPlus);
        }
    if (popups.empty()) {
        engine::logError("ProcessPurchase: FAIL. Unrecognized product: '", id, "'");
        return PurchaseProcessing::Pending;  // left with the store, not consumed for nothing
    }
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.SetDiamonds(profile.Diamonds() + diamonds);
    // The mark is set after the diamonds are added and before Save, so that call runs with both in
    // place and not with one of them missing.
    EncryptedPlayerPrefs::SetInt(PaidKey(purchase.transactionId), 1);
    if (!profile.Save(true)) {
        engine::logError("ProcessPurchase: the diamonds of '", purchase.transactionId,
                         "' could not be stored; the purchase stays with the store");
        return PurchaseProcessing::Pending;
    }
    // Makes the next focus gain refresh the currency display once more, in addition to the refresh
    // below.
    isupdate = true;
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();  // the bar beside the shop
    for (int gems : popups) ShowBoughtPopup(gems);
    return PurchaseProcessing::Complete;
}

// Display only: the diamonds are already stored when this runs, so a missing popup costs the
// player just the message. The popup is opened by name first and then fetched, because its text
// and button are set on the opened instance.
void IAPControl::ShowBoughtPopup(int diamonds) {
    SharedUI::OpenPopup("SingleButtonPopup");
    const UIManager* ui = UIManager::Instance();
    const UIPopup* popup = ui ? ui->GetPopup("SingleButtonPopup") : nullptr;
    if (!popup) return;
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(popup->gameObject(), "content/popupTextField"),
                      SharedUI::Translate("you_bought") + " " + std::to_string(diamonds) + " " + SharedUI::Translate("diamonds"));
    SharedUI::SetActive(SharedUI::Child(popup->gameObject(), "content/OkButton"), true);
}

// There is nothing to undo, because no diamonds are added before ProcessPurchase.
void IAPControl::onPurchaseFailed(const engine::services::Product& product, engine::services::PurchaseFailure reason) {
    engine::logInfo("OnPurchaseFailed: FAIL. Product: '", product.definition.id,
                    "', PurchaseFailureReason: ", engine::services::purchaseFailureName(reason));
}

// Both paths only log. The packs are registered as consumables, and their diamonds live in the
// profile.
void IAPControl::RestorePurchases() {
    if (!IsInitialized()) {
        engine::logInfo("RestorePurchases FAIL. Not initialized.");
        return;
    }
    engine::logInfo("RestorePurchases FAIL. Not supported on this platform. Current = desktop");
}

// The flag is cleared before the refresh, so one purchase causes one refresh here however often
// focus changes afterwards.
void IAPControl::onApplicationFocus(bool focus) {
    if (!focus || !isupdate) return;
    isupdate = false;
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

/*
 * Drives a LocalStore through initialisation, purchases, receipts and restores, with a listener
 * that writes its callbacks down as lines of text. Requests are made first and their outcome is
 * then collected with poll(), so a test can check that nothing was reported inside the call
 * itself. A granted purchase also needs the clock to move past the store's delay, which
 * waitOutPurchase() does before it polls. The recorded lines are compared as a whole list, so the
 * order of reports and the absence of extra ones are tested too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualClock.h"
#include "platform/services/LocalStore.h"

namespace engine::services {
namespace {

class RecordingListener : public StoreListener {
public:
    void onInitialized() override { events.push_back("initialized"); }
    void onInitializeFailed(InitializationFailure reason) override {
        events.push_back(std::string("init failed ") + initializationFailureName(reason));
    }
    PurchaseProcessing onPurchaseSucceeded(const Purchase& purchase) override {
        events.push_back("bought " + purchase.product.definition.id);
        // The copies kept here let a test hand a purchase back later, to verify its receipt,
        // replay it or confirm it by transaction id.
        purchases.push_back(purchase);
        // A test sets this before the poll that delivers the purchase: Complete finishes it,
        // Pending leaves it in pendingPurchases() until it is completed or confirmed.
        return answer;
    }
    void onPurchaseFailed(const Product& product, PurchaseFailure reason) override {
        events.push_back("failed " + product.definition.id + " " + purchaseFailureName(reason));
    }
    std::vector<std::string> events;
    std::vector<Purchase> purchases;
    PurchaseProcessing answer = PurchaseProcessing::Complete;
};

class LocalStoreTest : public ::testing::Test {
protected:
    void initialize() {
        store.initialize({{"gems_small"}, {"gems_big"}}, listener);
        store.poll();
        // Drops the "initialized" line, so that a test's expected list begins with its own
        // purchases.
        listener.events.clear();
    }
    void waitOutPurchase() {
        // Must reach the delay given to the store below. With a store delay of 150 this advance of
        // 100 would leave the purchase undelivered.
        clock.advance(100);
        store.poll();
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // store and outlives it.
    services_test::ManualClock clock;
    LocalStore store{100};
    RecordingListener listener;
};

TEST_F(LocalStoreTest, InitialisesOnPollNotDuringTheCall) {
    store.initialize({{"gems_small"}}, listener);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(store.isInitialized());
    store.poll();
    EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
    ASSERT_NE(store.product("gems_small"), nullptr);
    EXPECT_TRUE(store.product("gems_small")->availableToPurchase);
    EXPECT_EQ(store.product("other"), nullptr);
}

TEST_F(LocalStoreTest, ScriptedInitialisationFailureLeavesTheStoreUninitialised) {
    store.failInitialization(InitializationFailure::PurchasingUnavailable);
    store.initialize({{"gems_small"}}, listener);
    store.poll();
    EXPECT_EQ(listener.events, std::vector<std::string>{"init failed PurchasingUnavailable"});
    EXPECT_FALSE(store.isInitialized());
}

TEST_F(LocalStoreTest, GrantsAPurchaseAfterTheDelay) {
    initialize();
    store.purchase("gems_big");
    // The clock has not moved yet, so this poll has no purchase to deliver.
    store.poll();
    EXPECT_TRUE(listener.events.empty());
    waitOutPurchase();
    EXPECT_EQ(listener.events, std::vector<std::string>{"bought gems_big"});
}

TEST_F(LocalStoreTest, ReportsCancelledUnavailableAndPendingPurchases) {
    initialize();
    // The scripted failure belongs to the next accepted purchase, gems_small. The overlapping
    // gems_big request is refused without using it up, and that refusal is reported ahead of the
    // cancellation.
    store.failNextPurchase(PurchaseFailure::UserCancelled);
    store.purchase("gems_small");
    store.purchase("gems_big");  // while the first is pending
    waitOutPurchase();
    store.setAvailable("gems_big", false);
    store.purchase("gems_big");
    waitOutPurchase();
    store.purchase("unknown");
    // A plain poll is enough here: an unknown product is refused without waiting out the delay.
    store.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failed gems_big ExistingPurchasePending",
                                                         "failed gems_small UserCancelled",
                                                         "failed gems_big ProductUnavailable",
                                                         "failed unknown ProductUnavailable"}));
}

// Each purchase has its own transaction and a receipt the store recognises; one that was changed,
// or made up, is not.
TEST_F(LocalStoreTest, VerifiesOnlyTheReceiptsItIssued) {
    initialize();
    for (int i = 0; i < 2; ++i) {
        store.purchase("gems_small");
        waitOutPurchase();
    }
    ASSERT_EQ(listener.purchases.size(), 2u);
    const Purchase& first = listener.purchases[0];
    EXPECT_NE(first.transactionId, listener.purchases[1].transactionId);
    EXPECT_TRUE(store.verifyReceipt(first));
    // Both altered copies keep the genuine receipt and change one field, so verification has to
    // tie the receipt to the product id as well as to the transaction id.
    Purchase forged = first;
    forged.product.definition.id = "gems_big";
    EXPECT_FALSE(store.verifyReceipt(forged));
    forged = first;
    forged.transactionId = "made-up";
    EXPECT_FALSE(store.verifyReceipt(forged));
}

TEST_F(LocalStoreTest, APendingPurchaseComesAgainAtTheNextInitialisationUntilConfirmed) {
    initialize();
    listener.answer = PurchaseProcessing::Pending;
    store.purchase("gems_big");
    waitOutPurchase();
    ASSERT_EQ(store.pendingPurchases().size(), 1u);
    listener.answer = PurchaseProcessing::Complete;
    // Initialising again delivers the unfinished purchase once more, after "initialized". The
    // listener now answers Complete, which empties the pending list without a confirm call.
    store.initialize({{"gems_small"}, {"gems_big"}}, listener);
    store.poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"bought gems_big", "initialized", "bought gems_big"}));
    EXPECT_TRUE(store.pendingPurchases().empty());
    listener.answer = PurchaseProcessing::Pending;
    // The replayed purchase is answered with Pending, so this time it takes the explicit
    // confirmation, by transaction id, to clear it.
    store.replayPurchase(listener.purchases[0]);
    store.poll();
    store.confirmPendingPurchase(listener.purchases[0].transactionId);
    EXPECT_TRUE(store.pendingPurchases().empty());
}

TEST_F(LocalStoreTest, ARemovedListenerHearsNothing) {
    initialize();
    store.purchase("gems_small");
    // The purchase is already under way when the listener leaves, so its result comes due with
    // nobody to tell.
    store.removeListener(listener);
    waitOutPurchase();
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(LocalStoreTest, RestoreAnswersOnPoll) {
    initialize();
    int answers = 0;
    store.restorePurchases([&](bool ok) {
        EXPECT_TRUE(ok);
        ++answers;
    });
    // Still zero here, which shows that the callback does not run inside restorePurchases().
    EXPECT_EQ(answers, 0);
    store.poll();
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace engine::services

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProgressionWorld.h"
#include "game/progression/IAPConfig.h"
#include "game/progression/IAPControl.h"
#include "platform/services/LocalStore.h"

namespace {

using namespace progression_test;
using engine::services::Purchase;

// The packs over the store's local stand-in, answering at once.
class StorePacks : public ProgressionWorld {
protected:
    void SetUp() override {
        auto local = std::make_unique<engine::services::LocalStore>(0);
        store = local.get();
        engine::services::installStore(std::move(local));
        Launch();
        engine::GameObject& object = engine.createObject("IAP");
        auto& config = object.addComponent<IAPConfig>();
        config.lstIAPConfig = {{"small", TypeIAPPack::Pack1, "gems_20", "", "0.99", 100, 20},
                               {"big", TypeIAPPack::Pack2, "gems_50", "", "1.99", 0, 50},
                               {"big again", TypeIAPPack::Pack3, "gems_50", "", "1.99", 0, 5}};
        control = &object.addComponent<IAPControl>();
        engine.step(0.0);
        store->poll();
        ASSERT_TRUE(control->IsInitialized());
    }
    void TearDown() override { engine::services::installStore(nullptr); }
    void Buy(const std::string& id) {
        control->BuyProductID(id);
        store->poll();
    }

    engine::services::LocalStore* store = nullptr;
    IAPControl* control = nullptr;
};

TEST_F(StorePacks, AVerifiedPurchasePaysEveryMatchingPackOnceAndIsStoredAtOnce) {
    const int diamonds = Profile().Diamonds();
    const float coins = Profile().Coins();
    Buy("gems_20");
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);  // a pack's coins are not granted
    Buy("gems_50");                             // two packs sell it: both pay
    EXPECT_EQ(Profile().Diamonds(), diamonds + 75);
    EXPECT_TRUE(control->isupdate);
    EXPECT_TRUE(store->pendingPurchases().empty());
    Kill();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds"), diamonds + 75);
}

// A store that delivers a transaction twice, or again after a lost answer, is paid once.
TEST_F(StorePacks, AReplayedTransactionPaysNothingMore) {
    const int diamonds = Profile().Diamonds();
    Buy("gems_20");
    ASSERT_NE(store->lastPurchase(), nullptr);
    const Purchase bought = *store->lastPurchase();
    store->replayPurchase(bought);
    store->poll();
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
    EXPECT_TRUE(store->pendingPurchases().empty());  // consumed: it was paid
    EXPECT_TRUE(log.contains("was paid already"));
}

// A receipt the store does not recognise pays nothing; a product no pack sells is left with the
// store, not consumed for nothing.
TEST_F(StorePacks, UnverifiedReceiptsAndUnknownProductsPayNothingAndStayWithTheStore) {
    const int diamonds = Profile().Diamonds();
    Buy("gems_20");
    Purchase forged = *store->lastPurchase();
    forged.transactionId = "forged-1";
    store->deliverPurchase(forged);
    store->poll();
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "did not verify"));

    IAPConfig::s_Instance()->lstIAPConfig.pop_back();  // the packs changed since the store registered them
    IAPConfig::s_Instance()->lstIAPConfig.pop_back();
    Buy("gems_50");
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Unrecognized product: 'gems_50'"));
    ASSERT_EQ(store->pendingPurchases().size(), 2u);
    EXPECT_EQ(store->pendingPurchases().back().product.definition.id, "gems_50");
}

TEST_F(StorePacks, BuyingBeforeTheStoreIsReadyOrAnUnknownProductOnlyLogs) {
    Buy("nothing_like_it");
    EXPECT_TRUE(log.contains("Not purchasing product"));
    EXPECT_EQ(store->lastPurchase(), nullptr);
}

}  // namespace

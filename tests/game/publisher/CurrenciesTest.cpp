/*
 * These tests check the currency service from exact decimal amounts, through the records built
 * from the page's JSON, up to requests and notices on the bridge. The plain tests call Decimal and
 * CurrenciesFactory directly and need no engine. The fixture registers the service without making
 * a request, so a test has to send one before the page's notices are let through. Requests are
 * compared with the text the page receives, and notices by the events they raise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HostedPage.h"
#include "LogCapture.h"
#include "game/publisher/CurrenciesFactory.h"
#include "game/publisher/TavrixAPI.h"
#include "game/publisher/TavrixCurrencies.h"

namespace {

using namespace com::tavrix::currencies;
using publisher_testing::HostedPage;
using Call = HostedPage::Call;

// Only for text known to parse: a refused text gives an empty result, and dereferencing that is
// undefined.
Decimal Amount(const char* text) { return *Decimal::Parse(text); }

TEST(CurrencyDecimal, KeepsTheScaleAsWritten) {
    struct Case {
        const char* text;
        const char* written;
    };
    // An exponent moves the point: 1.5e2 has no places left and is padded to 150, while 15e-3 gets
    // three places and reads 0.015. Trailing zeros as in 2.50 stay, since the scale is part of the
    // value.
    for (const Case& c : {Case{"2.50", "2.50"}, Case{"-0.05", "-0.05"}, Case{"10", "10"}, Case{"1.5e2", "150"},
                          Case{"15e-3", "0.015"}})
        EXPECT_EQ(Amount(c.text).ToString(), c.written) << c.text;
    EXPECT_EQ((Decimal{0, 2}).ToString(), "0.00");
    // Refused are texts without digits, with two points or with an exponent lacking digits, and
    // also values out of range: twenty nines exceed 64 bits, and 1e-40 would need 40 decimal
    // places.
    for (const char* bad : {"", "-", "1.2.3", "1e", "abc", "99999999999999999999", "1e-40"})
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
}

TEST(CurrencyRecords, MapsKeepTheObjectsKeysAndAbsentDiffersFromEmpty) {
    const auto items = CurrenciesFactory::BuildItems(
        "{\"x\":{\"id\":1,\"name\":null,\"description\":\"d\",\"contains\":{},\"prices\":{}},"
        "\"y\":{\"id\":\"2\",\"name\":\"n\",\"description\":\"d\",\"contains\":{\"z\":{\"id\":3}},"
        "\"prices\":{\"7\":{\"currencyId\":7,\"amount\":2.50},\"b\":5}}}");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    const CurrencyItem& x = (*items)[0].second;
    EXPECT_EQ((*items)[0].first, "x");
    EXPECT_EQ(x.name(), "");
    // An empty contains counts as absent, whereas the empty prices object is present with no
    // entries, so a caller must test contains() before using it.
    EXPECT_FALSE(x.contains());
    ASSERT_TRUE(x.prices());
    EXPECT_TRUE(x.prices()->empty());
    const CurrencyItem& y = (*items)[1].second;
    EXPECT_EQ(y.id(), 2);
    ASSERT_TRUE(y.contains());
    EXPECT_EQ(y.contains()->at(0).second.id(), 3);
    ASSERT_EQ(y.prices()->size(), 2u);
    EXPECT_EQ(y.prices()->at(0).second.amount().ToString(), "2.50");
    EXPECT_EQ(y.prices()->at(1).second.amount().ToString(), "0");  // not an object: defaults

    const auto bundles = CurrenciesFactory::BuildBundles("{\"a\":{\"prices\":{\"7\":{\"amount\":1},\"07\":{}}}}");
    ASSERT_TRUE(bundles);
    const CurrencyBundle& bundle = bundles->at(0).second;
    // An amount left out reads 0.00 here, but 0 for a price and 0.0 for a promotion's standard
    // price: the default scale depends on the record, and ToString shows it.
    EXPECT_EQ(bundle.amount().ToString(), "0.00");
    // Neither price has a currencyId, so the match for 7 comes from the key in the prices object.
    EXPECT_NE(bundle.GetPriceById(7), nullptr);
    EXPECT_EQ(bundle.GetPriceById(8), nullptr);
    const auto currencies = CurrenciesFactory::BuildCurrencies("{\"a\":{\"id\":5,\"js_item\":true}}");
    ASSERT_TRUE(currencies);
    EXPECT_EQ(currencies->at(0).first, "a");
    EXPECT_EQ(currencies->at(0).second.id(), 5);
    EXPECT_TRUE(currencies->at(0).second.js_item());
    EXPECT_FALSE(currencies->at(0).second.js_this());
    EXPECT_FALSE(CurrenciesFactory::BuildBalances("[1]"));
}

TEST(CurrencyRecords, PromotionsReadTheirDatesAndDefaultTheirAmountsToOnePlace) {
    const auto bundles = CurrenciesFactory::BuildBundles(
        "{\"a\":{\"promotions\":{\"p\":{\"startsAt\":\"2026-05-01T10:00:00Z\",\"expiresAt\":\"soon\"}}}}");
    const CurrencyPromotion& promotion = bundles->at(0).second.promotions()->at(0).second;
    EXPECT_EQ(promotion.startsAt(), std::chrono::sys_days(std::chrono::year(2026) / 5 / 1) + std::chrono::hours(10));
    // A date that cannot be read becomes the smallest DateTime and does not stop the promotion
    // from being built.
    EXPECT_EQ(promotion.expiresAt(), DateTime::min());
    EXPECT_EQ(promotion.standardPrice().ToString(), "0.0");
}

// The service registered with the bridge, the page answering.
class Currencies : public testing_support::EngineTest {
protected:
    Currencies() {
        api = &engine.createObject("TavrixAPI").addComponent<TavrixAPI>();
        auto service = std::make_unique<TavrixCurrencies>();
        currencies = service.get();
        api->AddService(std::move(service));
    }

    HostedPage page;
    TavrixAPI* api = nullptr;
    TavrixCurrencies* currencies = nullptr;
};

TEST_F(Currencies, RequestsCarryHandBuiltOrCompactDataAsTheirRowSays) {
    EXPECT_EQ(api->Currencies(), currencies);
    struct Case {
        std::function<void()> request;
        Call call;
    };
    // Two layouts are expected: GetBalance writes spaces inside its braces and around the colon,
    // the requests after it are compact. A list of ids left out is sent as null, amounts keep
    // their written places (10.50 stays 10.50), and quotes in an offer type are escaped.
    const std::vector<Case> cases = {
        {[&] { currencies->Init(); }, {{"currencies_Init"}}},
        {[&] { currencies->GetBalance(12); }, {{"currencies_GetBalance", "{ \"currency_id\" : 12 }"}}},
        {[&] { currencies->GetBundles(5); }, {{"currencies_GetBundles", "{\"currency_id\":5,\"currencies\":null}"}}},
        {[&] { currencies->GetBundles(5, ICurrenciesAPI::Ids{1, 2}); },
         {{"currencies_GetBundles", "{\"currency_id\":5,\"currencies\":[1,2]}"}}},
        {[&] { currencies->PurchaseItem(3, 1, false); },
         {{"currencies_PurchaseItem", "{\"item_id\":3,\"currency_id\":1,\"skip_max\":false}"}}},
        {[&] { currencies->AdjustCurrencyBalance(2, Amount("10.50")); },
         {{"currencies_AdjustCurrencyBalance", "{\"currency_id\":2,\"amount\":10.50}"}}},
        {[&] { currencies->ConvertCurrency(1, 2, Amount("3.0")); },
         {{"currencies_ConvertCurrency", "{\"src_id\":1,\"des_id\":2,\"src_amount\":3.0}"}}},
        {[&] { currencies->ShowOffer(4, "a\"b"); },
         {{"currencies_ShowOffer", "{\"currency_id\":4,\"offer_type\":\"a\\\"b\"}"}}},
    };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(page.serviceCalls.back(), c.call) << c.call.arguments.at(0);
    }
}

TEST_F(Currencies, NoticesBuildTheirRecordsAndEachRaisesItsOwnEvent) {
    // This one request opens the service for all the notices below, also those of other kinds such
    // as purchases and conversions.
    currencies->GetBalances();
    std::vector<std::size_t> balances;
    currencies->BalancesInfoReceived.Add([&](const BalancesEventArgs& e) { balances.push_back(e.Balances->size()); });
    page.Notice("currencies_balances", "{\"1\":{\"currencyId\":1,\"balance\":\"2.50\"}}");
    page.Notice("currencies_balances", "{\"1\":{},\"2\":{}}");
    EXPECT_EQ(balances, (std::vector<std::size_t>{1, 2}));

    std::optional<ItemsPurchasedEventArgs> purchased;
    currencies->ItemsPurchased.Add([&](const ItemsPurchasedEventArgs& e) { purchased = e; });
    // An empty id list and a missing quantities object both arrive as absent, though the event
    // itself is raised, so handlers must check before dereferencing.
    page.Notice("currencies_purchased", "{\"item_ids\":[]}");
    ASSERT_TRUE(purchased);
    EXPECT_FALSE(purchased->ItemIds);
    EXPECT_FALSE(purchased->UserItemQuantities);
    // Ids may come as numbers or as text: 4 and "5" both become integers.
    page.Notice("currencies_purchased", "{\"item_ids\":[4,\"5\"],\"quantities\":{\"4\":{\"itemId\":4,\"quantity\":2}}}");
    EXPECT_EQ(purchased->ItemIds, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(purchased->UserItemQuantities->at(0).second.quantity(), 2u);

    std::optional<OfferEventArgs> offer;
    currencies->OfferAvailability.Add([&](const OfferEventArgs& e) { offer = e; });
    page.Notice("currencies_offer_availability", "{}");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->CurrencyId, 0);
    EXPECT_EQ(offer->OfferType, "");
    EXPECT_FALSE(offer->Available);

    std::optional<ConversionEventArgs> converted;
    currencies->CurrencyConverted.Add([&](const ConversionEventArgs& e) { converted = e; });
    // Balances and conversion fields share one object here. The source amount 2.6 arrives as the
    // whole number 3, rounded and not cut to 2.
    page.Notice("currencies_currency_converted", "{\"1\":{\"currencyId\":1,\"balance\":4},\"src_id\":1,\"src_amount\":2.6}");
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->Balances->size(), 1u);  // the ids are no balance objects
    EXPECT_EQ(converted->SourceAmount, 3);
}

TEST_F(Currencies, AGivenItemTracesEachKeyPresentBeforeItsAdjustment) {
    currencies->GiveItem(1, Amount("1"));
    std::vector<std::string> events;
    // Both handlers write to one list, which makes the order visible. The first notice has two
    // keys and gives two debug entries before its adjustment; the empty one gives none, yet still
    // reports item 0 and amount 0.
    currencies->DebugMessage.Add([&](const com::tavrix::MessageEventArgs&) { events.push_back("debug"); });
    currencies->ItemBalanceAdjusted.Add([&](const ItemBalanceAdjustedEventArgs& e) {
        events.push_back("adjusted " + std::to_string(e.ItemId) + " " + std::to_string(e.Amount));
    });
    page.Notice("currencies_give_item", "{\"item_id\":7,\"amount\":2}");
    page.Notice("currencies_give_item", "{}");
    EXPECT_EQ(events, (std::vector<std::string>{"debug", "debug", "adjusted 7 2", "adjusted 0 0"}));
}

TEST_F(Currencies, FailuresCarryCodeAndMessageAndUnhandledIdsAreDropped) {
    currencies->TopUpCurrency();
    std::vector<int> codes;
    currencies->ItemsPurchaseFailed.Add([&](const com::tavrix::FailedEventArgs& e) { codes.push_back(e.Code); });
    page.Notice("currencies_purchase_failed", "{\"code\":9,\"message\":\"m\"}");
    page.Notice("currencies_purchase_accepted", "{}");
    page.Notice("currencies_failed", "{\"code\":1}");  // no handler
    EXPECT_EQ(codes, std::vector<int>{9});
}

TEST_F(Currencies, NoticesBeforeAnyRequestAreRefused) {
    std::vector<std::size_t> balances;
    currencies->BalancesInfoReceived.Add([&](const BalancesEventArgs& e) { balances.push_back(e.Balances->size()); });
    // Registering the service in the constructor does not count as a request.
    page.Notice("currencies_balances", "{}");
    EXPECT_TRUE(balances.empty());
}

}  // namespace

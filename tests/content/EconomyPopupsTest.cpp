#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>

#include "EconomyPopupsWorld.h"
#include "EditedConfiguration.h"

namespace {

using content_testing::EconomyPopups;
using Tab = UICurrencyPopup::ShopPopupTypes;
using State = UIButton::StateType;

// The built-in coins packs, largest first; row 5 (1200 coins for 2 diamonds) is the reference.
TEST_F(EconomyPopups, TheCoinsTabShowsThePacksLargestFirstWithTheirBonusAndTags) {
    OpenShop(Tab::Money);
    EXPECT_EQ(shop->Tab(), Tab::Money);
    struct Row {
        const char* quantity;
        const char* price;
        const char* bonus;  // empty: no bonus shown
    };
    const Row rows[] = {{"50,000", "50", "+67%"}, {"18,000", "20", "+50%"}, {"8,000", "10", "+34%"},
                        {"3,500", "5", "+17%"},   {"1,200", "2", ""},       {"500", "1", ""}};
    for (int i = 0; i < UICurrencyPopup::kRows; ++i) {
        SCOPED_TRACE(i);
        const UICurrencyShopItem& row = *shop->Row(i);
        EXPECT_TRUE(row.gameObject().activeSelf());
        EXPECT_EQ(row.QuantityText()->text, rows[i].quantity);
        EXPECT_EQ(row.PriceText()->text, rows[i].price);
        const bool bonus = *rows[i].bonus != '\0';
        EXPECT_EQ(row.BonusText()->gameObject().activeSelf(), bonus || Shown(row.gameObject(), "SpecialOffer"));
        if (bonus) {
            EXPECT_EQ(row.BonusText()->text, rows[i].bonus);
        }
        EXPECT_TRUE(Shown(row.gameObject(), "coin"));
        EXPECT_FALSE(Shown(row.gameObject(), "fuel"));
        EXPECT_EQ(row.PurchaseButton()->State(), State::Normal);
    }
    EXPECT_TRUE(Shown(shop->Row(0)->gameObject(), "BestValue"));
    EXPECT_TRUE(Shown(shop->Row(2)->gameObject(), "SpecialOffer"));
    EXPECT_EQ(Text(shop->Row(2)->gameObject(), "SpecialOffer/label"), SharedUI::Translate("popular_tag"));
    EXPECT_FALSE(Shown(shop->Row(1)->gameObject(), "BestValue"));
}

// The shop names the tab it sells and a tap on its close button leaves it as the home button does.
TEST_F(EconomyPopups, TheShopNamesItsTabAndItsCloseButtonLeavesIt) {
    for (const auto& [tab, title] : {std::pair{Tab::Fuel, "buy_fuel"}, std::pair{Tab::Money, "buy_coins"}}) {
        SCOPED_TRACE(title);
        OpenShop(tab);
        EXPECT_EQ(Text(shop->gameObject(), "content/popupTitle"), SharedUI::Translate(title));
        TapButton("UIManager/UI/CurrencyPopup/content/CloseButton");
        ASSERT_TRUE(StepUntil([] { return !UI().IsPopupInStack("CurrencyPopup"); }, 240));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(ActivePage(), "StartPage");
        EXPECT_EQ(FrontPopup(), "");
    }
}

// A pack set to 0 coins hides its row; when it is the reference row the other rows show no bonus
// rather than one worked out against nothing.
class EconomyPopupsWithoutTheReferencePack : public EconomyPopups {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.Install("<pack quantity=\"1200\" price=\"2\"/>", "<pack quantity=\"0\" price=\"2\"/>"));
        EconomyPopups::SetUp();
    }
    content_testing::EditedConfiguration config;
};

TEST_F(EconomyPopupsWithoutTheReferencePack, TheOtherRowsShowNoBonus) {
    OpenShop(Tab::Money);
    EXPECT_FALSE(shop->Row(4)->gameObject().activeSelf());
    for (int i : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(i);
        const UICurrencyShopItem& row = *shop->Row(i);
        EXPECT_TRUE(row.gameObject().activeSelf());
        EXPECT_EQ(row.BonusText()->gameObject().activeSelf(), Shown(row.gameObject(), "SpecialOffer"));
        EXPECT_EQ(row.BonusText()->text, "");
    }
}

// Exactly the price buys; one diamond less opens the diamonds tab instead and buys nothing.
TEST_F(EconomyPopups, CoinsAreBoughtWithExactlyTheirPriceAndStoredWithThePayment) {
    OpenShop(Tab::Money);
    const float coins = Profile().Coins();
    SetDiamonds(20);
    Buy(1);  // 18000 coins for 20 diamonds
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 18000);
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds", -1), 0);
    EXPECT_EQ(shop->LastMoneyRow(), 1);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SingleButtonPopup"; }, 60));
    EXPECT_EQ(Text(UI().FrontPopup()->gameObject(), "content/popupTextField"),
              SharedUI::Translate("you_bought") + " 18,000 " + SharedUI::Translate("coins"));
    Press("UIManager/UI/SingleButtonPopup/content/OkButton");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(FrontPopup(), "CurrencyPopup");

    SetDiamonds(19);
    Buy(1);
    EXPECT_FLOAT_EQ(Profile().Coins(), coins + 18000);
    EXPECT_EQ(Profile().Diamonds(), 19);
    ASSERT_TRUE(StepUntil([this] { return frames(1), shop->Tab() == Tab::Diamonds; }, 120));
    EXPECT_EQ(FrontPopup(), "CurrencyPopup");
}

// The "bought" message over the shop takes every tap: a finger on another price beside the message
// buys nothing.
TEST_F(EconomyPopups, ThePricesBesideTheBoughtMessageBuyNothing) {
    SetDiamonds(100);
    OpenShop(Tab::Money);
    const UIButton& first = *shop->Row(4)->PurchaseButton();  // 1,200 coins for 2 diamonds
    ASSERT_TRUE(StepUntil([&first] { return button_taps::Tappable(first); }, 60));
    Tap(ScreenPointOf(first));
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SingleButtonPopup"; }, 60));
    frames(30);
    const float coinsAfterOne = Profile().Coins();
    EXPECT_EQ(Profile().Diamonds(), 98);
    int tapped = 0;
    for (int row = 0; row < UICurrencyPopup::kRows; ++row) {
        const UIButton& price = *shop->Row(row)->PurchaseButton();
        const engine::Vec2 point = ScreenPointOf(price);
        const UIButton* taker = UI().GetButton(point);
        if (taker && taker->gameObject().getComponentInParent<UIPopup>() == UI().FrontPopup()) continue;  // the OK
        EXPECT_FALSE(button_taps::Tappable(price)) << row;
        Tap(point);
        ++tapped;
    }
    EXPECT_GE(tapped, 3);
    frames(10);
    EXPECT_EQ(Profile().Diamonds(), 98);
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsAfterOne);
    EXPECT_EQ(FrontPopup(), "SingleButtonPopup");
}

// The fuel tab's sixth row sells the freeze; once bought its button stays off while it runs, and
// the other rows still sell fuel.
TEST_F(EconomyPopups, TheFreezeRowStartsAFreezeOnceAndFuelRowsStillSellFuel) {
    OpenShop(Tab::Fuel);
    UICurrencyShopItem& freeze = *shop->Row(5);
    ASSERT_TRUE(freeze.HasFreezeState());
    EXPECT_EQ(freeze.itemType, Tab::FuelFreeze);
    EXPECT_EQ(freeze.PriceText()->text, "40");
    EXPECT_FALSE(freeze.QuantityText()->gameObject().activeSelf());
    EXPECT_EQ(freeze.FreezeText()->text, SharedUI::Translate("currency_buy_freeze_prefix") + " 2 " +
                                             SharedUI::Translate("currency_buy_freeze_postfix"));
    EXPECT_EQ(shop->Row(0)->FuelQuantityText()->text, "50");

    SetDiamonds(45);
    Buy(5);
    EXPECT_TRUE(Fuel().IsFuelFreezeActive());
    EXPECT_EQ(Profile().Diamonds(), 5);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds", -1), 5);
    EXPECT_EQ(freeze.PurchaseButton()->State(), State::Disabled);
    EXPECT_EQ(freeze.FreezeText()->text, SharedUI::Translate("currency_bought_freeze"));
    frames(2);
    // [d.]hh:mm:ss of a two-hour freeze: within its first second it may still show the whole two
    // hours (a Release build's frames are that fast).
    const std::string left = freeze.FreezeTimeText()->text;
    EXPECT_TRUE(left == "02:00:00" || left.substr(0, 4) == "01:5") << left;
    EXPECT_EQ(left.size(), 8u);

    const int fuel = Fuel().Fuel();
    Buy(4);  // 3 units for 5 diamonds, with the tab still in its freeze state
    EXPECT_EQ(Fuel().Fuel(), fuel + 3);
    EXPECT_EQ(Profile().Diamonds(), 0);
}

// A diamonds pack is paid by the store once it verified the purchase, and only once.
TEST_F(EconomyPopups, DiamondPacksComeFromTheStoreOnce) {
    OpenShop(Tab::Diamonds);
    EXPECT_EQ(shop->Row(0)->PriceText()->text, "$39.99");
    EXPECT_EQ(shop->Row(0)->QuantityText()->text, "1,500");
    EXPECT_FALSE(Shown(shop->Row(0)->PurchaseButton()->gameObject(), "diamond"));
    const int diamonds = Profile().Diamonds();
    const UIButton& price = *shop->Row(5)->PurchaseButton();
    ASSERT_TRUE(StepUntil([&price] { return button_taps::Tappable(price); }, 60));
    Tap(ScreenPointOf(price));
    frames(2);
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
    EXPECT_EQ(shop->LastDiamondsRow(), 5);
    // The bar beside the shop shows the new balance at once.
    EXPECT_EQ(Text(UIRoot::Instance()->gameObject(), "CurrencyBar/DiamondsItem/ValueTextField"),
              SharedUI::FormatTextNumber(diamonds + 20));
    ASSERT_NE(store->lastPurchase(), nullptr);
    store->replayPurchase(*store->lastPurchase());
    frames(2);
    EXPECT_EQ(Profile().Diamonds(), diamonds + 20);
}

// The shop of a game whose settings live in a file; each test boots it itself.
class EconomyPopupsOnDisk : public EconomyPopups {
protected:
    void SetUp() override { InstallTheStore(); }
    void BootOnDisk() { Boot(std::make_unique<engine::SettingsStore>(data / "settings.db")); }
};

// A game killed in the frame its diamonds pack was paid keeps the diamonds: the purchase's save
// had reached the file when the store was told the purchase was complete.
TEST_F(EconomyPopupsOnDisk, ABoughtDiamondsPackSurvivesTheGameBeingKilledRightAfter) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        BootOnDisk();
        SetDiamonds(7);
        OpenShop(Tab::Diamonds);
        const UIButton& pack = *shop->Row(5)->PurchaseButton();  // 20 diamonds
        if (HasFatalFailure() || !StepUntil([&pack] { return button_taps::Tappable(pack); }, 60)) _exit(2);
        Tap(ScreenPointOf(pack));
        if (!StepUntil([] { return Profile().Diamonds() == 27; }, 60)) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child could not buy (exit " << WEXITSTATUS(status) << ")";

    BootOnDisk();
    EXPECT_EQ(Profile().Diamonds(), 27);
}

// The shop holds the game clock while it is open and leaving it lets go of exactly that hold:
// over a running game the clock runs again, over a paused one it stays paused.
TEST_F(EconomyPopups, LeavingTheShopGivesBackTheClockAsItFoundIt) {
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        if (pausedBefore) Master().Pause();
        OpenShop(Tab::Money);
        EXPECT_TRUE(Master().IsPaused());
        engine::send(shop->gameObject(), "OnExitCurrencyPopup");
        frames(1);
        EXPECT_FALSE(UI().IsPopupInStack("CurrencyPopup"));
        EXPECT_TRUE(shop->pausesGame);
        EXPECT_EQ(Master().IsPaused(), pausedBefore);
        if (pausedBefore) Master().Resume();
        EXPECT_FALSE(Master().IsPaused());
    }
}

}  // namespace

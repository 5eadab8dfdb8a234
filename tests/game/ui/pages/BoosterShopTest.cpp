#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BootedRace.h"
#include "core/RandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/pages/UIInAppPage.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

using Type = DurvantBooster::BoosterType;

// Chance as the test says: Value() and Range() give what they are told.
class ScriptedRandom : public QRT::Core::RandomGenerator {
public:
    ScriptedRandom(float value, int range) : value_(value), range_(range) {}
    int Range(int, int) override { return range_; }
    float Value() override { return value_; }
    void NextBytes(std::span<std::uint8_t>) override {}

private:
    float value_;
    int range_;
};

// The booted game of a returning player with money, in the booster shop before a run.
class BoosterShop : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        PlayerPersistentData::Instance().SetCoins(1e6f);
        PlayerPersistentData::Instance().SetDiamonds(1000);
        ToShop();
    }
    void ToShop() {
        TapButton(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
        TapButton(kGaragePlay);
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
    }
    static std::string Row(int row) { return "UIManager/UI/InAppPage/CenterAnchor/Buttons/ShopItem" + std::to_string(row + 1); }
    bool Shown(const std::string& path) {
        const engine::GameObject* object = engine.findObject(path);
        return object && object->activeInHierarchy();
    }
    UIInAppPage& Shop() { return *engine.find<UIInAppPage>(true); }
    UIShopItem& Item(int row) { return *engine.findObject(Row(row))->getComponent<UIShopItem>(); }
    // The text at the path below the UI manager's "UI", shown or not.
    std::string Text(const std::string& path) {
        constexpr std::string_view kUI = "UIManager/UI/";
        const engine::Transform* found = engine.findObject("UIManager/UI")->transform().find(path.substr(kUI.size()));
        const auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
        return field ? field->text : std::string();
    }
    // Whether the UI camera draws the picture at the path over the face of the button at the other
    // path: inside the camera's view, its depth included, and nearer than the face (opaque faces
    // are drawn first and hide what lies behind them).
    bool DrawnOnItsFace(const std::string& picture, const std::string& button) {
        const engine::GameObject* icon = engine.findObject(picture);
        const engine::GameObject* face = engine.findObject(button + "/normal");
        const auto* iconRenderer = icon ? icon->getComponent<engine::render::Renderer>() : nullptr;
        const auto* faceRenderer = face ? face->getComponent<engine::render::Renderer>() : nullptr;
        if (!iconRenderer || !faceRenderer || !icon->activeInHierarchy()) return false;
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        const engine::Aabb iconBox = iconRenderer->worldBounds(), faceBox = faceRenderer->worldBounds();
        const auto depth = [&camera](const engine::Aabb& box) {
            return engine::dot((box.min + box.max) * 0.5f - camera.transform().position(), camera.transform().forward());
        };
        return engine::render::Frustum(camera.viewProjection()).intersects(iconBox) && depth(iconBox) < depth(faceBox);
    }
    // Whether an interface sound source has been given the clip (one-shots keep theirs).
    static bool Played(const std::string& clip) {
        for (const auto* source : DurvantInterfaceSounds::Instance()->gameObject().getComponents<engine::audio::AudioSource>())
            if (source->clip() && source->clip()->name() == clip) return true;
        return false;
    }
};

// Each row shows its booster's price, whole, with its currency; the special car row and the
// doubling rows show the right icon.
TEST_F(BoosterShop, TheRowsShowTheirBoostersWithTheirPrices) {
    const std::array<Type, 6> order{Type::SpecialCar, Type::Turbo, Type::Shield,
                                    Type::DoubleCoins, Type::DoubleExp, Type::MoreCheckpointTime};
    const std::array<const char*, 6> icons{"Icon5", "Icon6", "Icon8", "Icon3", "Icon7", "Icon4"};
    ASSERT_TRUE(StepUntil([this] { return button_taps::Tappable(*ButtonAt(kShopPlay)); }, 180));  // the page has slid in
    frames(30);
    for (int row = 0; row < 6; ++row) {
        const DurvantBooster::Booster* booster = Item(row).boosterRef;
        ASSERT_NE(booster, nullptr);
        EXPECT_EQ(booster->type, order[static_cast<std::size_t>(row)]);
        const auto* price = engine.findObject(Row(row) + "/BuyBoosterButton/tfTextfield")->getComponent<UITextField>();
        EXPECT_EQ(price->text, UIRoot::Instance()->FormatTextNumber(static_cast<int>(booster->priceData.Price())));
        const bool coins = booster->priceData.Currency() == CurrencyType::FirstCurrency;
        EXPECT_EQ(Shown(Row(row) + "/BuyBoosterButton/coin"), coins) << row;
        EXPECT_EQ(Shown(Row(row) + "/BuyBoosterButton/diamond"), !coins) << row;
        EXPECT_TRUE(Shown(Row(row) + "/Item/Icons/" + icons[static_cast<std::size_t>(row)])) << row;
        EXPECT_FALSE(Shown(Row(row) + "/Item/Icons/Icon1")) << row;
        const std::string button = Row(row) + "/BuyBoosterButton";
        EXPECT_TRUE(DrawnOnItsFace(button + (coins ? "/coin" : "/diamond"), button)) << row;
    }
    EXPECT_TRUE(DrawnOnItsFace(std::string(kShopPlay) + "/Arrow_enable", kShopPlay));
}

// A tap on a row buys its booster and equips it; the bought row ignores further taps; the run's
// boost button is offered once the race begins.
TEST_F(BoosterShop, ATapOnARowBuysAndEquipsItsBooster) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const float coins = profile.Coins();
    const float price = Item(1).boosterRef->priceData.Price();
    Press(Row(1) + "/Item/ItemButton");
    EXPECT_TRUE(Item(1).boosterRef->equipped);
    EXPECT_TRUE(Item(1).IsSelected());
    EXPECT_TRUE(Item(1).IsPurchased());
    EXPECT_FLOAT_EQ(profile.Coins(), coins - price);
    Press(Row(1) + "/Item/ItemButton");
    EXPECT_FLOAT_EQ(profile.Coins(), coins - price);
    Press(kShopPlay);
    ASSERT_TRUE(StepUntil([] { return UIIngamePage::Instance() && UIIngamePage::Instance()->BoostButtonShown(); }, 600));
}

// The free pack with one row left among the first four goes to it without a walk.
TEST_F(BoosterShop, WithOneRowLeftTheSurprisePackGoesStraightToIt) {
    for (int row : {0, 1, 3}) Press(Row(row) + "/Item/ItemButton");
    Shop().Coin1();
    EXPECT_FALSE(Shop().IsSpinning());
    EXPECT_EQ(Shop().LastItemSelected(), &Item(2));
    EXPECT_TRUE(Item(2).boosterRef->equipped);
    EXPECT_TRUE(Shop().PurchasedRandomPowerup());
    EXPECT_EQ(Shop().FreeBoosterButton()->State(), UIButton::StateType::Disabled);
    EXPECT_TRUE(Played("spin_coin")) << "the prize's sound";
    EXPECT_FALSE(Played("spin_peg")) << "no walk, no tick";
}

// The walk steps over bought rows and ends only once a blink takes longer than half a second,
// on the row lit last; that row's booster is the prize. After the next run start the free pack
// is on offer again.
TEST_F(BoosterShop, TheSurprisePickWalksOverTheFreeRowsAndGivesTheLastOneLit) {
    Press(Row(1) + "/Item/ItemButton");
    Shop().SetRandom(std::make_shared<ScriptedRandom>(0.0f, 0));  // the shortest spin, from row 0
    Shop().Coin1();
    ASSERT_TRUE(Shop().IsSpinning());
    EXPECT_EQ(engine.findObject(kShopPlay)->getComponent<UIButton>()->State(), UIButton::StateType::Disabled);
    int blinks = 0;
    const UIShopItem* lit = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        if (Shop().LastItemSelected() != lit) {
            lit = Shop().LastItemSelected();
            ++blinks;
            EXPECT_NE(lit, &Item(1)) << "a bought row is never lit";
        }
        return !Shop().IsSpinning();
    }, 60 * 20));
    EXPECT_GE(blinks, 10);
    EXPECT_TRUE(Played("spin_peg")) << "each blink ticks";
    EXPECT_TRUE(Played("spin_coin"));
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->boosterRef->equipped);
    EXPECT_EQ(engine.findObject(kShopPlay)->getComponent<UIButton>()->State(), UIButton::StateType::Normal);
    EXPECT_EQ(Shop().FreeBoosterButton()->State(), UIButton::StateType::Disabled);

    Press(kShopPlay);
    ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    EXPECT_TRUE(Shop().OncePerRun());
    EXPECT_FALSE(Shop().PurchasedRandomPowerup());
}

// A finger's tap on a coin price buys its booster once, as a player's click gives it: the
// button's mouse-out handler sets the same button back to normal while it leaves MouseOver.
TEST_F(BoosterShop, ATapOnACoinPriceBuysItsBoosterOnce) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (int row : {1, 2, 3}) {
        const DurvantBooster::Booster& booster = *Item(row).boosterRef;
        if (booster.priceData.Currency() != CurrencyType::FirstCurrency) continue;
        const float coins = profile.Coins();
        const int diamonds = profile.Diamonds();
        TapButton(Row(row) + "/BuyBoosterButton");
        EXPECT_TRUE(booster.equipped) << row;
        EXPECT_FLOAT_EQ(profile.Coins(), coins - booster.priceData.Price()) << row;
        EXPECT_EQ(profile.Diamonds(), diamonds) << row;
    }
}

// A finger on the description popup reaches only the popup: OK over a price below closes the
// popup and buys nothing, and neither does a tap on the popup's panel or while it slides in.
TEST_F(BoosterShop, TapsOnTheDescriptionPopupReachNoPriceBelowIt) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const float coins = profile.Coins();
    const int diamonds = profile.Diamonds();
    const std::string popup = "UIManager/UI/BoostDescriptionPopup/content/";
    for (int row = 0; row < 6; ++row) {
        TapButton(Row(row) + "/btMark");
        ASSERT_EQ(FrontPopup(), "BoostDescriptionPopup") << row;
        // While it slides in, then on its panel's corners, then OK.
        for (const char* below : {"/BuyBoosterButton", "/Item/ItemButton", "/BuyBoosterButton"}) {
            if (const UIButton* price = ButtonAt(Row((row + 2) % 6) + below)) Tap(ScreenPointOf(*price));
            frames(8);
        }
        for (engine::Vec2 corner : {engine::Vec2{-0.8f, 0.45f}, engine::Vec2{0.8f, -0.45f}, engine::Vec2{0.8f, 0.45f}}) {
            const engine::Vec3 world = engine.findObject(popup + "Panel")->transform().transformPoint({corner.x, corner.y, 0});
            const engine::Vec3 pixel = UIManager::Instance()->UICamera()->worldToScreenPoint(world);
            Tap({pixel.x, pixel.y});
        }
        EXPECT_EQ(FrontPopup(), "BoostDescriptionPopup") << row;
        Tap(ScreenPointOf(*ButtonAt(popup + "OkButton")));
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120)) << row;
        frames(30);
    }
    EXPECT_FLOAT_EQ(profile.Coins(), coins);
    EXPECT_EQ(profile.Diamonds(), diamonds);
    for (int row = 0; row < 6; ++row) EXPECT_FALSE(Item(row).boosterRef->equipped) << row;
}

// A row's info button opens the booster's description, named and told as the booster is; OK
// closes it over the shop.
TEST_F(BoosterShop, TheInfoButtonDescribesTheRowsBooster) {
    Press(Row(2) + "/btMark");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "BoostDescriptionPopup"; }, 60));
    const std::string popup = "UIManager/UI/BoostDescriptionPopup/content/";
    EXPECT_EQ(Text(popup + "popupTitle"), Item(2).boosterRef->displayedName);
    EXPECT_EQ(Text(popup + "popupTextField"), Item(2).boosterRef->description);
    EXPECT_FALSE(Item(2).boosterRef->description.empty());
    frames(30);
    Press(popup + "OkButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    EXPECT_EQ(ActivePage(), "InAppPage");
    EXPECT_FALSE(Item(2).boosterRef->equipped);
}

// No booster video is ever available, so a row holding the surprise pack shows its price and
// sells it like any other booster.
TEST_F(BoosterShop, ASurprisePackRowShowsItsPriceAndSellsItWithoutAVideo) {
    DurvantCoinsService& videos = *DurvantCoinsService::Instance();
    EXPECT_FALSE(videos.IsBoosterVideoAvailable());
    UIShopItem& row = Item(1);
    row.boosterRef = DurvantBooster::Instance().GetBoosterById(Type::SurprisePack);
    row.UpdateButtonText();
    EXPECT_EQ(Text(Row(1) + "/BuyBoosterButton/tfTextfield"),
              UIRoot::Instance()->FormatTextNumber(static_cast<int>(row.boosterRef->priceData.Price())));
    EXPECT_TRUE(Shown(Row(1) + "/BuyBoosterButton/coin"));

    const float coins = PlayerPersistentData::Instance().Coins();
    Press(Row(1) + "/BuyBoosterButton");
    EXPECT_FALSE(videos.HasVideoCallback());
    EXPECT_FLOAT_EQ(PlayerPersistentData::Instance().Coins(), coins - row.boosterRef->priceData.Price());
}

}  // namespace

namespace {

// A location mission that needs the ufo puts the ufo on the special car row, with the prize hint.
TEST_F(BoosterShop, AMissionThatNeedsASpecialVehicleOffersItOnTheSpecialCarRow) {
    Missions::DriverMission* mission = DurvantSingleRunMissions::Instance()->CurrentTierMission();
    ASSERT_NE(mission, nullptr);
    ASSERT_FALSE(mission->Done());
    mission->lockedBy = Missions::LockCondition({}, CarId::Ufo);
    TapButton("UIManager/UI/TopLeftObjects/btHome");  // back to the garage
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
    Press(kGaragePlay);
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
    EXPECT_TRUE(Shown(Row(0) + "/bg_selection_prize"));
    EXPECT_EQ(TruckBehaviour::randomTruckFromInAppPage, TrasformType::Ufo);
}

}  // namespace

// A player who bought a booster and started the game again: the shop's first showing finds it
// equipped, and its row keeps the equipped look (its card, not its icon alone over the road).
class BoosterShopOfARestartedGame : public BoosterShop {
protected:
    void SetUp() override {
        content_testing::BootedRace::SetUp();
        PlayerPersistentData::Instance().SetCoins(1e6f);
        ASSERT_TRUE(DurvantBooster::Instance().GetBoosterById(Type::SpecialCar)->TryBuying(1, false, true));
        ASSERT_TRUE(DurvantBooster::Instance().GetBoosterById(Type::SpecialCar)->TryEquipping());
        ToShop();
    }
};

TEST_F(BoosterShopOfARestartedGame, AnEquippedBoostersRowShowsItsEquippedCard) {
    ASSERT_TRUE(StepUntil([this] { return button_taps::Tappable(*ButtonAt(kShopPlay)); }, 180));
    frames(30);
    EXPECT_TRUE(Item(0).boosterRef->equipped);
    EXPECT_TRUE(Shown(Row(0) + "/Background_active"));
    EXPECT_FALSE(Shown(Row(0) + "/Background_normal"));
    EXPECT_FALSE(Shown(Row(0) + "/BuyBoosterButton"));
    EXPECT_TRUE(Shown(Row(1) + "/Background_normal"));
    EXPECT_FALSE(Shown(Row(1) + "/Background_active"));
}

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BootedGame.h"
#include "game/ui/root/UIRoot.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "game/ui/pages/UIBuyPopup.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/pages/UITrucksPage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/UITextField.h"

namespace {

using Record = UnlockingManager::SpecialCarData;
constexpr const char* kPage = "UIManager/UI/TrucksPage";

// The booted game on the special vehicles page: the bigfoot owned, the tank buyable, the fire
// truck, ufo and plane locked.
class TrucksPage : public content_testing::BootedGame {
protected:
    void SetUp() override {
        Boot(std::make_unique<engine::SettingsStore>(data / "settings.db"));
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        PlayerPersistentData::Instance().SaveFirstTimePlayed();
        Vehicle(TrasformType::Tank).canBeBought = true;
        EnterFromTheStartPage();
    }
    // Start page -> garage -> the bottom bar's special vehicles button.
    void EnterFromTheStartPage() {
        TapButton(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 600));
        EnterFromTheGarage();
    }
    void EnterFromTheGarage() {
        TapButton("UIManager/UI/ButtonsBar/btTrucks");
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "TrucksPage" && !InTransition(); }, 600));
    }
    static bool InTransition() { return DurvantUITransitionManager::Instance()->IsInTransition(); }
    // The bought popup's OK.
    void CloseTheBoughtPopup() {
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SingleButtonFeedbackPopup"; }, 300)) << FrontPopup();
        TapButton("UIManager/UI/SingleButtonFeedbackPopup/content/ResumeButton");
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty() && !InTransition(); }, 300)) << FrontPopup();
    }
    static UnlockingManager::SpecialCarData& Vehicle(TrasformType type) {
        return *UnlockingManager::Instance().GetSpecialCarData(type);
    }
    static UITrucksPage& Page() { return *engine::Engine::current().findObject(kPage)->getComponent<UITrucksPage>(); }
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = engine.findObject(std::string(kPage) + "/" + path);
        return object && object->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        const engine::GameObject* object = engine.findObject(std::string(kPage) + "/" + path);
        const UITextField* field = object ? object->getComponent<UITextField>() : nullptr;
        return field ? field->text : "?";
    }
    // The vehicle chosen and the carousel eased to it, as a swipe does.
    void Select(TrasformType type) {
        Page().SelectCar(static_cast<int>(type));
        Page().VehiclesScroller()->EaseToSnapX(-static_cast<int>(type));
        frames(1);
    }
    // The store as a killed and restarted game finds it: only what was saved.
    static void ReopenStore() {
        const std::filesystem::path file = engine::settings().path();
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    }
    static constexpr const char* kPanel = "LeftCenterAnchor/InfoPanel/BuyPopup/";
};

// Each vehicle shows its state: owned with its duration bar, buyable with both prices, locked
// with its level and prices; the display trucks stand on the scroller in index order.
TEST_F(TrucksPage, EachVehicleShowsWhetherItIsOwnedBuyableOrLocked) {
    ASSERT_EQ(Page().ScrollerCarsList().size(), 5u);
    for (const auto& car : Page().ScrollerCarsList()) ASSERT_TRUE(car && car->activeInHierarchy());
    // The vehicles are 3D, drawn before the interface: no off-game picture may lie over them.
    const engine::Transform* picture = UIRoot::Instance()->transform().find("OffgameBG/BgCentral/bg");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->gameObject().activeInHierarchy());

    Select(TrasformType::Bigfoot);
    EXPECT_FALSE(Shown("LockItem"));
    EXPECT_FALSE(Shown("BuyButtons"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "UpgradePanel"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "descrTextField2"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "UpgradePanel/InfoItem/Bar/barElement1/full"));
    EXPECT_EQ(Text(std::string(kPanel) + "UpgradePanel/InfoItem/UpgradeButton/tfTextfield"),
              SharedUI::FormatTextNumber(Vehicle(TrasformType::Bigfoot).upgradeCost()));

    Select(TrasformType::Tank);
    const auto& tank = Vehicle(TrasformType::Tank);
    EXPECT_FALSE(Shown("LockItem"));
    ASSERT_TRUE(Shown("BuyButtons"));
    EXPECT_EQ(Text("BuyButtons/BuyNormal/PriceTextField"), SharedUI::FormatTextNumber(tank.cost));
    EXPECT_EQ(Text("BuyButtons/BuyAlternative/PriceTextField"), SharedUI::FormatTextNumber(tank.alternativeCost));
    EXPECT_FALSE(Shown(std::string(kPanel) + "UpgradePanel"));
    EXPECT_NE(Text(std::string(kPanel) + "descrTextField2").find(std::to_string(tank.unlockAtLevel)), std::string::npos);

    Select(TrasformType::Ufo);
    ASSERT_TRUE(Shown("LockItem/BuyPanelLocked"));
    EXPECT_FALSE(Shown("BuyButtons"));
    EXPECT_EQ(Text("LockItem/BuyPanelLocked/Star/tfLevelValue"), std::to_string(Vehicle(TrasformType::Ufo).unlockAtLevel));
    EXPECT_EQ(Text("LockItem/BuyPanelLocked/PurchaseButton/tfTextfield"), std::to_string(Vehicle(TrasformType::Ufo).cost));
    EXPECT_EQ(PlayerPersistentData::Instance().SelectedSpecialCar(), static_cast<int>(TrasformType::Ufo));
}

// A purchase is tested and charged at once and stored with the vehicle in one write; during the
// lock panel's unlock animation a second purchase does nothing; too little money changes nothing.
// Chosen while the page still slides in, a vehicle's lock panel and buy buttons come to rest on
// screen with the page.
TEST_F(TrucksPage, AVehicleChosenAsThePageSlidesInShowsItsPricesOnScreen) {
    Select(TrasformType::Ufo);
    EXPECT_TRUE(ReachablePoint(std::string(kPage) + "/LockItem/BuyPanelLocked/PurchaseButton"));
    Select(TrasformType::Tank);
    EXPECT_TRUE(ReachablePoint(std::string(kPage) + "/BuyButtons/BuyNormal"));
}

TEST_F(TrucksPage, APurchaseIsChargedAndStoredAtOnceAndOneAtATime) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const int ufoCost = Vehicle(TrasformType::Ufo).cost;
    const int tankCost = Vehicle(TrasformType::Tank).cost;
    profile.SetDiamonds(ufoCost + tankCost - 1);  // enough for one of them only
    Select(TrasformType::Ufo);
    Press(std::string(kPage) + "/LockItem/BuyPanelLocked/PurchaseButton");
    EXPECT_FALSE(Vehicle(TrasformType::Ufo).locked);
    EXPECT_EQ(profile.Diamonds(), tankCost - 1);
    EXPECT_TRUE(Page().LockAnimPlaying());
    Page().OnBuyPressed(static_cast<int>(TrasformType::Tank), nullptr);  // meanwhile: refused
    EXPECT_TRUE(Vehicle(TrasformType::Tank).locked);

    ReopenStore();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds", -1), tankCost - 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("special_3_locked", -1), 0);

    ASSERT_TRUE(StepUntil([] { return !Page().LockAnimPlaying(); }, 120));
    EXPECT_FALSE(Shown("LockItem"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "UpgradePanel"));
    CloseTheBoughtPopup();

    Select(TrasformType::Tank);  // now too dear: nothing changes, the currency popup opens
    Press(std::string(kPage) + "/BuyButtons/BuyNormal");
    EXPECT_TRUE(Vehicle(TrasformType::Tank).locked);
    EXPECT_EQ(profile.Diamonds(), tankCost - 1);
}

// Home tapped while the lock panel's unlock animation plays: the bought popup shows at once and
// the page sells again when it is entered next.
TEST_F(TrucksPage, LeavingDuringTheUnlockAnimationEndsThePurchaseAndThePageSellsAgain) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.SetDiamonds(Vehicle(TrasformType::Ufo).cost);
    Select(TrasformType::Ufo);
    TapButton(std::string(kPage) + "/LockItem/BuyPanelLocked/PurchaseButton");
    ASSERT_FALSE(Vehicle(TrasformType::Ufo).locked);
    UITrucksPage& page = Page();  // found while it is shown
    ASSERT_TRUE(page.LockAnimPlaying());
    TapButton("UIManager/UI/TopLeftObjects/btHome");  // back to the garage
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 300)) << ActivePage();
    EXPECT_FALSE(page.LockAnimPlaying());
    EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("SingleButtonFeedbackPopup"));

    CloseTheBoughtPopup();
    EnterFromTheGarage();
    Select(TrasformType::Ufo);
    profile.SetCoins(1e6f);
    const int level = Vehicle(TrasformType::Ufo).level;
    TapButton(std::string(kPage) + "/" + kPanel + "UpgradePanel/InfoItem/UpgradeButton");
    EXPECT_EQ(Vehicle(TrasformType::Ufo).level, level + 1);
}

// Upgrades cost coins, fill one more bar element each and stop at level 10 with the maxed text.
TEST_F(TrucksPage, DurationUpgradesFillTheBarUpToLevelTen) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    Select(TrasformType::Bigfoot);
    Record& bigfoot = Vehicle(TrasformType::Bigfoot);
    bigfoot.level = 8;
    profile.SetCoins(1e7f);
    const std::string button = std::string(kPage) + "/" + kPanel + "UpgradePanel/InfoItem/UpgradeButton";
    for (int expected : {9, 10}) {
        const float coins = profile.Coins();
        const int cost = bigfoot.upgradeCost();
        Press(button);
        EXPECT_EQ(bigfoot.level, expected);
        EXPECT_FLOAT_EQ(profile.Coins(), coins - static_cast<float>(cost));
        EXPECT_TRUE(Shown(std::string(kPanel) + "UpgradePanel/InfoItem/Bar/barElement" + std::to_string(expected) + "/full"));
    }
    EXPECT_FALSE(Shown(std::string(kPanel) + "UpgradePanel/InfoItem/UpgradeButton"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "UpgradePanel/InfoItem/MaxedOutText"));
    const float coins = profile.Coins();
    Page().OnMoreDurationPressed(static_cast<int>(TrasformType::Bigfoot));  // past the top: nothing
    EXPECT_EQ(bigfoot.level, 10);
    EXPECT_FLOAT_EQ(profile.Coins(), coins);
    ReopenStore();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("special_0_level", -1), 10);
}

}  // namespace

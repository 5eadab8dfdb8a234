#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "BootedRace.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"
#include "ui/framework/UIManager.h"

namespace {

// The booted game of a returning player, taken from the start page to the garage.
class GarageRunStart : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        Profile().SelectedGarageCars() = {};  // a new profile's, not what an earlier test chose
        ToGarage();
    }
    // Europe's second car is for sale from level 2 on.
    void ReachTheSecondCarsLevel() const {
        while (Profile().Level() < 2) Profile().UpdateExperiencePoints(Profile().NextExperienceLevelThreshold(), false);
    }
    void ToGarage() {
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
    }
    void PlayInGarage() {
        Press(kGaragePlay);
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
    }
    // A double tap on Play: the run still costs one unit.
    void PlayInShop() {
        DoubleTapButton(kShopPlay);
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    DurvantFuelManager& Fuel() const { return *DurvantFuelManager::Instance(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
};

TEST_F(GarageRunStart, PlayGoesThroughTheBoosterShopIntoTheRaceAndTheShopSpendsTheOneUnit) {
    const int fuel = Fuel().Fuel();
    ASSERT_GT(fuel, 0);
    PlayInGarage();
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::ReadyToRace);
    EXPECT_EQ(Fuel().Fuel(), fuel) << "the garage's Play spends nothing outside the tutorial";
    ASSERT_NE(Gameplay().PlayerKinematics(), nullptr);
    EXPECT_EQ(Gameplay().PlayerKinematics()->carId, CarId::Car_1_europe);
    PlayInShop();
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_EQ(Fuel().Fuel(), fuel - 1);
}

// The booster shop's Play after a restart from the pause popup is the only one that spends.
TEST_F(GarageRunStart, ARestartFromThePausePopupSpendsOneUnitMore) {
    PlayInGarage();
    PlayInShop();
    const int fuel = Fuel().Fuel();
    frames(60);
    UIRoot::Instance()->RestartFromGame();
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 300));
    EXPECT_EQ(Fuel().Fuel(), fuel);
    EXPECT_FALSE(Gameplay().Gameplaystarted());
    PlayInShop();
    EXPECT_EQ(Fuel().Fuel(), fuel - 1);
}

// The same garage with local ads that load at once unless told to fail.
class GarageRunStartWithAds : public GarageRunStart {
protected:
    void SetUp() override {
        auto service = std::make_unique<engine::services::LocalAdService>(0);
        ads = service.get();
        ads->failNextLoads(1000000);
        engine::services::installAdService(std::move(service));
        engine.addSystem(polling);
        GarageRunStart::SetUp();
    }
    void TearDown() override {
        GarageRunStart::TearDown();
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }
    // Play without fuel: the popup it opens, which is then closed; no run starts meanwhile.
    std::string PlayWithoutFuel() {
        Press(kGaragePlay);
        StepUntil([] { return !FrontPopup().empty(); }, 60);
        const std::string popup = FrontPopup();
        frames(60);
        EXPECT_EQ(ActivePage(), "GaragePage");
        EXPECT_EQ(Fuel().Fuel(), 0);
        UIManager::Instance()->PopPopup();
        frames(30);
        return popup;
    }
    // The local ad service loads on the platform's clock: wait in real time.
    bool VideoLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ads->isRewardedVideoLoaded() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ads->isRewardedVideoLoaded();
    }

    engine::services::LocalAdService* ads = nullptr;
    engine::services::ServicePolling polling;
};

// Without fuel or a freeze Play starts nothing: the first time it gives the first-fuel gift, later
// it offers a unit for a video when one is ready, else the fuel shop's warning.
TEST_F(GarageRunStartWithAds, WithoutFuelOrFreezePlayOffersFuelAndStartsNothing) {
    Fuel().SetFuel(0);
    ASSERT_TRUE(Profile().FirstTimeFuelFinished());
    EXPECT_EQ(PlayWithoutFuel(), "FuelGiftPopup");
    Profile().SaveFirstTimeFuelFinished();
    ASSERT_FALSE(AdmobControl::s_Instance()->IsReward());
    EXPECT_EQ(PlayWithoutFuel(), "SinglePopup");
    ads->failNextLoads(0);
    AdmobControl::s_Instance()->RequestRewardBasedVideo();
    ASSERT_TRUE(VideoLoaded());
    EXPECT_EQ(PlayWithoutFuel(), "FuelRefillPopup");
}

TEST_F(GarageRunStart, ARunningFuelFreezeStartsTheRunForNothing) {
    Fuel().SetFuel(0);
    Fuel().StartFuelFreeze();
    PlayInGarage();
    PlayInShop();
    EXPECT_EQ(Fuel().Fuel(), 0);
}

TEST_F(GarageRunStart, ACarThePlayerDoesNotOwnStartsNoRun) {
    ReachTheSecondCarsLevel();
    Profile().SelectedGarageCars()[0] = 1;  // Europe's second car, not yet bought
    Press(kGaragePlay);
    frames(120);
    EXPECT_EQ(ActivePage(), "GaragePage");
    EXPECT_EQ(engine.find<UIGaragePage>()->lastButton.get(), engine.findObject(kGaragePlay)->getComponent<UIButton>());
}

// Buying the offered car without the money: the warning shows, and once it is cancelled the
// page's and the bars' buttons work again.
TEST_F(GarageRunStart, ACarOfferedWithoutTheMoneyWarnsAndLeavesTheButtonsWorking) {
    ReachTheSecondCarsLevel();
    Profile().SelectedGarageCars()[0] = 1;  // Europe's second car, not yet bought
    Profile().SetCoins(0);
    Profile().SetDiamonds(0);
    Press(kGaragePlay);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "BuyConfirmPopup"; }, 300));
    frames(60);
    Press("UIManager/UI/BuyConfirmPopup/content/OkButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SinglePopup"; }, 300)) << FrontPopup();
    frames(60);
    Press("UIManager/UI/SinglePopup/content/CancelButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 300)) << FrontPopup();
    frames(30);
    EXPECT_FALSE(DurvantUITransitionManager::Instance()->ButtonsCantWork());
    Press("UIManager/UI/TopLeftObjects/btHome");
    EXPECT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 300));
}

// The garage on a New York car of the player's: the tutorial's run goes to Europe's first car,
// straight into the race, for one unit of fuel; the choice is kept for the next garage entry.
TEST_F(GarageRunStart, InTheTutorialPlayRacesAtOnceInEuropeWithItsFirstCar) {
    Profile().SelectedGarageCars()[2] = 3;
    Profile().GetPlayerData(CarId::Car_4_american)->owned = true;
    engine::send(engine.find<UIGaragePage>()->gameObject(), "OnLocationReleased", 3);  // New York's cars
    ASSERT_EQ(engine.find<UIGaragePage>()->CurrentSetIndex(), 2);
    DurvantTutorialManager& tutorial = *DurvantTutorialManager::Instance();
    tutorial.SetTutorialActive(true);
    const int fuel = Fuel().Fuel();
    Press(kGaragePlay);
    EXPECT_TRUE(tutorial.LocationAndCarChanged());  // told before the tutorial starts
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "IngamePage"; }, 600));
    EXPECT_EQ(Fuel().Fuel(), fuel - 1);
    EXPECT_EQ(Gameplay().getComponent<DurvantEnvironment>()->currentEnvironment, Environments::Europe);
    EXPECT_EQ(Gameplay().PlayerKinematics()->carId, CarId::Car_1_europe);
    const UIGaragePage& garage = *engine.find<UIGaragePage>(true);
    EXPECT_EQ(garage.backupCurrentSetIndex, 2);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
    // The European carousel, moved aside for the run, stands where it stood at the next entry.
    const engine::Vec3 carousel = garage.backupSliderPosition;
    EXPECT_NE(carousel, engine::Vec3{});
    EXPECT_EQ(garage.Cars_EU_Scroller->transform().localPosition(), (engine::Vec3{1, 1, 1}));
    UIManager::Instance()->GoToPage("GaragePage");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
    EXPECT_EQ(garage.Cars_EU_Scroller->transform().localPosition(), carousel);
    EXPECT_EQ(garage.backupCurrentSetIndex, -1);
}

// A profile's very first play skips the booster shop and clears the flag.
TEST_F(GarageRunStart, TheVeryFirstPlaySkipsTheBoosterShop) {
    EncryptedPlayerPrefs::SetInt("ft_played", 1);
    Profile().Load();
    ASSERT_TRUE(Profile().FirstTimePlaying());
    bool shopShown = false;
    Press(kGaragePlay);
    ASSERT_TRUE(StepUntil([&] {
        shopShown = shopShown || ActivePage() == "InAppPage";
        return Gameplay().Gameplaystarted();
    }, 600));
    EXPECT_FALSE(shopShown);
    EXPECT_FALSE(Profile().FirstTimePlaying());
}

}  // namespace

/*
 * Drives the manager of special vehicles through locking, buying, upgrading, saving and loading.
 * The fixture gives each test a fresh settings store, a recording progression link and a
 * configuration of five vehicles. Managers read that configuration, keep progress in the settings
 * store and report purchases to progression, so the tests look at all three. A second manager
 * loaded over the same store stands for a restart of the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "LogCapture.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/ProgressionLink.h"
#include "data/UnlockingManager.h"
#include "platform/settings/CurrentSettings.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// The values are chosen for the cases below: the tank costs nothing at level 0 and so starts
// unlocked, the fire truck and the ufo share level 6, and only the fire truck has an alternative
// cost. The list order matters as well, since lookups by level take the first match.
constexpr std::string_view kSpecialCars =
    "<special_cars><General duration=\"10\" force_spawn_counter=\"3\"/>"
    "<bigfoot unlock_xp_level=\"2\" price=\"100\" multiplier=\"1.5\"/>"
    "<tank unlock_xp_level=\"0\" price=\"0\"/>"
    "<firetruck unlock_xp_level=\"6\" price=\"300\" alternativeCost=\"30\"/>"
    "<ufo unlock_xp_level=\"6\" price=\"400\"/>"
    "<plane unlock_xp_level=\"9\" price=\"500\"/></special_cars>";

// Records what the unlocking state tells progression.
class RecordingProgression : public ProgressionLink {
public:
    std::vector<int> boughtLevels;
    std::vector<CarId> missionVehicles;
    // The price query is const but has to record its arguments, hence mutable.
    mutable std::vector<std::pair<CarId, int>> priceQuestions;

    void OnSpecialVehicleBought(int unlockAtLevel) override { boughtLevels.push_back(unlockAtLevel); }
    void AddMissionSpecialVehicleConstrain(CarId carId) override { missionVehicles.push_back(carId); }
    void AddMissionTierConstrain(int) override {}
    void AchievementEvent(AchievementType, float) override {}
    int GetSpecialVehicleUpgradePrice(CarId carId, int level) const override {
        priceQuestions.emplace_back(carId, level);
        // A fixed price that appears nowhere in the configuration shows that an upgrade cost
        // really came from here.
        return 700;
    }
    int GetDiamondsForLevelUp(int) const override { return 0; }
};

class UnlockingManagerTest : public testing::Test {
protected:
    UnlockingManagerTest() {
        // A new store for each test keeps saved progress from leaking into the next one.
        engine::installSettings(std::make_unique<engine::SettingsStore>());
    }
    ~UnlockingManagerTest() override {
        engine::installSettings(nullptr);
    }
    // Makes another manager over the same configuration and loads it from the current settings.
    // Calling it again after a save is how a restart is imitated.
    std::unique_ptr<UnlockingManager> loaded() {
        auto manager = std::make_unique<UnlockingManager>(*config);
        manager->Load();
        return manager;
    }

    RecordingProgression progression;
    // Declared after the progression object so that it is destroyed first and the link never
    // points at a dead receiver.
    QRT::Core::HookHandle progressionHook = ProgressionLink::Install(progression);
    std::unique_ptr<DurvantDataLoader> config = loadConfig(kSpecialCars);
};

TEST_F(UnlockingManagerTest, ANewInstallStartsFromTheConfiguration) {
    auto manager = loaded();
    std::vector<bool> locks;
    for (const auto& car : manager->SpecialCars()) {
        locks.push_back(car.locked);
        EXPECT_FALSE(car.canBeBought);
        EXPECT_EQ(car.level, 0);
        EXPECT_EQ(car.currency, CurrencyType::SecondCurrency);
        EXPECT_EQ(car.alternativeCurrency, CurrencyType::FirstCurrency);
    }
    // The order is that of the configuration, and only the tank is open from the start.
    EXPECT_THAT(locks, ElementsAre(true, false, true, true, true));
    EXPECT_EQ(manager->GetSpecialCarData(CarId::Firetruck)->alternativeCost, 30);
    EXPECT_EQ(manager->GetSpecialCarData(CarId::Ufo)->alternativeCost, -1);

    // Without a purchase no spawn is forced, yet the call still writes the counter, leaving it at
    // -2.
    EXPECT_FALSE(manager->ForceSpawnSpecialVehicleCounter());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("fsv_c"), -2);
}

TEST_F(UnlockingManagerTest, ABoughtVehicleRidesTheNextTrucks) {
    auto manager = loaded();
    // Unlocking only puts the vehicle on offer. Buying is the step that opens it and withdraws the
    // offer.
    manager->UnlockSpecialCar(CarId::Firetruck);
    EXPECT_TRUE(manager->GetSpecialCarData(CarId::Firetruck)->canBeBought);

    manager->BuySpecialCar(CarId::Firetruck);
    const auto* firetruck = manager->GetSpecialCarData(CarId::Firetruck);
    EXPECT_FALSE(firetruck->locked);
    EXPECT_FALSE(firetruck->canBeBought);
    EXPECT_EQ(manager->LastSpecialVehicleUnlocked(), CarId::Firetruck);
    EXPECT_THAT(progression.boughtLevels, ElementsAre(6));
    // Buying sets the counter to the force_spawn_counter of the configuration and stores it
    // without a call to Save.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("fsv_c"), 3);

    std::vector<std::pair<bool, int>> trucks;
    for (int i = 0; i < 4; ++i) {
        const bool forced = manager->ForceSpawnSpecialVehicleCounter();
        trucks.emplace_back(forced, EncryptedPlayerPrefs::GetInt("fsv_c"));
    }
    // Each call lowers the counter and forces a spawn while the result is not negative: from 3 it
    // passes 2, 1 and 0, then -1 gives false. Three trucks are therefore forced, as configured.
    EXPECT_THAT(trucks, ElementsAre(Pair(true, 2), Pair(true, 1), Pair(true, 0), Pair(false, -1)));

    // An ordinary car is passed on as a mission vehicle but is not reported as a special purchase,
    // so the bought levels stay as they were.
    manager->BuySpecialCar(CarId::Car_1_europe);
    EXPECT_THAT(progression.missionVehicles, ElementsAre(CarId::Firetruck, CarId::Car_1_europe));
    EXPECT_THAT(progression.boughtLevels, ElementsAre(6));
}

TEST_F(UnlockingManagerTest, StateSurvivesSaveAndLoad) {
    {
        auto manager = loaded();
        manager->BuySpecialCar(CarId::Plane);
        manager->UnlockSpecialCar(CarId::Ufo);
        manager->UpgradeSpecialCarLevel(CarId::Tank);
        manager->UpgradeSpecialCarLevel(CarId::Tank);
        // Uses up one of the three forced spawns, so the manager loaded later has two left before
        // it answers false.
        manager->ForceSpawnSpecialVehicleCounter();
        manager->Save();
    }
    // The first manager is gone by now, so all that follows must come from the store.
    auto manager = loaded();
    EXPECT_FALSE(manager->IsCarLocked(CarId::Plane));
    EXPECT_TRUE(manager->GetSpecialCarData(CarId::Ufo)->canBeBought);
    EXPECT_EQ(manager->GetSpecialCarData(TrasformType::Tank)->level, 2);
    EXPECT_TRUE(manager->ForceSpawnSpecialVehicleCounter());
    EXPECT_TRUE(manager->ForceSpawnSpecialVehicleCounter());
    EXPECT_FALSE(manager->ForceSpawnSpecialVehicleCounter());
}

TEST_F(UnlockingManagerTest, LookupsByLevel) {
    auto manager = loaded();
    // The overload taking a level answers 1 for locked, 0 for open and -1 when no vehicle has that
    // level, so it must not be used as a plain bool.
    EXPECT_EQ(manager->IsCarLocked(6), 1);  // the fire truck, first of the two at level 6
    manager->BuySpecialCar(CarId::Firetruck);
    // The ufo at level 6 is still locked, but the fire truck comes first and decides the answer.
    EXPECT_EQ(manager->IsCarLocked(6), 0);
    EXPECT_EQ(manager->IsCarLocked(0), 0);
    EXPECT_EQ(manager->IsCarLocked(4), -1);

    EXPECT_EQ(manager->GetUnlockedVehicleByXP(1), TrasformType::None);
    // The result is the first vehicle in list order that is still locked and whose level has been
    // reached. At 9 that is the bigfoot; once it is bought, the open tank and the bought fire
    // truck are passed over and the ufo follows. At 1 nothing qualifies, as the tank is already
    // open.
    EXPECT_EQ(manager->GetUnlockedVehicleByXP(9), TrasformType::Bigfoot);
    manager->BuySpecialCar(CarId::Bigfoot);
    EXPECT_EQ(manager->GetUnlockedVehicleByXP(9), TrasformType::Ufo);
}

TEST_F(UnlockingManagerTest, IdsAndTypes) {
    const std::vector<std::pair<CarId, TrasformType>> pairs = {{CarId::Bigfoot, TrasformType::Bigfoot},
                                                               {CarId::Tank, TrasformType::Tank},
                                                               {CarId::Firetruck, TrasformType::Firetruck},
                                                               {CarId::Ufo, TrasformType::Ufo},
                                                               {CarId::Plane, TrasformType::Plane}};
    for (const auto& [id, type] : pairs) {
        EXPECT_EQ(UnlockingManager::FromCarIdToTrasformType(id), type);
        EXPECT_EQ(UnlockingManager::FromTrasformTypeToCarId(type), id);
    }
    EXPECT_EQ(UnlockingManager::FromCarIdToTrasformType(CarId::Car_3_muscle), TrasformType::None);
    EXPECT_EQ(UnlockingManager::FromCarIdToTrasformType(CarId::None), TrasformType::None);
    EXPECT_EQ(UnlockingManager::FromTrasformTypeToCarId(TrasformType::None), CarId::None);
    // Numbers cast to the enum must end in None here, or in a null pointer for the data lookup
    // below, and not be used as an index.
    EXPECT_EQ(UnlockingManager::FromTrasformTypeToCarId(static_cast<TrasformType>(5)), CarId::None);

    auto manager = loaded();
    EXPECT_EQ(manager->GetSpecialCarData(CarId::Car_1_europe), nullptr);
    EXPECT_EQ(manager->GetSpecialCarData(static_cast<TrasformType>(7)), nullptr);
    // A vehicle without special data counts as locked, so callers cannot take a false answer for
    // an unknown id.
    EXPECT_TRUE(manager->IsCarLocked(CarId::Car_1_europe));
    EXPECT_TRUE(manager->IsCarLocked(TrasformType::None));
    // Nothing is checked after these two calls; they only have to return without touching a
    // vehicle.
    manager->UnlockSpecialCar(CarId::None);
    manager->UpgradeSpecialCarLevel(CarId::None);
}

TEST_F(UnlockingManagerTest, UpgradePriceComesFromTheEconomy) {
    auto manager = loaded();
    manager->UpgradeSpecialCarLevel(CarId::Ufo);
    EXPECT_EQ(manager->GetSpecialCarData(CarId::Ufo)->upgradeCost(), 700);
    // The price asked for is that of the next level: one upgrade brings the ufo from 0 to 1, so
    // the question is about 2.
    EXPECT_THAT(progression.priceQuestions, ElementsAre(Pair(CarId::Ufo, 2)));
    // With the progression link removed, the cost falls back to 0 instead of calling a receiver
    // that is gone.
    progressionHook.Reset();
    EXPECT_EQ(manager->GetSpecialCarData(CarId::Ufo)->upgradeCost(), 0);
}

TEST_F(UnlockingManagerTest, AShortVehicleListIsReportedNotOverrun) {
    testing_support::LogCapture log;
    const auto shortConfig = loadConfig("<special_cars><bigfoot unlock_xp_level=\"2\" price=\"100\"/></special_cars>");
    UnlockingManager manager(*shortConfig);
    manager.Load();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lists 1 special vehicles"));
    // All five places exist even though one vehicle is listed. The first takes its cost from the
    // configuration and the plane, which is not listed, stays locked.
    ASSERT_EQ(manager.SpecialCars().size(), 5u);
    EXPECT_EQ(manager.SpecialCars()[0].cost, 100);
    EXPECT_TRUE(manager.IsCarLocked(CarId::Plane));
}

TEST_F(UnlockingManagerTest, TheInstanceIsTheManagerMadeLast) {
    {
        // The inner scope ends the life of this manager, so the next request for the instance
        // finds none and has to make a fallback.
        UnlockingManager made(*config);
        EXPECT_EQ(&UnlockingManager::Instance(), &made);
    }
    testing_support::LogCapture log;
    UnlockingManager& fallback = UnlockingManager::Instance();  // no data loader is awake
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "before the data loader woke"));
    // The fallback can still be loaded and has its five vehicles, and asking again returns the
    // same object.
    fallback.Load();
    EXPECT_EQ(fallback.SpecialCars().size(), 5u);
    EXPECT_EQ(&UnlockingManager::Instance(), &fallback);
}

}  // namespace

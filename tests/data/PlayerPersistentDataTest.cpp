#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/ProgressionLink.h"
#include "data/UnlockingManager.h"
#include "platform/engine/Files.h"
#include "platform/settings/CurrentSettings.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using Prefs = EncryptedPlayerPrefs;
using Profile = PlayerPersistentData;

// A fixed time, so the dates taken from the clock can be compared exactly.
constexpr UtcDateTime kNow{std::chrono::seconds(1'700'000'000)};

// Answers from fields that a test can change and records the calls in order, so tests can check
// both what was reported and how often.
class RecordingServices : public ProfileServices {
public:
    float ExperienceMultiplier() const override { return multiplier; }
    Environments CurrentEnvironment() const override { return environment; }
    void PauseExperienceBarAnimation(bool pause) override { barPauses.push_back(pause); }
    void ShowRankFeedbackPopup(const std::string& title, const std::string& description, const std::string& number,
                               bool share) override {
        rankPopups.emplace_back(title, description, number, share);
    }
    // The description is left out of the record; tests compare the title, the kind of item and its
    // name.
    void OpenBuyPopup(const std::string& title, const std::string&, ItemBought item,
                      const std::string& itemName) override {
        buyPopups.emplace_back(title, item, itemName);
    }
    void PlayBuySound() override { ++buySounds; }
    void StoreProgress(int level, int experience) override { storedProgress.emplace_back(level, experience); }

    // A factor of 1 leaves experience as given, so thresholds can be reached with plain numbers
    // unless a test raises it.
    float multiplier = 1.f;
    Environments environment = Environments::Europe;
    std::vector<bool> barPauses;
    std::vector<std::tuple<std::string, std::string, std::string, bool>> rankPopups;
    std::vector<std::tuple<std::string, ItemBought, std::string>> buyPopups;
    int buySounds = 0;
    std::vector<std::pair<int, int>> storedProgress;
};

class RecordingProgression : public ProgressionLink {
public:
    void OnSpecialVehicleBought(int unlockAtLevel) override { boughtLevels.push_back(unlockAtLevel); }
    void AddMissionSpecialVehicleConstrain(CarId) override {}
    void AddMissionTierConstrain(int tier) override { tiers.push_back(tier); }
    void AchievementEvent(AchievementType type, float value) override { achievements.emplace_back(type, value); }
    int GetSpecialVehicleUpgradePrice(CarId, int) const override { return 0; }
    // Depends on the level, so the reward in the popup shows which level was asked for: level 3
    // gives 9.
    int GetDiamondsForLevelUp(int level) const override { return 3 * level; }

    std::vector<int> boughtLevels;
    std::vector<int> tiers;
    std::vector<std::pair<AchievementType, float>> achievements;
};

// A manager on the "GameplayManagers" object that hears the profile's "Load" and "Save".
class GameplayManagerStub : public engine::Component {
public:
    // Registers the message names with the engine; a message reaches the component through this
    // table and not through a base class method.
    static void describe(auto& c) {
        c.message("Load", &GameplayManagerStub::Load);
        c.message("Save", &GameplayManagerStub::Save);
    }
    void Load() { ++loads; }
    void Save() { ++saves; }
    int loads = 0;
    int saves = 0;
};

class ProfileTest : public testing_support::EngineTest {
protected:
    // The order matters: settings first, then the data loader, whose instance the UnlockingManager
    // needs, then the clock and the listener that the profile reaches on load.
    ProfileTest() {
        engine::setPersistentDataPath(dir.path());
        engine::installSettings(std::make_unique<engine::SettingsStore>());
        auto& loaderObject = engine.createObject("DataLoader");
        // The object stays inactive until its fields are filled, so the loader does not start work
        // with an empty configuration.
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = engine::readTextAsset("config.xml").value_or("");
        loader.localization = engine::readTextAsset("translations.xml").value_or("");
        loader.version = "1";
        loaderObject.setActive(true);

        auto& clockObject = engine.createObject("DateTime");
        clockObject.setActive(false);
        clock = &clockObject.addComponent<DateTimeManager>();
        // The clock is replaced and the network reported as unreachable, so the date comes from
        // kNow and no test waits for a server.
        clock->deviceClock = [] { return kNow; };
        clock->networkReachable = [] { return false; };
        clockObject.setActive(true);

        auto& managers = engine.createObject("Managers");
        // The profile's messages are addressed by this tag, not by the object's name, which is
        // different here.
        managers.setTag("GameplayManagers");
        gameplay = &managers.addComponent<GameplayManagerStub>();

        unlocking = std::make_unique<UnlockingManager>(*DurvantDataLoader::Instance());
    }
    // The profile goes first and the unlocking manager next, while the settings, the hooks and the
    // data loader they may use still exist.
    ~ProfileTest() override {
        profile.reset();
        unlocking.reset();
        engine::installSettings(nullptr);
        engine::setPersistentDataPath({});
    }

    // Drops the old profile before building the new one, so two never exist at once. What survives
    // is what the store holds. References and car pointers from an earlier call are invalid
    // afterwards.
    Profile& loaded() {
        profile.reset();
        profile = std::make_unique<Profile>();
        profile->Load();
        return *profile;
    }

    testing_support::TempDir dir;
    RecordingServices services;
    RecordingProgression progression;
    // Declared after the objects they install, so the handles are destroyed first and the hooks
    // are withdrawn while those objects are still alive.
    QRT::Core::HookHandle servicesHook = ProfileServices::Install(services);
    QRT::Core::HookHandle progressionHook = ProgressionLink::Install(progression);
    // The engine's objects own the clock and the stub; these pointers merely give tests access to
    // them.
    DateTimeManager* clock = nullptr;
    GameplayManagerStub* gameplay = nullptr;
    std::unique_ptr<UnlockingManager> unlocking;
    std::unique_ptr<Profile> profile;
    testing_support::LogCapture log;
};

// Pins the starting values of a new player, which come partly from the configuration asset, so a
// change to that file can fail this test.
TEST_F(ProfileTest, AFreshStoreGivesANewProfile) {
    Profile& p = loaded();
    EXPECT_EQ(&Profile::Instance(), &p);
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Experience(), 0);
    EXPECT_EQ(p.NextExperienceLevelThreshold(), 5000);
    EXPECT_EQ(p.Coins(), 1000.f);
    EXPECT_EQ(p.Diamonds(), 5);
    EXPECT_EQ(p.ExtraSpin(), 0);
    EXPECT_TRUE(p.FirstTimePlaying());
    EXPECT_TRUE(p.FirstTimeFuelFinished());
    EXPECT_FALSE(p.alternativeSlipstreamModeActive);
    EXPECT_EQ(p.LastValidDate(), kNow);
    // Tier 0 is missing from the list because it is open from the start.
    EXPECT_THAT(p.GetParkingLotLocked(), ElementsAre(1, 2, 3));
    EXPECT_EQ(p.GetParkingLotCost(2), 60000);
    EXPECT_EQ(p.GetBestMeters(), 0);

    ASSERT_EQ(p.CarList().size(), 20u);
    const auto* first = p.GetPlayerData(CarId::Car_1_europe);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->owned);
    EXPECT_FALSE(first->locked);
    const auto* second = p.GetPlayerData(CarId::Car_2_europe);
    EXPECT_FALSE(second->owned);
    EXPECT_TRUE(second->locked);
    EXPECT_EQ(second->acceleration, 3);
    EXPECT_EQ(second->maxSpeed, 2);
    EXPECT_EQ(second->cost, 6000);
    EXPECT_EQ(second->rentCost, 400);
    // Special vehicles are not among the 20 cars; the unlocking manager keeps those five, so the
    // lookup gives null here.
    EXPECT_EQ(p.GetPlayerData(CarId::Tank), nullptr);

    EXPECT_EQ(unlocking->SpecialCars().size(), 5u);
    EXPECT_EQ(gameplay->loads, 1);
    // Loading a fresh profile also saves it once, which is why the starting values are already in
    // the store below.
    EXPECT_EQ(gameplay->saves, 1);
    EXPECT_EQ(Prefs::GetString("lastValidDateString"), std::to_string(TicksOf(kNow)));
    EXPECT_EQ(Prefs::GetFloat("coins"), 1000.f);
}

TEST_F(ProfileTest, AStoredLevelBelowTheStartLoadsAsTheStart) {
    // A stored 0 would lie below the first level, so it is raised to 1.
    Prefs::SetInt("pl", 0);
    EXPECT_EQ(loaded().Level(), 1);
}

// The step from level 1 to 2 is 5000, and from then on the levels checked here grow by 2000.
TEST_F(ProfileTest, ExperienceThresholdsByLevel) {
    Profile& p = loaded();
    EXPECT_EQ(p.GetExperienceThresholdByLevel(1), 5000);
    EXPECT_EQ(p.GetExperienceThresholdByLevel(2), 10000);
    EXPECT_EQ(p.GetExperienceThresholdByLevel(3), 12000);
    EXPECT_EQ(p.GetExperienceThresholdByLevel(4), 14000);
}

// Experience beyond the threshold is carried over, but a second level has to wait for the next
// call, even when enough is left for it.
TEST_F(ProfileTest, AtMostOneLevelIsGainedPerCall) {
    Profile& p = loaded();
    p.SetExperience(4900);
    // 4900 + 11000 = 15900, less the 5000 for level 1 leaves 10900. That is already past the next
    // threshold of 10000, so the bar stands at 1.09.
    p.UpdateExperiencePoints(11000, false);
    EXPECT_EQ(p.Level(), 2);
    EXPECT_EQ(p.Experience(), 10900);
    EXPECT_EQ(p.NextExperienceLevelThreshold(), 10000);
    EXPECT_FLOAT_EQ(p.CurrentExperiencePerc(), 1.09f);
    EXPECT_TRUE(services.rankPopups.empty());
    EXPECT_THAT(services.storedProgress, ElementsAre(Pair(2, 10900)));

    // Adding nothing is enough to collect the level still due: 10900 - 10000 = 900. With true as
    // the second argument the bar is paused and the popup shown.
    p.UpdateExperiencePoints(0, true);
    EXPECT_EQ(p.Level(), 3);
    EXPECT_EQ(p.Experience(), 900);
    EXPECT_THAT(services.barPauses, ElementsAre(true));
    ASSERT_EQ(services.rankPopups.size(), 1u);
    EXPECT_EQ(services.rankPopups[0],
              std::make_tuple(std::string("LEVEL 3"), std::string("You win"), std::string("9"), true));
    EXPECT_TRUE(progression.achievements.empty());
}

TEST_F(ProfileTest, ReachingLevelTenIsAnAchievement) {
    Prefs::SetInt("pl", 9);
    Profile& p = loaded();
    // The multiplier is part of the forecast: 12500 is not enough for level 9, but doubled to
    // 25000 it is.
    EXPECT_FALSE(p.WillRankUpAfterUpdate(12500));
    services.multiplier = 2.f;
    EXPECT_TRUE(p.WillRankUpAfterUpdate(12500));
    p.UpdateExperiencePoints(p.NextExperienceLevelThreshold(), true);
    EXPECT_EQ(p.Level(), 10);
    EXPECT_THAT(progression.achievements, ElementsAre(Pair(AchievementType::LEVEL_VETERAN, 1.f)));
}

// The hooks' owner goes first: the profile falls back to the ones installed before, never to freed ones.
TEST_F(ProfileTest, HooksThatDieFirstHandTheProfileBackToThePreviousOnes) {
    // Keeps the same order as the fixture, objects before handles, so that destroying the struct
    // withdraws the hooks before the objects they point to.
    struct LaterSubsystem {
        RecordingServices services;
        RecordingProgression progression;
        QRT::Core::HookHandle servicesHook = ProfileServices::Install(services);
        QRT::Core::HookHandle progressionHook = ProgressionLink::Install(progression);
    };
    Profile& p = loaded();
    auto later = std::make_unique<LaterSubsystem>();
    later->services.multiplier = 3.f;
    // Half the threshold is 2500. Tripled by the later services it makes 7500 and ranks up; at the
    // fixture's factor of 1 it does not.
    const int half = p.NextExperienceLevelThreshold() / 2;
    EXPECT_TRUE(p.WillRankUpAfterUpdate(half));
    later.reset();

    EXPECT_FALSE(p.WillRankUpAfterUpdate(half));
    EXPECT_EQ(ProgressionLink::Installed(), &progression);
    // Goes through the profile once more to show that the popup really arrives at the fixture's
    // services.
    p.UpdateExperiencePoints(p.NextExperienceLevelThreshold(), true);
    EXPECT_EQ(services.rankPopups.size(), 1u);
}

TEST_F(ProfileTest, Currencies) {
    Profile& p = loaded();
    // Diamonds are whole numbers, so 2.9 adds 2 to the starting 5. Coins keep their fraction. Both
    // are saved at once.
    p.IncrementCurrency(CurrencyType::SecondCurrency, 2.9f);
    p.IncrementCurrency(CurrencyType::FirstCurrency, 10.5f);
    EXPECT_EQ(p.Diamonds(), 7);
    EXPECT_EQ(p.Coins(), 1010.5f);
    EXPECT_EQ(Prefs::GetInt("diamonds"), 7);
    EXPECT_EQ(Prefs::GetFloat("coins"), 1010.5f);

    EXPECT_TRUE(p.CanAfford(CurrencyType::SecondCurrency, 7.f));
    // The price is compared with its fraction, so 7 diamonds do not cover 7.5.
    EXPECT_FALSE(p.CanAfford(CurrencyType::SecondCurrency, 7.5f));
    EXPECT_TRUE(p.CanAfford(CurrencyType::FirstCurrency, 1010.5f));
    // An unknown currency can afford nothing, not even a price of 0.
    EXPECT_FALSE(p.CanAfford(static_cast<CurrencyType>(5), 0.f));

    // The price is cut to 3 before it is taken off, leaving 4; cutting the difference of 3.3
    // instead would leave 3.
    p.BuyItem(CurrencyType::SecondCurrency, 3.7f, true, "Bought", "A tier", ItemBought::ParkingLot, "NY");
    // With the popup flag off the purchase still plays its sound, hence two sounds but one popup.
    p.BuyItem(CurrencyType::FirstCurrency, 0.5f, false, "", "", ItemBought::Other, "");
    EXPECT_EQ(p.Diamonds(), 4);
    EXPECT_EQ(p.Coins(), 1010.f);
    EXPECT_EQ(services.buySounds, 2);
    ASSERT_EQ(services.buyPopups.size(), 1u);
    EXPECT_EQ(services.buyPopups[0], std::make_tuple(std::string("Bought"), ItemBought::ParkingLot, std::string("NY")));
    EXPECT_EQ(Prefs::GetInt("diamonds"), 7) << "buying does not save";
}

TEST_F(ProfileTest, CarsUnlockAndAreBought) {
    Profile& p = loaded();
    // Three answers: 1 for locked, 0 for unlocked and -1 when no car matches, so the result must
    // not be used as a plain truth value.
    EXPECT_EQ(p.IsCarLocked(2), 1);
    EXPECT_EQ(p.GetCarLockedId(2), CarId::Car_2_europe);
    EXPECT_EQ(p.IsCarLocked(99), -1);
    EXPECT_EQ(p.GetCarLockedId(99), CarId::None);

    auto* car = p.GetPlayerData(CarId::Car_2_europe);
    // Unlocking is stored at once, without a call to SaveCars.
    car->UnlockCar();
    EXPECT_TRUE(car->canBeBought);
    EXPECT_EQ(p.IsCarLocked(2), 0);
    EXPECT_EQ(Prefs::GetInt("Car_2_europe_cbbought"), 1);

    // Reports the purchase with the car's unlock level. The test sets owned itself and lets
    // UpdateStatus bring the lock in line.
    car->BuyCar();
    car->owned = true;
    car->acceleration = 5;
    EXPECT_THAT(progression.boughtLevels, ElementsAre(2));
    car->UpdateStatus();
    EXPECT_FALSE(car->locked);
    EXPECT_EQ(car->GetStatAmountByIndex(0), 5);
    EXPECT_EQ(car->GetStatAmountByIndex(1), car->maxSpeed);
    // An index past the known stats gives 5 here, the same as index 0.
    EXPECT_EQ(car->GetStatAmountByIndex(7), 5);
    p.SaveCars();

    // Replaces the profile, so p and car must not be used from here on.
    loaded();
    const auto* reloaded = profile->GetPlayerData(CarId::Car_2_europe);
    EXPECT_TRUE(reloaded->owned);
    EXPECT_EQ(reloaded->acceleration, 5);
    EXPECT_TRUE(reloaded->canBeBought);
}

TEST_F(ProfileTest, GarageTiers) {
    Profile& p = loaded();
    // Tiers are looked up here by the level that opens them: 5 belongs to a locked tier, 0 to the
    // open one, and 7 to none.
    EXPECT_EQ(p.IsParkingLotLockedByLevel(5), 1);
    EXPECT_EQ(p.IsParkingLotLockedByLevel(0), 0);
    EXPECT_EQ(p.IsParkingLotLockedByLevel(7), -1);
    EXPECT_TRUE(p.IsParkingLotLockedEnv(Environments::Asia));
    EXPECT_FALSE(p.IsParkingLotLockedEnv(Environments::Europe));

    // Tier 1 opens Asia. The progression link hears the unlock level 5, the tier number 1 and the
    // achievement.
    p.UnlockParkingLot(1);
    EXPECT_FALSE(p.IsParkingLotLocked(1));
    EXPECT_FALSE(p.IsParkingLotLockedEnv(Environments::Asia));
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(Prefs::GetInt("csc_advise", -1), 0);
    EXPECT_THAT(progression.boughtLevels, ElementsAre(5));
    EXPECT_THAT(progression.tiers, ElementsAre(1));
    EXPECT_THAT(progression.achievements, ElementsAre(Pair(AchievementType::NEW_SCENARIO_UNLOCKED, 1.f)));

    // An unknown tier is logged and changes nothing, and asking about it afterwards answers
    // locked.
    p.UnlockParkingLot(4);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no garage tier 4"));
    EXPECT_TRUE(p.IsParkingLotLocked(4));

    // SaveCars stores the garage tiers together with the cars.
    p.SaveCars();
    EXPECT_THAT(loaded().GetParkingLotLocked(), ElementsAre(2, 3));
}

TEST_F(ProfileTest, BestsAreKeptPerEnvironment) {
    Profile& p = loaded();
    services.environment = Environments::NY;
    p.SetBestMeters(100);
    // Repeating the same distance is not a new best. If it were, the previous best would become
    // 100 instead of staying 0.
    p.SetBestMeters(100);
    EXPECT_EQ(p.GetBestMeters(), 100);
    EXPECT_EQ(p.GetPrevBestMeters(), 0);
    p.SetBestMeters(150);
    // A shorter run changes neither the best nor the previous best.
    p.SetBestMeters(120);
    EXPECT_EQ(p.GetBestMeters(), 150);
    EXPECT_EQ(p.GetPrevBestMeters(), 100);
    p.SetBestScore(900);
    p.SetBestScore(400);
    EXPECT_EQ(p.GetBestScore(), 900);

    services.environment = Environments::Asia;
    EXPECT_EQ(p.GetBestMeters(), 0);
    p.SetBestMeters(70);

    services.environment = Environments::None;
    EXPECT_EQ(p.GetBestMeters(), 0);
    // Without an environment there is nowhere to keep a best, so the 500 is dropped with a
    // warning.
    p.SetBestMeters(500);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no environment"));

    p.Save(false);
    // The number after the underscore is the environment: 1 for NY, 3 for Asia. The 0 under bm_0
    // shows that the dropped 500 did not land with Europe.
    EXPECT_EQ(Prefs::GetInt("bm_1"), 150);
    EXPECT_EQ(Prefs::GetInt("pbm_1"), 100);
    EXPECT_EQ(Prefs::GetInt("bs_1"), 900);
    EXPECT_EQ(Prefs::GetInt("bm_3"), 70);
    EXPECT_EQ(Prefs::GetInt("bm_0"), 0);
}

TEST_F(ProfileTest, SaveAndLoadRoundTrip) {
    {
        // The inner scope ends the use of this reference before loaded() destroys the profile
        // behind it.
        Profile& p = loaded();
        p.alternativeSlipstreamModeActive = true;
        p.SetCoins(123.25f);
        p.SetDiamonds(42);
        p.SetExtraSpin(3);
        // 6000 reaches the first threshold of 5000, so level 2 starts with 1000 experience.
        p.UpdateExperiencePoints(6000, false);
        services.environment = Environments::USA;
        p.SetBestMeters(800);
        p.SaveFirstTimePlayed();
        p.SaveFirstTimeFuelFinished();
        p.SaveSpecialCarSelection(2);
        const std::array<int, 5> selection = {1, 2, 3, 4, 0};
        p.SaveGarageSelection(3, selection);
        // Special vehicles belong to the unlocking manager, which lives on through the reload.
        unlocking->BuySpecialCar(CarId::Ufo);
        ASSERT_TRUE(p.Save(true));
    }
    Profile& p = loaded();
    EXPECT_TRUE(p.alternativeSlipstreamModeActive);
    EXPECT_EQ(p.Coins(), 123.25f);
    EXPECT_EQ(p.Diamonds(), 42);
    EXPECT_EQ(p.ExtraSpin(), 3);
    EXPECT_EQ(p.Level(), 2);
    EXPECT_EQ(p.Experience(), 1000);
    EXPECT_EQ(p.NextExperienceLevelThreshold(), 10000);
    // The services still report USA here, so this reads the best stored for that environment.
    EXPECT_EQ(p.GetBestMeters(), 800);
    EXPECT_FALSE(p.FirstTimePlaying());
    EXPECT_FALSE(p.FirstTimeFuelFinished());
    EXPECT_FALSE(unlocking->IsCarLocked(CarId::Ufo));

    // The selections are loaded by their own calls, not by Load, so they must be asked for before
    // they are read.
    p.LoadSpecialCarSelection();
    p.LoadGarageSelection();
    EXPECT_EQ(p.SelectedSpecialCar(), 2);
    EXPECT_EQ(p.SelectedGarageCategory(), 3);
    EXPECT_THAT(p.SelectedGarageCars(), ElementsAre(1, 2, 3, 4, 0));
}

// A second Load on the same profile keeps the unsaved change to the car but takes the coins from
// the store again.
TEST_F(ProfileTest, AResumeKeepsTheCarRecordsAndRereadsTheRest) {
    Profile& p = loaded();
    p.GetPlayerData(CarId::Car_3_muscle)->acceleration = 99;
    Prefs::SetFloat("coins", 5.f);
    p.Load();
    EXPECT_EQ(p.GetPlayerData(CarId::Car_3_muscle)->acceleration, 99);
    EXPECT_EQ(p.Coins(), 5.f);
}

TEST_F(ProfileTest, ADamagedStoreStillLoads) {
    // The text does not parse as ticks, so the clock's time is used, while the level beside it is
    // still read.
    Prefs::SetString("lastValidDateString", "yesterday");
    Prefs::SetInt("pl", 4);
    EXPECT_EQ(loaded().LastValidDate(), kNow);
    EXPECT_EQ(profile->Level(), 4);

    // Without its data key no stored value can be read, so the profile starts over, level and
    // coins included.
    engine::settings().setString(Prefs::keyString, "zz");  // the data key is lost
    EXPECT_EQ(loaded().Level(), 1);
    EXPECT_EQ(profile->Coins(), 1000.f);
}

// One damaged value costs that value alone: it reads as its default, the rest of the profile stays.
TEST_F(ProfileTest, StoredNumbersOutOfTheirRangeReadAsTheirDefaults) {
    // Each row stores one number and reads it back through the function, which first loads a
    // selection where one is needed. Rows at the limit, such as level 60 or selection 4, sit
    // beside rows just past it.
    struct Case {
        const char* key;
        int stored;
        int (*read)(Profile& p);
        int expected;
    };
    const Case cases[] = {
        {"pl", 406'080'784, [](Profile& p) { return p.Level(); }, 1},
        {"pl", 61, [](Profile& p) { return p.Level(); }, 1},  // past the configured last level
        {"pl", 60, [](Profile& p) { return p.Level(); }, 60},
        {"pep", -5, [](Profile& p) { return p.Experience(); }, 0},
        {"diamonds", -3, [](Profile& p) { return p.Diamonds(); }, 5},
        {"extraSpin", 2'000'000'000, [](Profile& p) { return p.ExtraSpin(); }, 0},
        {"Car_2_europe_acc", 10, [](Profile& p) { return p.GetPlayerData(CarId::Car_2_europe)->acceleration; }, 3},
        {"Car_2_europe_acc", 9, [](Profile& p) { return p.GetPlayerData(CarId::Car_2_europe)->acceleration; }, 9},
        {"lot_1_locked", 7, [](Profile& p) { return static_cast<int>(p.IsParkingLotLocked(1)); }, 1},
        // the garage and special-vehicle selections index the garage's lists
        {"selcat", 9, [](Profile& p) { p.LoadGarageSelection(); return p.SelectedGarageCategory(); }, 0},
        {"selcat", 4, [](Profile& p) { p.LoadGarageSelection(); return p.SelectedGarageCategory(); }, 4},
        {"selcar2", -1, [](Profile& p) { p.LoadGarageSelection(); return p.SelectedGarageCars()[2]; }, 0},
        {"selcar4", 5, [](Profile& p) { p.LoadGarageSelection(); return p.SelectedGarageCars()[4]; }, 0},
        {"selcar4", 4, [](Profile& p) { p.LoadGarageSelection(); return p.SelectedGarageCars()[4]; }, 4},
        {"scsel", 406'080'784, [](Profile& p) { p.LoadSpecialCarSelection(); return p.SelectedSpecialCar(); }, 0},
        {"scsel", -2, [](Profile& p) { p.LoadSpecialCarSelection(); return p.SelectedSpecialCar(); }, 0},
        {"scsel", 4, [](Profile& p) { p.LoadSpecialCarSelection(); return p.SelectedSpecialCar(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // A new store for each row, so damage from one row cannot affect the next.
        engine::installSettings(std::make_unique<engine::SettingsStore>());
        Prefs::SetFloat("coins", 250.f);
        Prefs::SetInt(c.key, c.stored);
        // Cleared before the load, because the warning is expected during it or during the read
        // that follows.
        log.clear();
        Profile& p = loaded();
        EXPECT_EQ(c.read(p), c.expected);
        EXPECT_EQ(p.Coins(), 250.f);  // the rest is kept
        // The warning must appear exactly when the value was replaced, so a valid value may not
        // cause one.
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, std::string("the stored \"") + c.key + "\""),
                  c.expected != c.stored);
    }
    // NaN compares false with both limits, so a range check has to accept what lies inside and not
    // merely refuse what lies outside.
    for (const float coins : {-1.f, 5e9f, std::numeric_limits<float>::quiet_NaN()}) {
        Prefs::SetFloat("coins", coins);
        EXPECT_EQ(loaded().Coins(), 1000.f) << coins;
    }
    services.environment = Environments::Europe;
    Prefs::SetInt("bm_0", 406'080'784);
    EXPECT_EQ(loaded().GetBestMeters(), 0);
}

// A store that can be read but not written (here a damaged write-ahead file) still gives the
// stored profile; its progress is saved once the store can be written again.
TEST_F(ProfileTest, AStoreThatCannotBeWrittenStillPlaysTheStoredProfile) {
    const auto file = dir / "settings.db";
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    Prefs::SetInt("pl", 4);
    Prefs::SetFloat("coins", 320.f);
    ASSERT_TRUE(Prefs::Save());
    // Closes the store first, so that the saved values are in the main file and the name of the
    // write-ahead file is free for the directory.
    engine::installSettings(nullptr);
    // A directory under that name cannot be opened as a file, so writing is blocked while the main
    // file stays readable.
    std::filesystem::create_directory(dir / "settings.db-wal");

    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "progress will not be saved"));
    Profile& p = loaded();
    EXPECT_EQ(p.Level(), 4);
    EXPECT_EQ(p.Coins(), 320.f);
    p.SetCoins(400.f);
    // The new coins stay in memory; the failure is returned and not hidden.
    EXPECT_FALSE(p.Save(true));

    std::filesystem::remove(dir / "settings.db-wal");
    // The same store object writes again once the obstacle is gone, without being installed anew.
    EXPECT_TRUE(p.Save(true));
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_EQ(loaded().Coins(), 400.f);
}

TEST_F(ProfileTest, AFailedSaveIsReported) {
    // A plain file stands where a directory would have to be, so the store cannot create its file.
    std::ofstream(dir / "file") << "x";
    engine::installSettings(std::make_unique<engine::SettingsStore>(dir / "file" / "settings.db"));
    Profile& p = loaded();
    p.SetCoins(50.f);
    EXPECT_FALSE(p.Save(true));
    // The value is still held in memory, so the running game goes on with it after the failed
    // save.
    EXPECT_EQ(Prefs::GetFloat("coins"), 50.f);
}

TEST_F(ProfileTest, WithoutTheDataLoaderNothingIsRead) {
    // Destroyed at once and not at the end of a frame, so the loader is already gone when the
    // profile loads.
    engine.destroyImmediate(*engine.findObject("DataLoader"));
    Prefs::SetInt("pl", 6);
    Profile& p = loaded();
    // The stored 6 is not looked at: Load stops before reading the store, and the managers get no
    // "Load" message either.
    EXPECT_EQ(p.Level(), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot load before the data loader"));
    EXPECT_EQ(gameplay->loads, 0);
}

}  // namespace

/*
 * Holds the profile in memory and moves it between the enciphered prefs and the game. Load() fills
 * it from the prefs, with defaults from the data loader, and the setters then change memory only,
 * apart from a few that also write their own key. Save() puts the main values into the prefs and
 * flushes them; car records and tier locks go there through SaveCars(), which has to run before
 * the Save() meant to flush them. ProfileServices and ProgressionLink are optional, so each use
 * checks for null and play goes on without them.
 */
#include "data/PlayerPersistentData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/Asserts.h"
#include "data/CurrencyLedger.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/ProgressionLink.h"
#include "data/UnlockingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSerial.h"
#include "platform/engine/Log.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr std::string_view kGameplayManagersTag = "GameplayManagers";

// The car's name is part of the stored key, so a changed carIdName() result would leave that car's
// saved values unread.
std::string carKey(CarId carId, std::string_view field) { return std::string(carIdName(carId)) + std::string(field); }

// Builds keys such as "bm_0" or, with a suffix, "lot_2_locked".
std::string indexedKey(std::string_view prefix, int index, std::string_view suffix = {}) {
    return std::string(prefix) + std::to_string(index) + std::string(suffix);
}

// Only a stored 1 counts as true; 0 or 2 reads as false.
bool readFlag(std::string_view key, int defaultValue) { return Prefs::GetInt(key, defaultValue) == 1; }

void storeFlag(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

// Sane bounds of stored amounts: far above what play reaches, low enough that no sum overflows.
constexpr int kMostLevel = 1000;  // when the configuration names no last level
constexpr int kMostExperience = 100'000'000;
constexpr float kMostCoins = 1e9f;
constexpr int kMostDiamonds = 100'000'000;
constexpr int kMostSpins = 1'000'000;
constexpr int kMostMeters = 10'000'000;
constexpr int kMostScore = 1'000'000'000;

// The road cars: ids 3 to 22.
template <class Visit>
void forEachRoadCar(Visit&& visit) {
    const int first = static_cast<int>(firstRoadCar);
    for (int id = first; id < first + availableCarsNumber; ++id) visit(static_cast<CarId>(id));
}

// Configured lists may be shorter than the tiers they describe, so a negative or too large index
// gives the fallback instead of reading outside the vector.
float entryOr(const std::vector<float>& values, int index, float fallback) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : fallback;
}

// Without an engine or a loader the key itself is returned, so a popup still has some text to
// show.
std::string localeString(std::string_view key) {
    const DurvantDataLoader* loader = engine::Engine::exists() ? DurvantDataLoader::Instance() : nullptr;
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

}  // namespace

// ---- PlayerData

PlayerPersistentData::PlayerData::PlayerData(CarId carId, int acceleration, int maxSpeed, int resistance,
                                             int turboSpeed, bool owned, bool lockedByDaily, bool canBeBought,
                                             int unlockLevel, int cost, int alternativeCost, CurrencyType currency,
                                             CurrencyType alternativeCurrency)
    : carId(carId),
      acceleration(acceleration),
      maxSpeed(maxSpeed),
      resistance(resistance),
      turboSpeed(turboSpeed),
      locked(PlayerPersistentData::Instance().Level() < unlockLevel),
      lockedByDaily(lockedByDaily),
      canBeBought(canBeBought),
      owned(owned),
      cost(cost),
      alternativeCost(alternativeCost),
      unlockAtLevel(unlockLevel),
      currency(currency),
      alternativeCurrency(alternativeCurrency) {}

// The records go first because Save() does not write them but does flush what SaveCars() put in
// the prefs.
void PlayerPersistentData::PlayerData::UnlockCar() {
    engine::logInfo("***** UnlockCar ", carIdName(carId));
    lockedByDaily = false;
    canBeBought = true;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.SaveCars();
    profile.Save(true);
}

void PlayerPersistentData::PlayerData::BuyCar() {
    lockedByDaily = false;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The records first: the profile's flush then stores the car with what was paid for it.
    profile.SaveCars();
    profile.Save(true);
    // The purchase is reported by its unlock level, as garage tiers are in UnlockParkingLot(); a
    // car without a positive level reports nothing.
    if (unlockAtLevel > 0) {
        if (ProgressionLink* progression = ProgressionLink::Installed())
            progression->OnSpecialVehicleBought(unlockAtLevel);
    }
}

// locked is a cached answer, so this must run again after the level or the ownership changes. With
// level 4 and unlockAtLevel 6 the car is locked, unless it is owned.
void PlayerPersistentData::PlayerData::UpdateStatus() {
    locked = PlayerPersistentData::Instance().Level() < unlockAtLevel && !owned;
}

int PlayerPersistentData::PlayerData::GetStatAmountByIndex(int index) const {
    switch (index) {
        case 1:
            return maxSpeed;
        case 2:
            return resistance;
        case 3:
            return turboSpeed;
        default:
            return acceleration;
    }
}

// ---- the profile

PlayerPersistentData& PlayerPersistentData::Instance() {
    // made owns the profile created here, while instance points to whichever profile is
    // registered, which may belong to someone else.
    static std::unique_ptr<PlayerPersistentData> made;
    static std::uint64_t madeFor = 0;
    // The one made here serves its own game (engine) only: the next one starts from its store.
    const std::uint64_t game = engine::currentEngineSerial();
    // A profile constructed elsewhere is returned whatever the engine; the one made here is
    // returned only while the engine serial is the one it was made for.
    if (instance && (instance != made.get() || madeFor == game)) return *instance;
    // The old profile must be gone before the new one is built: its destructor clears instance,
    // which the constructor asserts to be null. Assigning straight from make_unique would build
    // the second while the first is still registered. References to the old profile end here.
    made.reset();
    made = std::make_unique<PlayerPersistentData>();
    madeFor = game;
    return *made;
}

PlayerPersistentData::PlayerPersistentData() {
    QRT::Core::Asserts::Assert(instance == nullptr, "a second player profile");
    instance = this;
    FindManagers();
}

PlayerPersistentData::~PlayerPersistentData() {
    // The check keeps a profile that is not the registered one from clearing another's
    // registration.
    if (instance == this) instance = nullptr;
}

void PlayerPersistentData::FindManagers() {
    if (gameplayManagers || !engine::Engine::exists()) return;
    gameplayManagers = engine::findWithTag(kGameplayManagersTag);
}

// The lookup is repeated before each message, so an object that appears after the profile was
// constructed is still found. When there is none, the message is dropped silently.
void PlayerPersistentData::SendToGameplayManagers(std::string_view message) {
    FindManagers();
    if (engine::GameObject* managers = gameplayManagers.get()) engine::send(*managers, message);
}

void PlayerPersistentData::RefreshLastValidDate() {
    DateTimeManager* clock = engine::Engine::exists() ? DateTimeManager::Instance() : nullptr;
    if (clock == nullptr) {
        // With no clock to ask, the device's own UTC time is taken.
        lastValidDate = DeviceUtcNow();
        return;
    }
    // The call needs these two outputs, but nothing here uses them; only lastValidDate is kept.
    bool dateIsValid = false;
    std::int64_t deltaSeconds = 0;
    clock->GetDeltaSeconds(lastValidDate, dateIsValid, deltaSeconds);
}

// The order matters. Tier prices come before LoadTiers(), which derives the starting locks from
// them; the level comes before LoadCars(), because each new PlayerData compares Level() with its
// unlock level; and the experience threshold is computed once the level is known. Values read from
// the prefs replace those in memory, so unsaved coins or bests are lost on a second Load(), while
// existing car records stay.
void PlayerPersistentData::Load() {
    const DurvantDataLoader* config = engine::Engine::exists() ? DurvantDataLoader::Instance() : nullptr;
    // Leaving here on a first load keeps nextLevelExperienceThreshold at 0, which
    // UpdateExperiencePoints() takes as "no profile yet".
    if (config == nullptr) {
        engine::logError("The player profile cannot load before the data loader wakes");
        return;
    }
    const std::vector<float>& prices = config->GetTiersPrices();
    // A tier without a configured price costs 0; the member's initial prices do not survive a
    // load.
    for (int i = 0; i < tiersCount; ++i) parkingLotCost[static_cast<std::size_t>(i)] = entryOr(prices, i, 0.f);
    tiersLevelThreshold = config->GetTiersPlayerLevelThreshold();

    UnlockingManager::Instance().Load();
    SendToGameplayManagers("Load");

    alternativeSlipstreamModeActive = readFlag("alt_slipstream", 0);
    // Play stops adding levels at the configured last one.
    const int mostLevel = config->GetMaxPlayerLevel() >= startPlayerLevel ? config->GetMaxPlayerLevel() : kMostLevel;
    // A configured last level of 50 makes the range 1 to 50; one of 0 is below the starting level,
    // so the range becomes 1 to 1000.
    playerLevel = Prefs::GetIntInRange("pl", startPlayerLevel, startPlayerLevel, mostLevel);
    playerExperiencePoints = Prefs::GetIntInRange("pep", 0, 0, kMostExperience);
    // This flag and the next mean "not yet happened", so a missing key reads as true.
    firstTimePlaying = readFlag("ft_played", 1);
    firstTimeFuelFinished = readFlag("ft_fuel_finished", 1);

    LoadCars(*config);
    LoadTiers(*config);

    coins = Prefs::GetFloatInRange("coins", static_cast<float>(config->GetInitialCoins()), 0.f, kMostCoins);
    diamonds = Prefs::GetIntInRange("diamonds", config->GetInitialDiamonds(), 0, kMostDiamonds);
    extraSpin = Prefs::GetIntInRange("extraSpin", 0, 0, kMostSpins);
    for (int e = 0; e < environmentsCount; ++e) {
        const auto slot = static_cast<std::size_t>(e);
        prevBestMeters[slot] = Prefs::GetIntInRange(indexedKey("pbm_", e), 0, 0, kMostMeters);
        bestMeters[slot] = Prefs::GetIntInRange(indexedKey("bm_", e), 0, 0, kMostMeters);
        bestScore[slot] = Prefs::GetIntInRange(indexedKey("bs_", e), 0, 0, kMostScore);
    }

    lastValidDate = Prefs::GetUtcDate("lastValidDateString");
    RefreshLastValidDate();
    SetNextLevelExperienceThreshold();
    if (ProgressionLink* progression = ProgressionLink::Installed()) progression->LoadRank();
    // LoadRank() has to come before this, since Save() calls SaveRank() and would otherwise store
    // a rank that had not been read.
    Save(true);
}

void PlayerPersistentData::LoadCars(const DurvantDataLoader& config) {
    forEachRoadCar([&](CarId id) {
        const PlayerExternalData& catalogue = config.GetPlayerData(id);
        // An upgrade never stored starts at the catalogue's minimum. The upper bound is raised to
        // the minimum when the catalogue has them reversed, so the range is never empty: 40 and 30
        // give 40 to 40.
        const auto stat = [&](std::string_view field, int least, int most) {
            return Prefs::GetIntInRange(carKey(id, field), least, least, std::max(least, most));
        };
        const int acceleration = stat("_acc", catalogue.minAcceleration, catalogue.maxAcceleration);
        const int maxSpeed = stat("_mspeed", catalogue.minMaxSpeed, catalogue.maxMaxSpeed);
        const int resistance = stat("_res", catalogue.minResistance, catalogue.maxResistance);
        const int turboSpeed = stat("_tspeed", catalogue.minTurboSpeed, catalogue.maxTurboSpeed);
        const bool lockedByDaily = readFlag(carKey(id, "_lbdaily"), catalogue.lockedByDaily);
        const bool canBeBought = readFlag(carKey(id, "_cbbought"), 0);
        // Cars the catalogue does not lock are owned from the start.
        const bool owned = readFlag(carKey(id, "_owned"), catalogue.locked ? 0 : 1);
        // Keeping the record also keeps its unsaved changes and any pointer handed out by
        // GetPlayerData(); the values just read are dropped.
        if (playerDataList.contains(id)) return;  // a resume keeps the records it has
        playerDataList.emplace(
            id, PlayerData(id, acceleration, maxSpeed, resistance, turboSpeed, owned, lockedByDaily, canBeBought,
                           catalogue.unlockAtLevel, catalogue.buyCost, catalogue.alternativeCost, catalogue.buyCurrency,
                           catalogue.alternativeBuyCurrency));
    });
}

void PlayerPersistentData::LoadTiers(const DurvantDataLoader& config) {
    const std::vector<float>& thresholds = config.GetTiersPlayerLevelThreshold();
    for (int i = 0; i < tiersCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A tier starts open only when it has neither a price nor a level threshold: cost 0 with
        // threshold 0 is open, cost 50 with threshold 0 is locked. Missing thresholds count as 0.
        const bool lockedAtStart = parkingLotCost[slot] > 0.f || entryOr(thresholds, i, 0.f) > 0.f;
        parkingLotLocked[slot] = Prefs::GetIntInRange(indexedKey("lot_", i, "_locked"), lockedAtStart ? 1 : 0, 0, 1);
    }
}

// The flush is the last step, so anything the special vehicles, the "Save" receivers or SaveRank()
// put in the prefs goes out with it. Call this only after Load(): before that the fields hold
// their initial values, which would replace the stored ones. First-time flags and garage
// selections are not written here, as their own methods do that.
bool PlayerPersistentData::Save(bool saveLastValidDate) {
    UnlockingManager::Instance().Save();
    SendToGameplayManagers("Save");

    storeFlag("alt_slipstream", alternativeSlipstreamModeActive);
    Prefs::SetFloat("coins", coins);
    Prefs::SetInt("diamonds", diamonds);
    Prefs::SetInt("extraSpin", extraSpin);
    for (int e = 0; e < environmentsCount; ++e) {
        const auto slot = static_cast<std::size_t>(e);
        Prefs::SetInt(indexedKey("pbm_", e), prevBestMeters[slot]);
        Prefs::SetInt(indexedKey("bm_", e), bestMeters[slot]);
        Prefs::SetInt(indexedKey("bs_", e), bestScore[slot]);
    }
    Prefs::SetInt("pl", playerLevel);
    Prefs::SetInt("pep", playerExperiencePoints);
    // With false, the stored date stays as it was and the clock is not asked.
    if (saveLastValidDate) {
        RefreshLastValidDate();
        // The date is stored as a decimal count of ticks, which keeps its full precision in a
        // string.
        Prefs::SetString("lastValidDateString", std::to_string(TicksOf(lastValidDate)));
    }
    if (ProgressionLink* progression = ProgressionLink::Installed()) progression->SaveRank();
    return Prefs::Save();
}

// Needs a finished Load(): before it the car list is empty and the tier locks are the initial
// ones, which would overwrite the stored locks.
void PlayerPersistentData::SaveCars() {
    for (const auto& [id, car] : playerDataList) {
        Prefs::SetInt(carKey(id, "_acc"), car.acceleration);
        Prefs::SetInt(carKey(id, "_mspeed"), car.maxSpeed);
        Prefs::SetInt(carKey(id, "_res"), car.resistance);
        Prefs::SetInt(carKey(id, "_tspeed"), car.turboSpeed);
        storeFlag(carKey(id, "_owned"), car.owned);
        storeFlag(carKey(id, "_lbdaily"), car.lockedByDaily);
        storeFlag(carKey(id, "_cbbought"), car.canBeBought);
    }
    for (int i = 0; i < tiersCount; ++i)
        Prefs::SetInt(indexedKey("lot_", i, "_locked"), parkingLotLocked[static_cast<std::size_t>(i)]);
}

// Gives a fraction, not a percentage: 2500 of 5000 points is 0.5. The guard avoids dividing by the
// zero threshold of a profile not yet loaded. The result can pass 1, because
// UpdateExperiencePoints() gains one level per call and may leave more points than the next level
// needs.
float PlayerPersistentData::CurrentExperiencePerc() const {
    if (nextLevelExperienceThreshold <= 0) return 0.f;
    return static_cast<float>(playerExperiencePoints) / static_cast<float>(nextLevelExperienceThreshold);
}

// The points needed to leave a level: 5000 at level 1, 10000 at level 2 (10000 + 2000 * 0), 12000
// at level 3, and 2000 more for each level after that.
int PlayerPersistentData::GetExperienceThresholdByLevel(int level) const {
    if (level == startPlayerLevel) return firstXPThreshold;
    return baseXPThreshold + deltaXPThreshold * (level - 1 - startPlayerLevel);
}

void PlayerPersistentData::SetNextLevelExperienceThreshold() {
    nextLevelExperienceThreshold = GetExperienceThresholdByLevel(playerLevel);
}

// A forecast that changes nothing. With threshold 5000, 4000 points held and 600 to come, a
// multiplier of 2 gives 5200 and true; without services the multiplier is 1, giving 4600 and
// false.
bool PlayerPersistentData::WillRankUpAfterUpdate(int points) const {
    const ProfileServices* services = ProfileServices::Installed();
    const float multiplier = services ? services->ExperienceMultiplier() : 1.f;
    return static_cast<float>(nextLevelExperienceThreshold) <=
           multiplier * static_cast<float>(points) + static_cast<float>(playerExperiencePoints);
}

// Surplus points carry over. At level 1 with 4800 points, adding 700 gives 5500, so the level
// becomes 2 with 500 points and a threshold of 10000. Adding 16000 to 0 points at level 1 gives
// level 2 with 11000 left; level 3 then waits for the next call.
void PlayerPersistentData::UpdateExperiencePoints(int points, bool showPopup) {
    ProfileServices* services = ProfileServices::Installed();
    playerExperiencePoints += points;
    // No threshold yet means no profile loaded: a level-up now would be saved over the stored one.
    if (nextLevelExperienceThreshold > 0 && playerExperiencePoints >= nextLevelExperienceThreshold) {
        ++playerLevel;
        // The old threshold is subtracted before the next line replaces it with the new level's.
        playerExperiencePoints -= nextLevelExperienceThreshold;
        SetNextLevelExperienceThreshold();
        if (showPopup) {
            ProgressionLink* progression = ProgressionLink::Installed();
            if (services) {
                services->PauseExperienceBarAnimation(true);
                // The amount is looked up for the level just reached and is only displayed here;
                // without a progression link the popup shows 0.
                const int diamondsWon = progression ? progression->GetDiamondsForLevelUp(playerLevel) : 0;
                services->ShowRankFeedbackPopup(localeString("level") + " " + std::to_string(playerLevel),
                                                localeString("you_win"), std::to_string(diamondsWon), true);
            }
            if (playerLevel == 10 && progression) progression->AchievementEvent(AchievementType::LEVEL_VETERAN, 1.f);
        }
        // The new level and its reward are stored together, in one flush.
        if (ProgressionLink* progression = ProgressionLink::Installed()) {
            progression->OnPlayerLevelUp(playerLevel);
            Save(true);
        }
    }
    // Runs on each call, with or without a level-up, and last, so the services get the final level
    // and the remaining points.
    if (services) services->StoreProgress(playerLevel, playerExperiencePoints);
}

// Returns the indexes of the locked tiers, not the flags: locks of {0, 1, 1, 1} give {1, 2, 3}.
std::vector<int> PlayerPersistentData::GetParkingLotLocked() const {
    std::vector<int> locked;
    for (int i = 0; i < tiersCount; ++i)
        if (parkingLotLocked[static_cast<std::size_t>(i)] == 1) locked.push_back(i);
    return locked;
}

// An index outside the tiers counts as locked, and is caught before the array is touched.
bool PlayerPersistentData::IsParkingLotLocked(int tier) const {
    return tier < 0 || tier >= tiersCount || parkingLotLocked[static_cast<std::size_t>(tier)] == 1;
}

// An unknown tier gives 0, the same as a free one, so ask IsParkingLotLocked() to tell them apart.
// Fractions of a price are cut off.
int PlayerPersistentData::GetParkingLotCost(int tier) const {
    if (tier < 0 || tier >= tiersCount) return 0;
    return static_cast<int>(parkingLotCost[static_cast<std::size_t>(tier)]);
}

int PlayerPersistentData::IsParkingLotLockedByLevel(int level) const {
    // The configured list may be shorter or longer than the lock array, so the loop stops at the
    // end of the shorter.
    const int tiers = std::min<int>(tiersCount, static_cast<int>(tiersLevelThreshold.size()));
    for (int i = 0; i < tiers; ++i)
        if (tiersLevelThreshold[static_cast<std::size_t>(i)] == static_cast<float>(level))
            return parkingLotLocked[static_cast<std::size_t>(i)];
    return -1;
}

bool PlayerPersistentData::IsParkingLotLockedEnv(Environments environment) const {
    // Tiers are indexed by location and not by the enum's value, so the environment has to go
    // through EnvironmentIdx() rather than a plain cast.
    return IsParkingLotLocked(EnvironmentIdx(environment));
}

// Opens the tier in memory without charging for it. The new lock reaches the prefs only through
// SaveCars(), and a Load() before that would read the old one back.
void PlayerPersistentData::UnlockParkingLot(int tier) {
    if (tier < 0 || tier >= tiersCount) {
        engine::logError("UnlockParkingLot: there is no garage tier ", tier);
        return;
    }
    if (ProgressionLink* progression = ProgressionLink::Installed()) {
        progression->OnSpecialVehicleBought(static_cast<int>(entryOr(tiersLevelThreshold, tier, 0.f)));
        progression->AddMissionTierConstrain(tier);
        progression->AchievementEvent(AchievementType::NEW_SCENARIO_UNLOCKED, 1.f);
    }
    parkingLotLocked[static_cast<std::size_t>(tier)] = 0;
    Prefs::SetInt("csc_advise", 0);
}

// The pointer refers to the record inside the map, so changes through it are changes to the
// profile, and adding other cars does not move it.
PlayerPersistentData::PlayerData* PlayerPersistentData::GetPlayerData(CarId carId) {
    auto found = playerDataList.find(carId);
    return found == playerDataList.end() ? nullptr : &found->second;
}

void PlayerPersistentData::SetCoins(float value) {
    // The ledger gets the signed change, so it must be told while coins still holds the old
    // balance: going from 100 to 70 reports -30.
    CurrencyLedger::Tell(CurrencyLedger::Currency::Coins, static_cast<double>(value) - coins);
    coins = value;
}

void PlayerPersistentData::SetDiamonds(int value) {
    CurrencyLedger::Tell(CurrencyLedger::Currency::Diamonds, value - diamonds);
    diamonds = value;
}

void PlayerPersistentData::IncrementCurrency(CurrencyType currency, float amount) {
    if (currency == CurrencyType::FirstCurrency) SetCoins(coins + amount);
    // Diamonds are whole, so the amount is cut toward zero: 2.9 adds 2 and -2.9 takes 2.
    if (currency == CurrencyType::SecondCurrency) SetDiamonds(diamonds + static_cast<int>(std::trunc(amount)));
    Save(true);
}

bool PlayerPersistentData::CanAfford(CurrencyType currency, float cost) const {
    if (currency == CurrencyType::FirstCurrency) return coins >= cost;
    if (currency == CurrencyType::SecondCurrency) return static_cast<float>(diamonds) >= cost;
    // Any other currency can never pay, whatever the cost.
    return false;
}

void PlayerPersistentData::BuyItem(CurrencyType currency, float cost, bool showPopup, const std::string& title,
                                   const std::string& description, ItemBought item, const std::string& itemName) {
    ProfileServices* services = ProfileServices::Installed();
    if (services) services->PlayBuySound();
    // The price is taken before the popup opens, so a popup that reads the balance sees what is
    // left. Both go through the setters to keep the ledger informed.
    if (currency == CurrencyType::FirstCurrency) SetCoins(coins - cost);
    if (currency == CurrencyType::SecondCurrency) SetDiamonds(diamonds - static_cast<int>(std::trunc(cost)));
    if (showPopup && services) services->OpenBuyPopup(title, description, item, itemName);
}

// Gives -1 both without services and for a value outside the per-environment arrays. Callers must
// test for it before using it as an index.
int PlayerPersistentData::CurrentEnvironmentIndex() const {
    const ProfileServices* services = ProfileServices::Installed();
    const int index = services ? static_cast<int>(services->CurrentEnvironment()) : -1;
    return index >= 0 && index < environmentsCount ? index : -1;
}

int PlayerPersistentData::GetBestMeters() const {
    const int e = CurrentEnvironmentIndex();
    return e < 0 ? 0 : bestMeters[static_cast<std::size_t>(e)];
}

int PlayerPersistentData::GetPrevBestMeters() const {
    const int e = CurrentEnvironmentIndex();
    return e < 0 ? 0 : prevBestMeters[static_cast<std::size_t>(e)];
}

int PlayerPersistentData::GetBestScore() const {
    const int e = CurrentEnvironmentIndex();
    return e < 0 ? 0 : bestScore[static_cast<std::size_t>(e)];
}

void PlayerPersistentData::SetBestMeters(int meters) {
    const int e = CurrentEnvironmentIndex();
    if (e < 0) {
        engine::logWarning("A best distance of ", meters, " m came while no environment is loaded; it is not kept");
        return;
    }
    const auto slot = static_cast<std::size_t>(e);
    // Equalling the best is not a new best, so the previous one survives a tie.
    if (meters <= bestMeters[slot]) return;
    // The old best has to be copied before it is overwritten: with best 900 and previous 700, a
    // run of 1200 leaves best 1200 and previous 900.
    prevBestMeters[slot] = bestMeters[slot];
    bestMeters[slot] = meters;
}

void PlayerPersistentData::SetBestScore(int score) {
    const int e = CurrentEnvironmentIndex();
    if (e < 0) {
        engine::logWarning("A best score of ", score, " came while no environment is loaded; it is not kept");
        return;
    }
    const auto slot = static_cast<std::size_t>(e);
    bestScore[slot] = std::max(bestScore[slot], score);
}

// The map runs in id order, so when several cars share a level the one with the lowest id answers.
// GetCarLockedId() searches the same way and so names the same car.
int PlayerPersistentData::IsCarLocked(int level) const {
    for (const auto& [id, car] : playerDataList)
        if (car.unlockAtLevel == level) return car.canBeBought ? 0 : 1;
    return -1;
}

CarId PlayerPersistentData::GetCarLockedId(int level) const {
    for (const auto& [id, car] : playerDataList)
        if (car.unlockAtLevel == level) return id;
    return CarId::None;
}

void PlayerPersistentData::LoadSpecialCarSelection() {
    // The current selection is the default, so a missing key changes nothing.
    specialCarsSelection =
        Prefs::GetIntInRange("scsel", specialCarsSelection, 0, UnlockingManager::specialCarsNumber - 1);
}

// Writes the key without flushing, so the choice becomes durable with the next flush of the prefs.
void PlayerPersistentData::SaveSpecialCarSelection(int index) {
    specialCarsSelection = index;
    Prefs::SetInt("scsel", index);
}

// Save() leaves this flag alone, so the key is written here, again without a flush.
void PlayerPersistentData::SaveFirstTimePlayed() {
    firstTimePlaying = false;
    Prefs::SetInt("ft_played", 0);
}

void PlayerPersistentData::SaveFirstTimeFuelFinished() {
    firstTimeFuelFinished = false;
    Prefs::SetInt("ft_fuel_finished", 0);
}

void PlayerPersistentData::LoadGarageSelection() {
    garageCategorySelection = Prefs::GetIntInRange("selcat", garageCategorySelection, 0, garageCategories - 1);
    for (int i = 0; i < garageCategories; ++i) {
        // A reference into the array: the current value serves as the default and is then replaced
        // by what was read.
        int& selection = garageCarSelection[static_cast<std::size_t>(i)];
        selection = Prefs::GetIntInRange(indexedKey("selcar", i), selection, 0, carsPerGarageCategory - 1);
    }
}

void PlayerPersistentData::SaveGarageSelection(int category, std::span<const int> selections) {
    garageCategorySelection = category;
    Prefs::SetInt("selcat", category);
    // A short list updates only its first categories: three selections change 0 to 2 and leave 3
    // and 4 as they were. Entries beyond the fifth are ignored.
    const std::size_t count = std::min<std::size_t>(selections.size(), garageCategories);
    if (count < garageCategories)
        engine::logWarning("SaveGarageSelection got ", selections.size(), " selections for five categories");
    for (std::size_t i = 0; i < count; ++i) {
        garageCarSelection[i] = selections[i];
        Prefs::SetInt(indexedKey("selcar", static_cast<int>(i)), selections[i]);
    }
}

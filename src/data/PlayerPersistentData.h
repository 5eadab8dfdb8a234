#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/DateTimeManager.h"
#include "data/EconomyRecords.h"
#include "data/ProfileServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"

class DurvantDataLoader;

// The player's profile: level and experience, coins and diamonds, extra spins, the twenty road
// cars with their upgrades, the garage tiers, the bests per environment, the garage selections and
// the last trusted date. Everything is stored in the enciphered prefs; loading and saving also
// load and save the special vehicles and send "Load" and "Save" to the object tagged
// "GameplayManagers". Main thread only.
//
// Garage tiers are indexed by location (0 Europe, 1 Asia, 2 NY, 3 USA), bests by Environments.
class PlayerPersistentData {
public:
    class PlayerData {
    public:
        PlayerData(CarId carId, int acceleration, int maxSpeed, int resistance, int turboSpeed, bool owned,
                   bool lockedByDaily, bool canBeBought, int unlockLevel, int cost, int alternativeCost,
                   CurrencyType currency, CurrencyType alternativeCurrency);

        // Makes the car buyable before its level (a daily prize no longer), then stores it.
        void UnlockCar();
        // Releases a daily reservation and stores the records with the profile in one flush; the
        // caller marks the car owned and pays first.
        void BuyCar();
        void UpdateStatus();
        // 0 acceleration, 1 max speed, 2 resistance, 3 turbo speed; any other index acceleration.
        int GetStatAmountByIndex(int index) const;

        CarId carId;
        int acceleration;
        int maxSpeed;
        int resistance;
        int turboSpeed;
        bool locked;
        bool lockedByDaily;
        bool canBeBought;
        bool owned;
        int cost;
        int alternativeCost;
        int rentCost = 400;
        int unlockAtLevel;
        CurrencyType currency;
        CurrencyType alternativeCurrency;
    };

    static constexpr int tiersCount = 4;
    static constexpr int environmentsCount = 4;
    static constexpr int garageCategories = 5;
    static constexpr int carsPerGarageCategory = 5;

    // The profile made last and still alive, or a new one kept for the rest of the process.
    static PlayerPersistentData& Instance();

    PlayerPersistentData();  // becomes the instance
    ~PlayerPersistentData();
    PlayerPersistentData(const PlayerPersistentData&) = delete;
    PlayerPersistentData& operator=(const PlayerPersistentData&) = delete;

    // Reads the whole profile, then saves it. Without a data loader nothing is read (logged).
    void Load();
    // Writes the profile and flushes the store; false when the store could not be written.
    bool Save(bool saveLastValidDate);
    // Writes the car records and the tier locks, without flushing.
    void SaveCars();

    int Level() const { return playerLevel; }
    int Experience() const { return playerExperiencePoints; }
    void SetExperience(int points) { playerExperiencePoints = points; }
    int NextExperienceLevelThreshold() const { return nextLevelExperienceThreshold; }
    float CurrentExperiencePerc() const;
    float Coins() const { return coins; }
    void SetCoins(float value);
    int Diamonds() const { return diamonds; }
    void SetDiamonds(int value);
    int ExtraSpin() const { return extraSpin; }
    void SetExtraSpin(int value) { extraSpin = value; }
    int SelectedGarageCategory() const { return garageCategorySelection; }
    void SetSelectedGarageCategory(int category) { garageCategorySelection = category; }
    std::array<int, garageCategories>& SelectedGarageCars() { return garageCarSelection; }
    int SelectedSpecialCar() const { return specialCarsSelection; }
    std::map<CarId, PlayerData>& CarList() { return playerDataList; }
    bool FirstTimePlaying() const { return firstTimePlaying; }
    bool FirstTimeFuelFinished() const { return firstTimeFuelFinished; }
    UtcDateTime LastValidDate() const { return lastValidDate; }

    int GetExperienceThresholdByLevel(int level) const;
    void SetNextLevelExperienceThreshold();
    bool WillRankUpAfterUpdate(int points) const;
    // Adds experience; reaching the threshold gains one level (at most one per call).
    void UpdateExperiencePoints(int points, bool showPopup);

    std::vector<int> GetParkingLotLocked() const;
    bool IsParkingLotLocked(int tier) const;
    int GetParkingLotCost(int tier) const;
    // The lock of the first tier whose level threshold is that level; -1 when none is.
    int IsParkingLotLockedByLevel(int level) const;
    bool IsParkingLotLockedEnv(Environments environment) const;
    void UnlockParkingLot(int tier);

    // The record of a road car, or null for any other id.
    PlayerData* GetPlayerData(CarId carId);
    void IncrementCurrency(CurrencyType currency, float amount);
    bool CanAfford(CurrencyType currency, float cost) const;
    // Pays without checking or saving (callers ask CanAfford first and save afterwards).
    void BuyItem(CurrencyType currency, float cost, bool showPopup, const std::string& title,
                 const std::string& description, ItemBought item, const std::string& itemName);

    // The values of the current environment (0 while no environment is loaded).
    int GetBestMeters() const;
    int GetPrevBestMeters() const;
    int GetBestScore() const;
    void SetBestMeters(int meters);
    void SetBestScore(int score);

    // For the first road car unlocked at that level: 0 when it can be bought early, else 1; -1 when none.
    int IsCarLocked(int level) const;
    CarId GetCarLockedId(int level) const;

    void LoadSpecialCarSelection();
    void SaveSpecialCarSelection(int index);
    void SaveFirstTimePlayed();
    void SaveFirstTimeFuelFinished();
    void LoadGarageSelection();
    void SaveGarageSelection(int category, std::span<const int> selections);

    // Read by the player car in its physics step.
    bool alternativeSlipstreamModeActive = true;

private:
    void FindManagers();
    void SendToGameplayManagers(std::string_view message);
    void RefreshLastValidDate();
    int CurrentEnvironmentIndex() const;
    void LoadCars(const DurvantDataLoader& config);
    void LoadTiers(const DurvantDataLoader& config);

    UtcDateTime lastValidDate = minDate;
    engine::Ref<engine::GameObject> gameplayManagers;
    std::map<CarId, PlayerData> playerDataList;
    bool firstTimePlaying = true;
    bool firstTimeFuelFinished = true;
    int startPlayerLevel = 1;
    int playerLevel = 1;
    int playerExperiencePoints = 0;
    int nextLevelExperienceThreshold = 0;
    std::array<int, environmentsCount> prevBestMeters{};
    std::array<int, environmentsCount> bestMeters{};
    std::array<int, environmentsCount> bestScore{};
    float coins = 0.f;
    int diamonds = 0;
    int extraSpin = 0;
    std::array<int, tiersCount> parkingLotLocked = {0, 1, 1, 1};
    std::array<int, garageCategories> garageCarSelection{};
    int garageCategorySelection = 0;
    int specialCarsSelection = 0;
    std::array<float, tiersCount> parkingLotCost = {0.f, 0.f, 50.f, 150.f};
    std::vector<float> tiersLevelThreshold;  // the configured level of each tier, from the last Load
    int firstXPThreshold = 5000;
    int baseXPThreshold = 10000;
    int deltaXPThreshold = 2000;

    static inline PlayerPersistentData* instance = nullptr;
};

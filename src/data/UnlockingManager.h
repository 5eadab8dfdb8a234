#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/EconomyRecords.h"
#include "data/TrasformType.h"
#include "data/identifiers/RunIdentifiers.h"

class DurvantDataLoader;

// Purchase state of the five special vehicles the transforming trucks carry, in the fixed order
// bigfoot, tank, fire truck, ufo, plane, and the forced-spawn counter that makes the next few
// trucks carry a vehicle just bought. Stored in the enciphered prefs; the profile loads and saves
// it with its own keys. Main thread only.
class UnlockingManager {
public:
    struct SpecialCarData {
        CarId type = CarId::None;
        int startLocked = 1;  // 1 when it starts locked
        bool locked = true;
        bool canBeBought = false;  // made buyable before its unlock level
        int cost = 0;
        int alternativeCost = -1;
        CurrencyType currency = CurrencyType::SecondCurrency;
        CurrencyType alternativeCurrency = CurrencyType::FirstCurrency;
        int level = 0;  // upgrade level
        int unlockAtLevel = 0;

        // Price of the next upgrade, from the economy (0 while progression is not installed).
        int upgradeCost() const;
    };

    static constexpr int specialCarsNumber = 5;
    static constexpr std::string_view forceSpecialVehicleCounterId = "fsv_c";
    static constexpr std::array<CarId, specialCarsNumber> vehicleOrder = {CarId::Bigfoot, CarId::Tank, CarId::Firetruck,
                                                                          CarId::Ufo, CarId::Plane};

    // The manager made last and still alive; on first use, one made from the data loader's
    // configuration and kept for the rest of the process.
    static UnlockingManager& Instance();

    // Takes the per-vehicle arrays and the forced-spawn count from the configuration, reads the
    // stored counter and becomes the instance. The records exist from the first Load on.
    explicit UnlockingManager(const DurvantDataLoader& config);
    ~UnlockingManager();
    UnlockingManager(const UnlockingManager&) = delete;
    UnlockingManager& operator=(const UnlockingManager&) = delete;

    static int SpecialCarsNumber() { return specialCarsNumber; }
    CarId LastSpecialVehicleUnlocked() const { return lastSpecialVechileUnlocked; }
    void SetLastSpecialVehicleUnlocked(CarId carId) { lastSpecialVechileUnlocked = carId; }

    // Rebuilds the five records from the configuration and the store.
    void Load();
    // Stores each record's lock, early-purchase flag and level (the profile flushes the store).
    void Save();

    void UnlockSpecialCar(CarId carId);
    void BuySpecialCar(CarId carId);
    void UpgradeSpecialCarLevel(CarId carId);

    // The record, or null for an id or type that names no special vehicle.
    SpecialCarData* GetSpecialCarData(CarId carId);
    SpecialCarData* GetSpecialCarData(TrasformType type);
    const std::vector<SpecialCarData>& SpecialCars() const { return specialCarsDataList; }

    // True for an id or type without a record.
    bool IsCarLocked(CarId carId) const;
    bool IsCarLocked(TrasformType type) const;
    // For the first vehicle unlocked at that player level: 1 locked, 0 not; -1 when none is.
    int IsCarLocked(int unlockLevel) const;
    // The first vehicle still locked whose unlock level the player has reached; None when none.
    TrasformType GetUnlockedVehicleByXP(int playerLevel) const;

    static TrasformType FromCarIdToTrasformType(CarId carId);
    static CarId FromTrasformTypeToCarId(TrasformType type);

    // Counts one truck set up: true while a vehicle bought lately is still to be carried.
    bool ForceSpawnSpecialVehicleCounter();

private:
    const SpecialCarData* find(CarId carId) const;

    std::vector<int> startLocked;
    std::vector<int> specialCarsCost;
    std::vector<int> alternativeCosts;
    std::vector<int> specialCarsXPLevels;
    std::vector<SpecialCarData> specialCarsDataList;
    CarId lastSpecialVechileUnlocked = CarId::None;
    int forceSpawnMaxTimes = 3;
    int forceSpecialVehicleCounter = -1;

    static inline UnlockingManager* instance = nullptr;
};

/*
 * Keeps the lock, purchase and upgrade state of the special vehicles, and the countdown that
 * forces them to appear after a purchase. The constructor takes the configuration and the stored
 * counter, Load builds the records, the purchase methods change them in memory and Save writes
 * them back. A vehicle's position in vehicleOrder ties everything together: it indexes the
 * configuration arrays, forms the stored keys and equals the TrasformType value. Changing that
 * order would attach stored progress to other vehicles.
 */
#include "data/UnlockingManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/ProgressionLink.h"
#include "platform/engine/Log.h"

namespace {

// Index 1 with "_level" gives "special_1_level". Load and Save must build the same keys, or stored
// progress is no longer found.
std::string vehicleKey(std::size_t index, std::string_view field) {
    return "special_" + std::to_string(index) + std::string(field);
}

// Entry i of a per-vehicle array, or the fallback when the configuration lists fewer vehicles.
int entryOr(const std::vector<int>& values, std::size_t index, int fallback) {
    return index < values.size() ? values[index] : fallback;
}

}  // namespace

int UnlockingManager::SpecialCarData::upgradeCost() const {
    const ProgressionLink* progression = ProgressionLink::Installed();
    return progression ? progression->GetSpecialVehicleUpgradePrice(type, level + 1) : 0;
}

UnlockingManager& UnlockingManager::Instance() {
    if (instance) return *instance;
    static std::unique_ptr<UnlockingManager> made;
    const DurvantDataLoader* config = DurvantDataLoader::Instance();
    if (config == nullptr) {
        engine::logError(
            "Special vehicles asked for before the data loader woke; they start from an empty configuration");
        static const DurvantDataLoader emptyConfig;
        config = &emptyConfig;
    }
    // If an earlier manager is still held here, the new one is built first and registers itself;
    // the old one is destroyed afterwards and, no longer being the instance, leaves the pointer
    // alone.
    made = std::make_unique<UnlockingManager>(*config);
    return *made;
}

UnlockingManager::~UnlockingManager() {
    // A newer manager may have taken over the pointer, so it is cleared only by the one it still
    // names.
    if (instance == this) instance = nullptr;
}

// Members are initialised in the order of their declaration, so forceSpawnMaxTimes must stay
// declared before the counter, whose upper limit is worked out from it.
UnlockingManager::UnlockingManager(const DurvantDataLoader& config)
    : startLocked(config.GetSpecialCarsLockData()),
      specialCarsCost(config.GetSpecialCarsPriceData()),
      alternativeCosts(config.GetAlternativeSpecialCarsPriceData()),
      specialCarsXPLevels(config.GetSpecialCarsXPLevelsData()),
      forceSpawnMaxTimes(static_cast<int>(config.GetSpecialCarData("force_spawn_counter"))),
      // Counts down below zero as spawns go by; far below is damage, which would overflow.
      forceSpecialVehicleCounter(EncryptedPlayerPrefs::GetIntInRange(
          forceSpecialVehicleCounterId, -1, std::numeric_limits<int>::min() / 2, std::max(forceSpawnMaxTimes, 0))) {
    for (const auto* values : {&startLocked, &specialCarsCost, &alternativeCosts, &specialCarsXPLevels}) {
        if (values->size() < specialCarsNumber) {
            engine::logError("The configuration lists ", values->size(),
                             " special vehicles where five are expected; the missing ones start locked and free");
            break;
        }
    }
    instance = this;
}

void UnlockingManager::Load() {
    // Ends the life of the old records: pointers from GetSpecialCarData must not be kept across a
    // Load, and changes not yet saved are lost.
    specialCarsDataList.clear();
    for (std::size_t i = 0; i < vehicleOrder.size(); ++i) {
        SpecialCarData car;
        car.type = vehicleOrder[i];
        car.startLocked = entryOr(startLocked, i, 1);
        car.cost = entryOr(specialCarsCost, i, 0);
        car.alternativeCost = entryOr(alternativeCosts, i, -1);
        car.unlockAtLevel = entryOr(specialCarsXPLevels, i, 0);
        // The configured value counts only until a lock state has been stored; after that the
        // store decides.
        car.locked = EncryptedPlayerPrefs::GetInt(vehicleKey(i, "_locked"), car.startLocked) == 1;
        car.canBeBought = EncryptedPlayerPrefs::GetInt(vehicleKey(i, "_bebought"), 0) == 1;
        car.level = EncryptedPlayerPrefs::GetIntInRange(vehicleKey(i, "_level"), 0, 0, EncryptedPlayerPrefs::kMostStoredCount);
        specialCarsDataList.push_back(car);
    }
}

void UnlockingManager::Save() {
    // Before the first Load the list is empty, so nothing is written and the stored state stays as
    // it was.
    for (std::size_t i = 0; i < specialCarsDataList.size(); ++i) {
        const SpecialCarData& car = specialCarsDataList[i];
        EncryptedPlayerPrefs::SetInt(vehicleKey(i, "_locked"), car.locked ? 1 : 0);
        EncryptedPlayerPrefs::SetInt(vehicleKey(i, "_bebought"), car.canBeBought ? 1 : 0);
        EncryptedPlayerPrefs::SetInt(vehicleKey(i, "_level"), car.level);
    }
}

void UnlockingManager::UnlockSpecialCar(CarId carId) {
    // Only allows the purchase; the vehicle stays locked until BuySpecialCar.
    if (SpecialCarData* car = GetSpecialCarData(carId)) car->canBeBought = true;
}

void UnlockingManager::BuySpecialCar(CarId carId) {
    ProgressionLink* progression = ProgressionLink::Installed();
    // Runs before the record is looked up, so progression hears of the id even when it has no
    // record.
    if (progression) progression->AddMissionSpecialVehicleConstrain(carId);
    SpecialCarData* car = GetSpecialCarData(carId);
    if (car == nullptr) return;
    car->canBeBought = false;
    car->locked = false;
    lastSpecialVechileUnlocked = carId;
    // Restarts the countdown in full, whatever was left from an earlier purchase. It is stored at
    // once, while the record's own flags wait for Save.
    forceSpecialVehicleCounter = forceSpawnMaxTimes;
    EncryptedPlayerPrefs::SetInt(forceSpecialVehicleCounterId, forceSpecialVehicleCounter);
    if (progression) progression->OnSpecialVehicleBought(car->unlockAtLevel);
}

void UnlockingManager::UpgradeSpecialCarLevel(CarId carId) {
    if (SpecialCarData* car = GetSpecialCarData(carId)) ++car->level;
}

const UnlockingManager::SpecialCarData* UnlockingManager::find(CarId carId) const {
    for (const SpecialCarData& car : specialCarsDataList)
        if (car.type == carId) return &car;
    return nullptr;
}

UnlockingManager::SpecialCarData* UnlockingManager::GetSpecialCarData(CarId carId) {
    // The cast is sound because this method is not const, so the records it reaches are not const
    // either.
    return const_cast<SpecialCarData*>(find(carId));
}

UnlockingManager::SpecialCarData* UnlockingManager::GetSpecialCarData(TrasformType type) {
    return GetSpecialCarData(FromTrasformTypeToCarId(type));
}

bool UnlockingManager::IsCarLocked(CarId carId) const {
    const SpecialCarData* car = find(carId);
    return car == nullptr || car->locked;
}

bool UnlockingManager::IsCarLocked(TrasformType type) const { return IsCarLocked(FromTrasformTypeToCarId(type)); }

int UnlockingManager::IsCarLocked(int unlockLevel) const {
    // When several vehicles share a level, the first in vehicleOrder answers for all of them.
    for (const SpecialCarData& car : specialCarsDataList)
        if (car.unlockAtLevel == unlockLevel) return car.locked ? 1 : 0;
    return -1;
}

TrasformType UnlockingManager::GetUnlockedVehicleByXP(int playerLevel) const {
    // With unlock levels 5 and 10 and a player at level 12, the first vehicle is returned until it
    // is unlocked, then the second.
    for (const SpecialCarData& car : specialCarsDataList)
        if (car.locked && car.unlockAtLevel <= playerLevel) return FromCarIdToTrasformType(car.type);
    return TrasformType::None;
}

TrasformType UnlockingManager::FromCarIdToTrasformType(CarId carId) {
    for (std::size_t i = 0; i < vehicleOrder.size(); ++i)
        if (vehicleOrder[i] == carId) return static_cast<TrasformType>(i);
    return TrasformType::None;
}

CarId UnlockingManager::FromTrasformTypeToCarId(TrasformType type) {
    const auto index = static_cast<int>(type);
    // None is -1 and fails the range check, so it maps to CarId::None, which matches no record.
    return index >= 0 && index < specialCarsNumber ? vehicleOrder[static_cast<std::size_t>(index)] : CarId::None;
}

bool UnlockingManager::ForceSpawnSpecialVehicleCounter() {
    // After a purchase with a limit of 3 the counter goes to 2, 1 and 0, giving true three times;
    // the next call reaches -1 and gives false.
    --forceSpecialVehicleCounter;
    EncryptedPlayerPrefs::SetInt(forceSpecialVehicleCounterId, forceSpecialVehicleCounter);
    return forceSpecialVehicleCounter >= 0;
}

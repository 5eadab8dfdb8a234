/*
 * Keeps one drawn prize in the encrypted prefs and turns it back into profile changes. Store
 * writes it, Load rebuilds it, Pay applies it in memory and Clear removes it; PayStored runs the
 * last three in order and ends with the profile save. The pending flag decides whether a prize
 * exists, and the other keys mean something only while it is 1.
 */
#include "game/progression/WheelSpinRecord.h"

#include <string>

#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "platform/engine/Log.h"

using Prefs = EncryptedPlayerPrefs;

namespace wheel_spin {

void Store(const PendingPrize& pending) {
    Prefs::SetInt(kPendingKey, 1);
    // The kind and the car are stored by name, which Load looks up again. The prize's level is not
    // stored.
    Prefs::SetString(kPendingItemKey, enumName(pending.prize.item));
    Prefs::SetInt(kPendingQuantityKey, pending.prize.quantity);
    Prefs::SetString(kPendingCarKey, carIdName(pending.car));
}

std::optional<PendingPrize> Load() {
    if (Prefs::GetInt(kPendingKey, 0) != 1) return std::nullopt;
    const std::string item = Prefs::GetString(kPendingItemKey);
    const std::optional<WheelItemType> kind = enumFromName<WheelItemType>(item);
    // A name that matches no kind gives the same empty result as no prize at all, so PayStored has
    // to read the flag itself to tell the two apart.
    if (!kind) {
        engine::logError("Wheel: the stored prize \"", item, "\" is no prize kind; nothing to pay");
        return std::nullopt;
    }
    PendingPrize pending;
    // The level is a filler, since Pay does not look at it.
    pending.prize = WheelItem(*kind, Prefs::GetInt(kPendingQuantityKey, 0), WheelItem::Level::cheap);
    pending.car = carIdFromName(Prefs::GetString(kPendingCarKey)).value_or(CarId::None);
    return pending;
}

void Clear() {
    for (const char* key : {kPendingKey, kPendingItemKey, kPendingQuantityKey, kPendingCarKey}) Prefs::DeleteKey(key);
}

void Pay(const PendingPrize& pending) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    const int quantity = pending.prize.quantity;
    switch (pending.prize.item) {
        case WheelItemType::Car:
            // A car prize ignores the quantity. It lifts the daily lock and makes the car buyable.
            if (PlayerPersistentData::PlayerData* car = profile.GetPlayerData(pending.car)) {
                car->lockedByDaily = false;
                car->canBeBought = true;
            }
            break;
        case WheelItemType::Coin: profile.SetCoins(profile.Coins() + static_cast<float>(quantity)); break;
        case WheelItemType::Diamond: profile.SetDiamonds(profile.Diamonds() + quantity); break;
        case WheelItemType::Fuel:
            if (fuel) fuel->AddFuelWithoutFlush(quantity);
            break;
        case WheelItemType::ExtraSpin: profile.SetExtraSpin(profile.ExtraSpin() + quantity); break;
        case WheelItemType::FuelFreeze:
            if (fuel) fuel->StartFuelFreezeWithoutFlush();
            break;
    }
}

bool PayStored() {
    const std::optional<PendingPrize> pending = Load();
    // A set flag without a readable prize still goes on to Clear, so a bad record is dropped and
    // not met again at the next start.
    const bool stored = Prefs::GetInt(kPendingKey, 0) == 1;
    if (!stored) return false;
    if (pending) {
        engine::logInfo("Wheel: paying the prize of a spin that did not finish: ", enumName(pending->prize.item), " x",
                        pending->prize.quantity);
        Pay(*pending);
    }
    Clear();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The car records have a save of their own, needed only when Pay may have changed one.
    if (pending && pending->prize.item == WheelItemType::Car) profile.SaveCars();
    profile.Save(true);
    return true;
}

}  // namespace wheel_spin

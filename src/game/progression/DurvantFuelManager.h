#pragma once

#include <string_view>

#include "core/DateTimeManager.h"
#include "core/Manager.h"
#include "data/DurvantSessionsManager.h"
#include "platform/engine/Ref.h"

// The player's fuel: a run costs one unit unless a fuel freeze is on. One unit refills per slot
// time while the tank is below its maximum, also while the game is closed; a fuel freeze lets
// runs start for nothing for a while. Both clocks are named timers of the sessions manager: "ff"
// for the next unit, "fs" for the freeze. The count is stored under "f" at every change, with
// the fuel timers, so that a killed process loses neither a spent nor a refilled unit.
class DurvantFuelManager : public Manager<DurvantFuelManager> {
public:
    using Base = Manager<DurvantFuelManager>;
    using Timer = DurvantSessionsManager::Timer;

    static void describe(auto& c) {
        c.message("OnFuelTimerExpired", &DurvantFuelManager::OnFuelTimerExpired);
        c.message("FuelManagerSessionEnd", &DurvantFuelManager::FuelManagerSessionEnd);
        c.message("FuelManagerSessionBegin", &DurvantFuelManager::FuelManagerSessionBegin);
    }

    static constexpr std::string_view kFuelKey = "f";
    static constexpr std::string_view kFreezeTimerId = "fs";
    static constexpr std::string_view kFillTimerId = "ff";
    static constexpr int kDefaultMaxFuel = 6;
    static constexpr TimeSpan kDefaultFillTime = std::chrono::minutes(7);
    static constexpr TimeSpan kDefaultFreezeTime = std::chrono::hours(24);

    static DurvantFuelManager* Instance() { return Get(); }

    // Not clamped to the maximum: packs and gifts may fill the tank above it.
    int Fuel() const { return fuel; }
    // Stores the count and flushes the store. At or above the maximum no unit is due ("ff" goes);
    // below it a running "ff" keeps its phase and a missing one starts a full slot.
    void SetFuel(int value);
    // As SetFuel, but the caller flushes the store (a level-up reward stored with the level).
    void AddFuelWithoutFlush(int units);

    // Seconds until the tank is full, -1 when it is.
    float RemainingFuelTimer() const;
    // Seconds left on "ff", 0 without it.
    float RemainingFuelTimerNextSlot() const;
    // Time left on "fs", -1 second without it.
    TimeSpan FuelFreezeTimer() const;
    bool IsFuelFreezeActive() const;
    // Starts (or restarts) a freeze; the partial refill slot is lost.
    void StartFuelFreeze();
    // As StartFuelFreeze, but the caller flushes the store.
    void StartFuelFreezeWithoutFlush();

    int MaxFuel() const { return maxFuel; }
    TimeSpan FillTime() const { return fuelFillTime; }
    TimeSpan FreezeTime() const { return fuelFreezeTime; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void OnFuelTimerExpired(Timer timer);
    void FuelManagerSessionEnd();
    void FuelManagerSessionBegin();
    void ReadConfiguration();
    void ChangeFuel(int value);
    void AddDueUnit(const Timer& timer);
    // Brings the fuel timers in line with their expiry dates and restarts a missing refill.
    void ReconcileTimers();
    void ReconcileTimer(std::string_view id, TimeSpan longest) const;
    void StoreAndFlush() const;
    DurvantSessionsManager* Sessions() const;
    UtcDateTime TrustedNow() const;

    int fuel = 0;
    int maxFuel = kDefaultMaxFuel;
    // More than every fuel pack and gift of years could add up to: a larger stored value is damage.
    static constexpr int kMostStoredFuel = 100000;
    TimeSpan fuelFillTime = kDefaultFillTime;
    TimeSpan fuelFreezeTime = kDefaultFreezeTime;
    engine::Ref<DurvantSessionsManager> subscribed;
};

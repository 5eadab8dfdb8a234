/*
 * Keeps the fuel count and the two timers that govern it: one that refills a unit per slot, and a
 * freeze that suspends refilling. The sessions manager owns the timers and calls back when one
 * expires or a session begins or ends, while the count is kept here and mirrored in the prefs.
 * Spending and gifts go through ChangeFuel, expired slots through AddDueUnit. Both keep one rule:
 * a refill slot runs while the tank is below its maximum and no freeze is on. Session begin
 * restores that rule after the game was closed.
 */
#include "game/progression/DurvantFuelManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "data/CurrencyLedger.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using Seconds = std::chrono::duration<double>;

float secondsOf(TimeSpan span) { return static_cast<float>(Seconds(span).count()); }

TimeSpan spanOf(double seconds) { return std::chrono::duration_cast<TimeSpan>(Seconds(seconds)); }

// A configured length that is not a positive, finite number of units is logged and replaced.
TimeSpan configuredSpan(float units, double secondsPerUnit, TimeSpan fallback, std::string_view what) {
    // Lengths of zero or less are refused because AddDueUnit divides by the slot length. A refill
    // setting of 8 with 60 seconds per unit gives 480 seconds.
    if (std::isfinite(units) && units > 0.f) return spanOf(static_cast<double>(units) * secondsPerUnit);
    engine::logError("Configuration: a ", what, " of ", units, " is not usable; using ",
                     static_cast<long long>(Seconds(fallback).count()), " s");
    return fallback;
}

}  // namespace

void DurvantFuelManager::awake() {
    Base::awake();
    engine::keepAcrossLoads(gameObject());
    // Must come before the stored count is read, since maxFuel is the default for a first start
    // and the replacement for a count that is too high.
    ReadConfiguration();
    fuel = Prefs::GetInt(kFuelKey, maxFuel);
    if (fuel < 0) {
        engine::logError("Stored fuel ", fuel, " is damaged; starting with an empty tank");
        fuel = 0;
    } else if (fuel > kMostStoredFuel) {
        engine::logError("Stored fuel ", fuel, " is damaged; starting with a full tank");
        fuel = maxFuel;
    }
    if (DurvantSessionsManager* sessions = Sessions()) {
        sessions->onSessionEnd.AddTarget(&gameObject(), "FuelManagerSessionEnd");
        sessions->onTimerExpired.AddTarget(&gameObject(), "OnFuelTimerExpired");
        sessions->onSessionBegin.AddTarget(&gameObject(), "FuelManagerSessionBegin");
        // Remembered so that onDestroy unsubscribes from this same manager without looking one up
        // again.
        subscribed = sessions;
    } else {
        engine::logError("DurvantFuelManager woke without a sessions manager: fuel does not refill");
    }
}

void DurvantFuelManager::start() {
    // A session may have begun before this object subscribed, in which case its begin event was
    // missed and the timers are brought up to date here.
    if (const DurvantSessionsManager* sessions = Sessions(); sessions && sessions->SessionHasBegun()) ReconcileTimers();
}

void DurvantFuelManager::onDestroy() {
    if (DurvantSessionsManager* sessions = subscribed.get()) {
        sessions->onSessionEnd.RemoveTarget(&gameObject());
        sessions->onTimerExpired.RemoveTarget(&gameObject());
        sessions->onSessionBegin.RemoveTarget(&gameObject());
    }
    Base::onDestroy();
}

void DurvantFuelManager::ReadConfiguration() {
    const DurvantDataLoader* loader = engine::Engine::exists() ? DurvantDataLoader::Instance() : nullptr;
    // Without a loader the tank size and both lengths keep the values they already have.
    if (!loader) return;
    maxFuel = loader->GetFuelVisibleInBar();
    if (maxFuel <= 0) {
        engine::logError("Configuration: a fuel tank of ", maxFuel, " units is not usable; using ", kDefaultMaxFuel);
        maxFuel = kDefaultMaxFuel;
    }
    fuelFillTime = configuredSpan(loader->GetFuelSingleRefillTime(), 60.0, kDefaultFillTime, "fuel refill slot");
    fuelFreezeTime = configuredSpan(loader->GetFuelFreezeTime(), 3600.0, kDefaultFreezeTime, "fuel freeze");
}

DurvantSessionsManager* DurvantFuelManager::Sessions() const {
    return engine::Engine::exists() ? DurvantSessionsManager::Instance() : nullptr;
}

// Starts from the device's time, which stays the answer when there is no date manager to ask.
UtcDateTime DurvantFuelManager::TrustedNow() const {
    UtcDateTime now = DeviceUtcNow();
    bool dateIsValid = false;
    if (const DateTimeManager* clock = engine::Engine::exists() ? DateTimeManager::Instance() : nullptr)
        clock->GetDate(now, dateIsValid);
    return now;
}

// ---- The count

void DurvantFuelManager::ChangeFuel(int value) {
    // The ledger gets the difference, so it must be told before the count changes: going from 3 to
    // 5 reports 2.
    CurrencyLedger::Tell(CurrencyLedger::Currency::Fuel, value - fuel);
    fuel = value;
    Prefs::SetInt(kFuelKey, fuel);
    DurvantSessionsManager* sessions = Sessions();
    if (!sessions) return;
    // Spending from a full tank starts a slot; spending again leaves the running slot alone, so
    // its progress is kept. An overfull tank, say 7 of 5, has no slot until it drops below 5.
    if (fuel >= maxFuel)
        sessions->RemoveTimer(kFillTimerId);
    else if (!sessions->HasTimer(kFillTimerId) && !sessions->HasTimer(kFreezeTimerId))
        sessions->SetTimer(kFillTimerId, fuelFillTime, true);
}

void DurvantFuelManager::SetFuel(int value) {
    ChangeFuel(value);
    StoreAndFlush();
}

// Stores the timers but leaves the prefs flush to the caller, so the fuel can be saved along with
// other changes.
void DurvantFuelManager::AddFuelWithoutFlush(int units) {
    ChangeFuel(fuel + units);
    if (const DurvantSessionsManager* sessions = Sessions()) sessions->StoreTimers();
}

void DurvantFuelManager::StoreAndFlush() const {
    if (const DurvantSessionsManager* sessions = Sessions()) sessions->StoreTimers();
    Prefs::Save();
}

void DurvantFuelManager::FuelManagerSessionEnd() { Prefs::SetInt(kFuelKey, fuel); }

// ---- Timers

float DurvantFuelManager::RemainingFuelTimer() const {
    if (fuel >= maxFuel) return -1.f;
    int missing = maxFuel - fuel;
    TimeSpan total{0};
    Timer next;
    if (const DurvantSessionsManager* sessions = Sessions(); sessions && sessions->TryGetTimer(kFillTimerId, next)) {
        total = next.remainingTime;
        --missing;
    }
    return secondsOf(total + missing * fuelFillTime);
}

float DurvantFuelManager::RemainingFuelTimerNextSlot() const {
    Timer next;
    const DurvantSessionsManager* sessions = Sessions();
    return sessions && sessions->TryGetTimer(kFillTimerId, next) ? secondsOf(next.remainingTime) : 0.f;
}

// Returns minus one second when no freeze is running, which tells that case apart from a freeze
// with zero time left.
TimeSpan DurvantFuelManager::FuelFreezeTimer() const {
    Timer freeze;
    const DurvantSessionsManager* sessions = Sessions();
    if (sessions && sessions->TryGetTimer(kFreezeTimerId, freeze)) return freeze.remainingTime;
    return -std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(1));
}

bool DurvantFuelManager::IsFuelFreezeActive() const {
    const DurvantSessionsManager* sessions = Sessions();
    return sessions && sessions->HasTimer(kFreezeTimerId);
}

void DurvantFuelManager::StartFuelFreeze() {
    StartFuelFreezeWithoutFlush();
    Prefs::Save();
}

void DurvantFuelManager::StartFuelFreezeWithoutFlush() {
    if (DurvantSessionsManager* sessions = Sessions()) {
        sessions->SetTimer(kFreezeTimerId, fuelFreezeTime, true);
        // The progress of the current slot is dropped; when the freeze expires, OnFuelTimerExpired
        // starts a whole new one.
        sessions->RemoveTimer(kFillTimerId);
        sessions->StoreTimers();
    }
    if (UIRoot* root = UIRoot::Instance()) root->ShowCurrenciesItem(true);
}

void DurvantFuelManager::OnFuelTimerExpired(Timer timer) {
    DurvantSessionsManager* sessions = Sessions();
    if (!sessions) return;
    if (timer.id == kFreezeTimerId) {
        // A full tank has no refill to start.
        if (fuel < maxFuel) sessions->SetTimer(kFillTimerId, fuelFillTime, true);
        StoreAndFlush();
        return;
    }
    if (timer.id != kFillTimerId) return;
    AddDueUnit(timer);
    // AddDueUnit changes the count without ChangeFuel, so the pref has to be written here before
    // the flush.
    Prefs::SetInt(kFuelKey, fuel);
    StoreAndFlush();
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

// One unit, and those that came due while the game was closed; the count never drops, and the
// next unit keeps the phase of the schedule.
void DurvantFuelManager::AddDueUnit(const Timer& timer) {
    if (fuel >= maxFuel) return;
    const int before = fuel;
    ++fuel;
    const double slot = Seconds(fuelFillTime).count();
    const double overdue = Seconds(TrustedNow() - timer.expireDate).count();
    const double r = overdue / slot;
    // A timer that is not overdue, as after the clock was set back, has r at or below zero: it
    // yields its single unit and the next slot runs in full.
    if (r > 0) fuel = std::max(fuel, std::min(fuel + static_cast<int>(std::floor(r)), maxFuel));
    CurrencyLedger::Tell(CurrencyLedger::Currency::Fuel, fuel - before);
    if (fuel >= maxFuel) return;
    const double frac = r > 0 ? r - std::floor(r) : 0.0;
    engine::logInfo("frac: ", frac, ", seconds for next fuel: ", (1 - frac) * slot);
    // Relies on the caller having checked that the sessions manager exists.
    Sessions()->SetTimer(kFillTimerId, spanOf((1 - frac) * slot), true);
}

void DurvantFuelManager::FuelManagerSessionBegin() { ReconcileTimers(); }

// Needs a sessions manager: start checks for one, and the session-begin message comes from it.
// Both timers are corrected first, so that the tests below see the current set.
void DurvantFuelManager::ReconcileTimers() {
    ReconcileTimer(kFillTimerId, fuelFillTime);
    ReconcileTimer(kFreezeTimerId, fuelFreezeTime);
    DurvantSessionsManager* sessions = Sessions();
    if (fuel < maxFuel && !sessions->HasTimer(kFillTimerId) && !sessions->HasTimer(kFreezeTimerId)) {
        engine::logWarning("Fuel ", fuel, " of ", maxFuel, " had no refill running; a slot starts now");
        sessions->SetTimer(kFillTimerId, fuelFillTime, true);
    }
    // A stored slot can outlive its need, for instance when the tank size read at this launch is
    // at or below the stored count.
    if (fuel >= maxFuel) sessions->RemoveTimer(kFillTimerId);
    StoreAndFlush();
}

// What is left runs to the stored expiry date, but never longer than the timer's whole length: a
// clock moved back while the game was closed delays a unit by one slot at most.
void DurvantFuelManager::ReconcileTimer(std::string_view id, TimeSpan longest) const {
    DurvantSessionsManager* sessions = Sessions();
    Timer timer;
    if (!sessions->TryGetTimer(id, timer)) return;
    // With a longest length of 600 seconds, an expiry 200 seconds ahead leaves 200, one a day
    // ahead leaves 600, and one already past leaves 0.
    const TimeSpan left = std::clamp(timer.expireDate - TrustedNow(), TimeSpan::zero(), longest);
    sessions->SetTimer(id, left, true);
}

#pragma once

#include <optional>

#include "data/EconomyRecords.h"
#include "data/identifiers/RunIdentifiers.h"

// The prize a wheel spin drew, stored (with the spin it spent) before the wheel turns and cleared
// when it is paid, so that a spin cut short by a killed process is paid once at the next start.
namespace wheel_spin {

struct PendingPrize {
    WheelItem prize;
    CarId car = CarId::None;  // the car a car prize unlocks
};

inline constexpr const char* kPendingKey = "wspin_pending";
inline constexpr const char* kPendingItemKey = "wspin_pending_item";
inline constexpr const char* kPendingQuantityKey = "wspin_pending_q";
inline constexpr const char* kPendingCarKey = "wspin_pending_car";

// Writes the prize into the prefs; the caller's profile save flushes it with the spent spin.
void Store(const PendingPrize& pending);
std::optional<PendingPrize> Load();
void Clear();

// Pays a prize into the profile and the fuel manager, in memory. A car prize without a car, or
// with one the profile does not know, pays nothing.
void Pay(const PendingPrize& pending);
// Pays and clears a stored prize, then saves the profile: one write for both. False when none was stored.
bool PayStored();

}  // namespace wheel_spin

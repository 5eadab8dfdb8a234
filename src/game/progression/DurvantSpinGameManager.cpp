/*
 * Turns one random draw into one prize from the table of the requested tier and credits it.
 * SpinGameReward chooses the entry, and Grant adds it to the player's profile or, for fuel, to the
 * fuel manager.
 */
#include "game/progression/DurvantSpinGameManager.h"

#include <array>

#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"

namespace {

enum class Kind { Spins, Coins, Diamonds, Fuel };

struct Prize {
    Kind kind;
    int quantity;
};

// Quantities are added to what the player holds. Fuel is dropped when no fuel manager exists,
// since the profile does not take it here.
void Grant(const Prize& prize) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    switch (prize.kind) {
        case Kind::Spins: profile.SetExtraSpin(profile.ExtraSpin() + prize.quantity); break;
        case Kind::Coins: profile.SetCoins(profile.Coins() + static_cast<float>(prize.quantity)); break;
        case Kind::Diamonds: profile.SetDiamonds(profile.Diamonds() + prize.quantity); break;
        case Kind::Fuel:
            if (DurvantFuelManager* fuel = DurvantFuelManager::Instance()) fuel->SetFuel(fuel->Fuel() + prize.quantity);
            break;
    }
}

}  // namespace

void DurvantSpinGameManager::SpinGameReward(SpinPrizes tier) {
    static constexpr std::array<Prize, 4> little{{{Kind::Spins, 1}, {Kind::Coins, 100}, {Kind::Diamonds, 1}, {Kind::Fuel, 1}}};
    static constexpr std::array<Prize, 4> medium{{{Kind::Spins, 2}, {Kind::Coins, 500}, {Kind::Diamonds, 2}, {Kind::Fuel, 3}}};
    static constexpr std::array<Prize, 2> precious{{{Kind::Diamonds, 25}, {Kind::Fuel, 10}}};
    const int draw = random->Range(0, 4);
    if (draw == 0) return;
    // Draw 0 has returned above, so draws 1 to 3 become indices 0 to 2.
    const auto index = static_cast<std::size_t>(draw - 1);
    switch (tier) {
        case SpinPrizes::Little: Grant(little[index]); break;
        case SpinPrizes::Medium: Grant(medium[index]); break;
        case SpinPrizes::Precious:
            // Precious has two entries, so draw 3, index 2, would read past the end without this
            // test.
            if (index < precious.size()) Grant(precious[index]);
            break;
    }
}

#pragma once

#include "core/InstallableLink.h"

// Where the game's grants and charges of coins, diamonds and fuel are told as they happen, with
// the signed amount (a charge is negative). A watcher installs one (a test playing the game); with
// none installed nothing is told. Reading the stored values is no grant and is not told.
class CurrencyLedger : public InstallableLink<CurrencyLedger> {
public:
    enum class Currency { Coins, Diamonds, Fuel };

    virtual void Entry(Currency currency, double amount) = 0;

    static void Tell(Currency currency, double amount) {
        if (amount == 0) return;
        if (CurrencyLedger* ledger = Installed()) ledger->Entry(currency, amount);
    }
};

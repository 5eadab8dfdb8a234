#pragma once

#include "core/Manager.h"

// The player's fuel: a run costs one unit unless a fuel freeze is on. Only what starting a run
// asks is here: the units stored under "f" (a full tank when nothing is stored) and whether the
// freeze timer "fs" of the sessions manager runs. Refills and freezes come with the fuel itself.
class DurvantFuelManager : public Manager<DurvantFuelManager> {
public:
    using Base = Manager<DurvantFuelManager>;

    static constexpr const char* kFuelKey = "f";
    static constexpr const char* kFreezeTimerId = "fs";

    static DurvantFuelManager* Instance() { return Get(); }

    int Fuel() const { return fuel; }
    bool IsFuelFreezeActive() const;

    void awake() override;

private:
    int fuel = 0;
    int maxFuel = 6;
};

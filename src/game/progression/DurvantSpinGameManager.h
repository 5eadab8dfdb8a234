#pragma once

#include <memory>

#include "core/Manager.h"
#include "core/MersenneRandomGenerator.h"

// Grants a random prize of a prize tier: extra wheel spins, coins, diamonds or fuel.
class DurvantSpinGameManager : public Manager<DurvantSpinGameManager> {
public:
    using Base = Manager<DurvantSpinGameManager>;

    enum class SpinPrizes : int { Little = 0, Medium = 1, Precious = 2 };

    static DurvantSpinGameManager* Instance() { return Get(); }

    // Draws 0 to 3 with equal chances: 1, 2 and 3 give the tier's prizes in list order and 0 (and
    // 3 for Precious) nothing, so the fuel of Little and Medium never comes. Any other tier gives nothing.
    void SpinGameReward(SpinPrizes tier);

    std::unique_ptr<QRT::Core::RandomGenerator> random = std::make_unique<QRT::Core::MersenneRandomGenerator>();
};

/*
 * Works out a mission's experience reward from the loaded tuning values. A passed mission pays by
 * player level and a failed one by meters, never both. Without a loader the tuning fields keep
 * their initial values.
 */
#include "game/progression/SingleRunMissionsReward.h"

#include <cmath>

#include "data/DurvantDataLoader.h"

namespace Missions {

SingleRunMissionsReward::SingleRunMissionsReward(SingleRunMissionsRewardType rewardType) : type(rewardType) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    base_value = static_cast<int>(loader->GetMissionsRewardData("base_value", kDefaultBaseValue));
    increase_per_level = static_cast<int>(loader->GetMissionsRewardData("increase_per_level", kDefaultIncreasePerLevel));
    meters_multiplier = loader->GetMissionsRewardData("meters_multiplier", kDefaultMetersMultiplier);
}

void SingleRunMissionsReward::ComputeReward(bool passed, int playerLevel) {
    expPerMission = passed ? GetRewardPassed(playerLevel) : 0;
    // Fractions are dropped: 25 meters at a multiplier of 0.5 pay 12.
    expPerMeters = passed ? 0 : static_cast<int>(std::trunc(meters_multiplier * static_cast<float>(metersReward)));
    quantity = expPerMission + expPerMeters;
}

}  // namespace Missions

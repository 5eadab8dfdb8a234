#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/DriverMission.h"

// The fixed catalogue of single-run missions, as data: the first-time set (4 definitions, handed
// out only until a first mission's reward is taken) and the regular set (42, the twelve combos
// last, in rising order). Each record loads its stored state when it is built.
namespace Missions {

using Translate = std::function<std::string(std::string_view key)>;
using MissionList = std::vector<std::unique_ptr<DriverMission>>;

inline constexpr int kFirstTimeMissionCount = 4;
inline constexpr int kRegularMissionCount = 42;
inline constexpr int kComboMissionCount = 12;

// passedCounter: the missions completed so far, for the price.
MissionList BuildFirstTimeMissions(const Translate& translate, int passedCounter);
MissionList BuildRegularMissions(const Translate& translate, int passedCounter);

}  // namespace Missions

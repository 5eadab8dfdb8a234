#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/ui/shared/DriverMission.h"
#include "core/InstallableLink.h"

// What the shared widgets read of progression and economy: the fuel manager (DurvantFuelManager),
// the missions (DurvantSingleRunMissions), the daily bonus flags (DurvantDailyBonusManager) and
// the in-run score chase (DurvantIngameHiScoreCheck). Achievements go through ProgressionLink.
// While none is installed the fuel reads as 0 without a freeze and there are no missions.
class ProgressionUILink : public InstallableLink<ProgressionUILink> {
public:
    // DurvantFuelManager
    virtual int Fuel() const = 0;
    virtual bool IsFuelFreezeActive() const = 0;
    virtual double FuelFreezeSecondsLeft() const = 0;       // FuelFreezeTimer
    virtual float RemainingFuelTimerNextSlot() const = 0;  // seconds until the next unit

    // DurvantSingleRunMissions
    virtual std::vector<DriverMission> ActiveMissions() const = 0;  // the filled slots, in slot order
    virtual std::optional<DriverMission> CurrentTierMission() const = 0;
    // The progress of the current mission when it is the one of that id (false otherwise), for
    // texts refreshed while a run goes on: the default reads the whole mission.
    virtual bool CurrentTierMissionProgress(std::string_view id, float& counter, bool& done) const {
        const std::optional<DriverMission> mission = CurrentTierMission();
        if (!mission || mission->id != id) return false;
        counter = mission->Counter;
        done = mission->Done;
        return true;
    }
    virtual void SetRewardTaken(const DriverMission& mission) = 0;
    virtual void EvaluateMissionPassed(const DriverMission& mission) = 0;

    // DurvantDailyBonusManager: NewsBadgdesActive, and clearing it with ForceActiveMissionsUpdate.
    virtual bool NewsBadgesActive() const = 0;
    virtual void ClearMissionNews() = 0;

    // DurvantIngameHiScoreCheck.OnSwapAnimationFinished: the chase goes on after a rank swap.
    virtual void OnSwapAnimationFinished() = 0;
};

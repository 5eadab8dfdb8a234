#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/LockCondition.h"
#include "game/progression/MissionKinds.h"
#include "game/progression/SingleRunMissionsReward.h"

namespace Missions {

// A goal override for a range of player levels: (start, step, cap) for levels within the bounds.
struct MissionLevelLock {
    MissionLevelLock(int minLevel, int maxLevel, int startGoal, int increaseGoal, int cap)
        : levelBounds{minLevel, maxLevel}, data{startGoal, increaseGoal, cap} {}
    std::optional<std::array<int, 3>> GetLockData(int level) const;

    std::array<int, 2> levelBounds;
    std::array<int, 3> data;
};

// One mission: what it counts, its goal, which steps up each time it is handed back, its lock
// condition and texts, and its state, stored in the enciphered settings under its id plus a
// suffix ("_d" done, "_rt" reward taken, "_a" slot, "_jp" just passed, "_c" counter, "_ci" goal
// step, "_gd" carries a diamond). The texts are translated once, when the record is built.
class DriverMission {
public:
    struct Texts {
        std::vector<std::string> prefix, postfix;  // the long text's parts before and after the goal
        std::string shortPrefix, shortPostfix;      // the in-run side panel's two lines
        std::string unit;                           // after the goal in the run: "m", "s" or nothing
    };

    // Loads the stored state and computes the price and reward (passedCounter: the missions
    // completed so far), which stores every key.
    DriverMission(std::string missionId, MissionCategory missionCategory, MissionUnit goalUnit, Texts texts,
                  MissionType missionType, bool countsInMatch, std::array<int, 3> goal,
                  std::optional<LockCondition> lock, std::vector<MissionLevelLock> levelLocks, int passedCounter);

    // Persisting properties: each setter writes its key at once (the counter only when the
    // mission is not counted within a match).
    bool Done() const { return done; }
    void SetDone(bool value);
    bool RewardTaken() const { return rewardTaken; }
    void SetRewardTaken(bool value);
    int Active() const { return active; }
    void SetActive(int slot);
    bool JustPassed() const { return justPassed; }
    void SetJustPassed(bool value);
    float Counter() const { return counter; }
    void SetCounter(float value);

    void load();
    void save() const;
    // Deletes the mission's keys.
    void reset() const;
    // Steps the goal up once when asked and while it is below the cap, then rebuilds the goal
    // and the long text.
    void updateMission(bool forceUpdateCounter);
    // Back to the pool with a harder goal; a combo mission stays done for good.
    void resetMission();
    void calculateMissionPriceAndXP(int passedCounter);

    void EvaluateNextGoal();
    bool MatchPlayerLevel() const;
    bool IsLocked(Environments location) const { return lockedBy && lockedBy->IsLocked(location); }
    bool MatchSpecificTier(Environments location) const { return !lockedBy || lockedBy->MatchTier(location); }
    bool MatchSpecificVehicle(CarId carId) const { return !lockedBy || lockedBy->MatchVehicle(carId); }
    bool MatchWrongLaneByEnv(int lane, Environments location) const {
        return lockedBy && LockCondition::MatchWrongLane(lane, location);
    }
    bool MatchReachComboSequence(std::span<const DriverMission* const> comboList) const {
        return !lockedBy || lockedBy->CheckForReachComboAvailable(comboList);
    }
    bool IsANonRepeatibleMission() const { return category == MissionCategory::ReachCombo; }
    bool IsPassed() const { return counter >= static_cast<float>(checkCounter); }
    int CurrentLevel() const { return currentIndex; }
    TrasformType SpecialVehicleNeeded() const {
        return lockedBy ? lockedBy->GetSpecialVehicleNeeded() : TrasformType::None;
    }
    const std::string& GoalUnitIngame() const { return texts_.unit; }
    std::string MissionPrefix() const;
    const std::string& MissionPostfix() const;
    // The reward for the mission's state (the reward page sets metersReward first).
    SingleRunMissionsReward& Reward();
    int MissionPrice(int passedCounter);
    bool DiamondRewardActive() const { return giveDiamond; }
    // The diamond chance of a slot being handed this mission: never twice in a row for a slot.
    void CheckForDiamondReward(bool& lastMissionOfSlotWasSpecial, int diamondPercent, int draw);

    std::string id;
    std::string description;
    MissionCategory category;
    MissionType type;
    bool inMatch;
    int checkCounter = 0;  // the goal
    int missionPrice = -1;
    int startGoalValue = -1;
    int incrementGoalValue = -1;
    int maxCap = -1;
    MissionUnit unit;
    SingleRunMissionsReward missionReward;
    SingleRunMissionsRewardType rewardType = SingleRunMissionsRewardType::Exp;
    std::optional<LockCondition> lockedBy;
    int minLevel = 1;
    int reachComboIndex = 0;
    std::vector<MissionLevelLock> playerLevelLock;

private:
    std::string Key(const char* suffix) const { return id + suffix; }
    const std::string& PrefixText() const;
    const std::string& PostfixText() const;

    Texts texts_;
    bool done = false;
    bool rewardTaken = false;
    int active = -1;
    bool justPassed = false;
    float counter = 0;
    int currentIndex = 0;
    bool giveDiamond = false;
};

}  // namespace Missions

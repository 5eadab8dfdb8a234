/*
 * Keeps one mission's goal, progress, price and stored state in step. The goal itself isn't
 * stored, only the number of steps taken; updateMission turns that number into the goal and the
 * long text, both on loading and when resetMission hands the mission back. The player's level and
 * the economy are read from their singletons at the time of use, so a goal can change when the
 * level has entered another range by the next rebuild.
 */
#include "game/progression/DriverMission.h"

#include <utility>

#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantEconomy.h"
#include "game/ui/root/UIRoot.h"

namespace Missions {

namespace {

constexpr int kUnboundedSteps = 1'000'000;  // goal steps a mission without a cap may take
constexpr float kMostProgress = 1e9f;

int PlayerLevel() { return PlayerPersistentData::Instance().Level(); }

// Both bounds belong to the range: with 5 and 10, levels 5 and 10 match and 11 doesn't.
bool ContainsLevel(const MissionLevelLock& lock, int level) {
    return level >= lock.levelBounds[0] && level <= lock.levelBounds[1];
}

}  // namespace

std::optional<std::array<int, 3>> MissionLevelLock::GetLockData(int level) const {
    if (!ContainsLevel(*this, level)) return std::nullopt;
    return data;
}

DriverMission::DriverMission(std::string missionId, MissionCategory missionCategory, MissionUnit goalUnit, Texts texts,
                             MissionType missionType, bool countsInMatch, std::array<int, 3> goal,
                             std::optional<LockCondition> lock, std::vector<MissionLevelLock> levelLocks,
                             int passedCounter)
    : id(std::move(missionId)),
      category(missionCategory),
      type(missionType),
      inMatch(countsInMatch),
      startGoalValue(goal[0]),
      incrementGoalValue(goal[1]),
      maxCap(goal[2]),
      unit(goalUnit),
      lockedBy(std::move(lock)),
      playerLevelLock(std::move(levelLocks)),
      texts_(std::move(texts)) {
    description = texts_.prefix.empty() ? std::string() : texts_.prefix.front();
    // Loading must come before the pricing, which ends in save(): the other way round, the fields'
    // defaults would overwrite the stored state.
    load();
    calculateMissionPriceAndXP(passedCounter);
}

void DriverMission::SetDone(bool value) {
    done = value;
    EncryptedPlayerPrefs::SetInt(Key("_d"), done ? 1 : 0);
}

void DriverMission::SetRewardTaken(bool value) {
    rewardTaken = value;
    EncryptedPlayerPrefs::SetInt(Key("_rt"), rewardTaken ? 1 : 0);
}

void DriverMission::SetActive(int slot) {
    active = slot;
    EncryptedPlayerPrefs::SetInt(Key("_a"), active);
}

void DriverMission::SetJustPassed(bool value) {
    justPassed = value;
    EncryptedPlayerPrefs::SetInt(Key("_jp"), justPassed ? 1 : 0);
}

// Progress counted within a match stays in memory here, which spares a write for each change, but
// any later save() stores it too.
void DriverMission::SetCounter(float value) {
    counter = value;
    if (!inMatch) EncryptedPlayerPrefs::SetFloat(Key("_c"), counter);
}

// A damaged entry (a slot or a goal step out of range) reads as its default, with a warning.
void DriverMission::load() {
    // The number of steps from the start to the cap, rounded up. Start 10, step 20 and cap 100
    // give (90 + 19) / 20 = 5, the same limit updateMission reaches: 90 is still below the cap, so
    // a fifth step leads to 110. A cap below the start gives a negative number, which is raised to
    // 0 where the limit is used.
    const int mostSteps = incrementGoalValue > 0 && maxCap >= 0
                              ? (maxCap - startGoalValue + incrementGoalValue - 1) / incrementGoalValue
                              : kUnboundedSteps;
    done = EncryptedPlayerPrefs::GetInt(Key("_d"), 0) == 1;
    rewardTaken = EncryptedPlayerPrefs::GetInt(Key("_rt"), 0) == 1;
    active = EncryptedPlayerPrefs::GetIntInRange(Key("_a"), -1, -1, 3);
    justPassed = EncryptedPlayerPrefs::GetInt(Key("_jp"), 0) == 1;
    counter = EncryptedPlayerPrefs::GetFloatInRange(Key("_c"), 0, 0, kMostProgress);
    currentIndex = EncryptedPlayerPrefs::GetIntInRange(Key("_ci"), 0, 0, std::max(mostSteps, 0));
    giveDiamond = EncryptedPlayerPrefs::GetInt(Key("_gd"), 0) == 1;
    // Rebuilds the goal and text for the loaded step; passing true would make the mission harder
    // at each start of the game.
    updateMission(false);
}

void DriverMission::save() const {
    EncryptedPlayerPrefs::SetInt(Key("_d"), done ? 1 : 0);
    EncryptedPlayerPrefs::SetInt(Key("_rt"), rewardTaken ? 1 : 0);
    EncryptedPlayerPrefs::SetInt(Key("_a"), active);
    EncryptedPlayerPrefs::SetInt(Key("_jp"), justPassed ? 1 : 0);
    EncryptedPlayerPrefs::SetFloat(Key("_c"), counter);
    EncryptedPlayerPrefs::SetInt(Key("_ci"), currentIndex);
    EncryptedPlayerPrefs::SetInt(Key("_gd"), giveDiamond ? 1 : 0);
}

// Only the store changes. The fields keep their values, so a later save() on this object writes
// them back.
void DriverMission::reset() const {
    for (const char* suffix : {"_d", "_a", "_jp", "_c", "_p", "_ci", "_hr", "_gd"}) EncryptedPlayerPrefs::DeleteKey(Key(suffix));
}

// The second text is preferred and the first serves when it is the only one. The static empty
// string gives the returned reference something that outlives the call.
const std::string& DriverMission::PrefixText() const {
    static const std::string none;
    if (texts_.prefix.empty()) return none;
    return texts_.prefix.size() > 1 ? texts_.prefix[1] : texts_.prefix[0];
}

// The first text is the singular and the second the plural, but only missions on police cars
// choose by the goal. The goal must therefore be computed before this is called, as updateMission
// does.
const std::string& DriverMission::PostfixText() const {
    static const std::string none;
    if (texts_.postfix.empty()) return none;
    if (type == MissionType::DestroyPolice && checkCounter == 1) return texts_.postfix[0];  // the singular
    return texts_.postfix.size() > 1 ? texts_.postfix[1] : texts_.postfix[0];
}

void DriverMission::updateMission(bool forceUpdateCounter) {
    // The test uses the goal from before this call, so it has to come before the goal is rebuilt.
    // The last step may carry the goal past the cap, and after that it stays put.
    if (forceUpdateCounter && checkCounter < maxCap) ++currentIndex;
    EvaluateNextGoal();
    // Start 100, step 50 and two steps taken give a goal of 200. The level's range is applied just
    // before, so its start and step are the ones used here.
    checkCounter = startGoalValue + currentIndex * incrementGoalValue;
    if (IsReachCombo(type)) {
        // The combo's number comes from the enum's numeric value, so a type with the value 42
        // would give 2. Renumbering those types would change the texts. The description shows this
        // number instead of the goal.
        reachComboIndex = type == MissionType::ReachCombo ? 1 : static_cast<int>(type) - 40;
        description = PrefixText() + " " + std::to_string(reachComboIndex) + " " + PostfixText();
        return;
    }
    std::string goal;
    UIRoot::FormatNumber(checkCounter, goal);
    description = PrefixText() + " " + goal + " " + PostfixText();
}

void DriverMission::resetMission() {
    updateMission(true);
    // Marks the price as unset, so the next MissionPrice works it out for the number of missions
    // passed by then.
    missionPrice = -1;
    if (category != MissionCategory::ReachCombo) done = false;
    active = -1;
    counter = 0;
    justPassed = false;
    rewardTaken = false;
    save();
}

// Without an economy the price is 0, which counts as a known price, unlike -1. The reward is built
// afresh, dropping whatever was set on the old one, and the closing save() writes all the
// mission's keys.
void DriverMission::calculateMissionPriceAndXP(int passedCounter) {
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    missionPrice = economy ? economy->GetMissionData(passedCounter).cost : 0;
    missionReward = SingleRunMissionsReward(rewardType);
    save();
}

// The loop doesn't stop at the first match, so where ranges overlap, the last one in the list
// wins. When none contains the level, the present start and step stay.
void DriverMission::EvaluateNextGoal() {
    const int level = PlayerLevel();
    for (const MissionLevelLock& lock : playerLevelLock)
        if (const auto data = lock.GetLockData(level)) {
            startGoalValue = (*data)[0];
            incrementGoalValue = (*data)[1];
        }
}

// A mission without ranges suits all levels; one with ranges needs the level to fall within at
// least one of them.
bool DriverMission::MatchPlayerLevel() const {
    if (playerLevelLock.empty()) return true;
    const int level = PlayerLevel();
    for (const MissionLevelLock& lock : playerLevelLock)
        if (ContainsLevel(lock, level)) return true;
    return false;
}

std::string DriverMission::MissionPrefix() const {
    if (IsReachCombo(type)) return texts_.shortPrefix + " " + std::to_string(reachComboIndex);
    return texts_.shortPrefix;
}

// Follows the same singular rule as the long text: a police mission with a goal of 1 borrows the
// long singular, and other cases use the short text.
const std::string& DriverMission::MissionPostfix() const {
    if (type == MissionType::DestroyPolice && checkCounter == 1 && !texts_.postfix.empty()) return texts_.postfix[0];
    return texts_.shortPostfix;
}

// Computed again on each call because it depends on the done state and the player's current level.
// The caller gets a reference to the mission's own record, which the next call updates.
SingleRunMissionsReward& DriverMission::Reward() {
    missionReward.ComputeReward(done, PlayerLevel());
    return missionReward;
}

// passedCounter matters only while the price is unset; after that the same price is returned until
// resetMission clears it.
int DriverMission::MissionPrice(int passedCounter) {
    if (missionPrice == -1) calculateMissionPriceAndXP(passedCounter);
    return missionPrice;
}

// For a draw of 0 or more, the remainder runs from 0 to 99: with 25 percent, a draw of 124 leaves
// 24 and wins, while 130 leaves 30 and loses. The flag belongs to the slot and is carried by the
// caller between missions. After a win the next mission can't win, which clears the flag, so the
// one after that has its chance again.
void DriverMission::CheckForDiamondReward(bool& lastMissionOfSlotWasSpecial, int diamondPercent, int draw) {
    giveDiamond = draw % 100 < diamondPercent && !lastMissionOfSlotWasSpecial;
    lastMissionOfSlotWasSpecial = giveDiamond;
    save();
}

}  // namespace Missions

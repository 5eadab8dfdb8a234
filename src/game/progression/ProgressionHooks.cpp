/*
 * Passes the game's progression events and queries on to whichever manager handles them. The
 * component installs its link on waking and removes it on destruction. Each call looks its manager
 * up anew and does nothing, or answers 0, when there is none, so the managers may come and go
 * independently. Loading the rank also grants level rewards that were never stored as given.
 */
#include "game/progression/ProgressionHooks.h"

#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "platform/engine/Log.h"

namespace {

// More missing level rewards than this at load is a damaged store, not a lost save.
constexpr int kMostLevelsToMakeUp = 100;

}  // namespace

// The handle keeps the link installed, and link_ is a member of this component, so the handle has
// to be reset before the component goes away.
void ProgressionHooks::awake() { handle_ = ProgressionLink::Install(link_); }

void ProgressionHooks::onDestroy() { handle_.Reset(); }

void ProgressionHooks::Link::OnSpecialVehicleBought(int unlockAtLevel) {
    if (DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance())
        bonuses->OnSpecialVehicleBought(unlockAtLevel);
}

void ProgressionHooks::Link::AddMissionSpecialVehicleConstrain(CarId carId) {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        missions->AddMissionSpecialVehicleConstrain(carId);
}

// The profile names the garage tier by its location index; the preference keeps the location.
void ProgressionHooks::Link::AddMissionTierConstrain(int tier) {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        missions->AddMissionTierConstrain(EnvironmentFromIdx(tier));
}

void ProgressionHooks::Link::OnDestroyCarsSpecialWrongLane(CarId carId, int lane) {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        missions->OnDestroyCarsSpecialWrongLane(carId, lane);
}

void ProgressionHooks::Link::OnDestroyCarsSpecialVehicle(CarId carId) {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        missions->OnDestroyCarsSpecialVehicle(carId);
}

// The mission type crosses the link as a plain number and gets its enum type back here, without a
// range check.
void ProgressionHooks::Link::OnDestroyCarsTurboWrongLane(std::int32_t missionType, int lane) {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        missions->OnDestroyCarsTurboWrongLane(static_cast<MissionType>(missionType), lane);
}

void ProgressionHooks::Link::AchievementEvent(AchievementType type, float value) {
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->AchievementEvent(type, value);
}

int ProgressionHooks::Link::GetSpecialVehicleUpgradePrice(CarId carId, int level) const {
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    return economy ? economy->GetSpecialVehicleUpgradePrice(carId, level) : 0;
}

int ProgressionHooks::Link::GetDiamondsForLevelUp(int level) const {
    const DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    return bonuses ? bonuses->GetDiamondsForLevelUp(level) : 0;
}

void ProgressionHooks::Link::OnPlayerLevelUp(int newLevel) {
    if (DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance())
        bonuses->GrantLevelUpReward(newLevel);
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) {
        const Achievement* veteran = achievements->GetAchievement(AchievementType::LEVEL_VETERAN);
        // The check on Done keeps later level-ups from reporting the achievement again once it is
        // complete.
        if (veteran && !veteran->Done() && static_cast<float>(newLevel) >= achievements->level_veteran_counter)
            achievements->AchievementEvent(AchievementType::LEVEL_VETERAN, 1.f);
    }
}

// The profile saves right after loading, which stores any reward made up here.
void ProgressionHooks::Link::LoadRank() {
    DurvantRankManager* rank = DurvantRankManager::Instance();
    if (!rank) return;
    // The rewarded level comes from this load, so it has to run before the comparison with the
    // profile's level below.
    rank->Load();
    const int level = PlayerPersistentData::Instance().Level();
    DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    if (!bonuses || rank->RewardedLevel() >= level) return;
    // A gap of exactly 100 is still paid; with rewarded level 3 and level 200 the gap is 197 and
    // nothing is.
    if (level - rank->RewardedLevel() > kMostLevelsToMakeUp) {
        engine::logError("Stored rewarded level ", rank->RewardedLevel(), " is far below level ", level,
                         "; no rewards are made up");
        // Moving the mark up to the current level closes the gap, so later level-ups count from
        // here.
        rank->SetRewardedLevel(level);
        return;
    }
    engine::logWarning("Levels ", rank->RewardedLevel() + 1, " to ", level, " were stored without their rewards");
    // With rewarded level 7 and level 10 this grants 8, 9 and 10, in rising order.
    for (int missing = rank->RewardedLevel() + 1; missing <= level; ++missing) bonuses->GrantLevelUpReward(missing);
}

void ProgressionHooks::Link::SaveRank() {
    if (const DurvantRankManager* rank = DurvantRankManager::Instance()) rank->Save();
}

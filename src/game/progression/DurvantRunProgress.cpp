/*
 * Credits a finished run to the player's profile. PlayerIsDead notes the distance in
 * pendingDistance, and OnGameover turns it into experience or a mission reward, adds the coins and
 * saves. Between the two, a resurrection withdraws the note, so the car stopping alone credits
 * nothing. The lastRun fields keep the result for display until the next credited run overwrites
 * them.
 */
#include "game/progression/DurvantRunProgress.h"

#include <algorithm>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Log.h"

// A new run's reward page is a new visit, even when the last one was left through the rankings
// page without coming back.
void DurvantRunProgress::OnStartGame() {
    pendingDistance = -1;
    UIRewardPage::alreadyEntered = false;
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->OnRunStarted();
}

void DurvantRunProgress::PlayerIsDead() {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    // Without the UI the distance is 0, not -1, so the run still counts as ended and its coins are
    // paid.
    pendingDistance = shared ? shared->InterfaceDistance() : 0;
}

int DurvantRunProgress::ExperienceFor(int distance) const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const float multiplier = loader ? loader->GetMissionsRewardData("meters_multiplier", kDefaultMetersMultiplier)
                                    : kDefaultMetersMultiplier;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const int runMultiplier = gameplay ? gameplay->ExperienceMultiplier() : 1;
    // The fraction is dropped before the run multiplier applies: 1234 m at 0.1 gives 123, and a
    // run multiplier of 2 makes it 246, not 247.
    return static_cast<int>(std::trunc(multiplier * static_cast<float>(distance))) * runMultiplier;
}

void DurvantRunProgress::OnGameover() {
    if (pendingDistance < 0) return;
    const int distance = pendingDistance;
    // Cleared before anything is credited, so a repeated game-over message returns at the check
    // above and pays nothing twice.
    pendingDistance = -1;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the limit is -1, which the test below reads as no maximum level.
    const int maxLevel = loader ? loader->GetMaxPlayerLevel() : -1;
    // A done mission pays its own reward in place of the distance's experience.
    DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    Missions::DriverMission* mission = missions ? missions->CurrentTierMission() : nullptr;
    // A done mission whose reward was already taken does not count here, so such a run earns
    // experience for its distance again.
    const bool missionPays = mission && mission->Done() && !mission->RewardTaken();
    const bool atMaxLevel = maxLevel > 0 && profile.Level() >= maxLevel;
    lastRunExperience = missionPays || atMaxLevel ? 0 : ExperienceFor(distance);
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    lastRunCoins = gameplay ? std::max(gameplay->CoinsCollected(), 0) : 0;
    // Read before the experience and the mission reward are credited, so a level gained through
    // either one shows in lastRunLevelledUp.
    const int levelBefore = profile.Level();
    engine::logInfo("The run's ", distance, " m add ", lastRunExperience, " experience and ", lastRunCoins, " coins");
    if (lastRunExperience > 0) profile.UpdateExperiencePoints(lastRunExperience, false);
    if (lastRunCoins > 0) profile.IncrementCurrency(CurrencyType::FirstCurrency, static_cast<float>(lastRunCoins));
    if (missionPays) missions->SetRewardTaken(*mission);
    lastRunLevelledUp = profile.Level() > levelBefore;
    profile.Save(true);
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->OnRunFinished();
}

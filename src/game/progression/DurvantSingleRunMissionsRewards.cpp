// The single-run missions after a run: the reward taken, the evaluation that refills the slot,
// and the paid skip.
#include <algorithm>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

DurvantSingleRunMissions::RewardCredit DurvantSingleRunMissions::SetRewardTaken(DriverMission& mission) {
    const bool pays = mission.Done() && !mission.RewardTaken();
    mission.SetRewardTaken(true);
    if (IsFirstTimeMission(mission) && mission.Done()) EncryptedPlayerPrefs::SetInt(firstTimeGameStartID, 0);
    RewardCredit credit;
    if (!pays) return credit;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const SingleRunMissionsReward& reward = mission.Reward();
    if (reward.type == SingleRunMissionsRewardType::Exp) {
        credit.experience = reward.ExpForMission();
        profile.UpdateExperiencePoints(credit.experience, false);
    } else if (reward.type == SingleRunMissionsRewardType::Coins) {
        credit.coins = reward.quantity;
        profile.IncrementCurrency(CurrencyType::FirstCurrency, static_cast<float>(credit.coins));
    }
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (mission.DiamondRewardActive() && loader && loader->GetMissionsRewardData("diamonds", -1) > 0) {
        credit.diamonds = 1;
        profile.IncrementCurrency(CurrencyType::SecondCurrency, 1);
    }
    profile.Save(true);
    engine::logInfo("Mission ", mission.id, " paid ", credit.experience, " experience, ", credit.coins, " coins and ",
                    credit.diamonds, " diamonds");
    return credit;
}

// Once per pass: the mission panel and the reward page's exit both evaluate a done mission, and a
// combo mission stays done after it left its slot, so only a mission still marked just passed is
// counted; any later call for the same pass is logged and changes nothing.
void DurvantSingleRunMissions::EvaluateMissionPassed(DriverMission& mission) {
    if (!mission.JustPassed()) {
        engine::logInfo("Mission ", mission.id, " was already evaluated for its pass");
        return;
    }
    const int slot = SlotOf(mission);
    if (const auto listed = std::ranges::find(missionPassedInGame, slot); listed != missionPassedInGame.end())
        missionPassedInGame.erase(listed);
    UpdateActiveMissions(false);
    mission.SetJustPassed(false);
    mission.save();
    ++missionPassedCounter;
    EncryptedPlayerPrefs::SetInt(missionPassedCounterID, missionPassedCounter);
    if (DurvantInterstitialsManager* interstitials = DurvantInterstitialsManager::Instance())
        interstitials->TriggerInterstitial(DurvantInterstitialsManager::TriggerPoint::MissionCompleted);
}

// Charged once: a mission already done or passed is not skipped again.
bool DurvantSingleRunMissions::BuyCurrentTierMission() {
    DriverMission* mission = CurrentTierMission();
    if (!mission) return false;
    if (mission->Done() || mission->JustPassed()) {
        engine::logWarning("Mission ", mission->id, " is already passed; it is not skipped again");
        return false;
    }
    mission->SetDone(true);
    NotifyMissionDone(*mission);
    if (const UIManager* ui = UIManager::Instance(); ui && ui->ActivePage())
        engine::send(ui->ActivePage()->gameObject(), "GiveMissionSkippedReward");
    ReportMissionAchievements();
    return true;
}

int DurvantSingleRunMissions::SkipMissionPrice() const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const int multiplier = loader ? loader->GetSkipPopupData("diamonds_to_skip_multiplier", 1) : 1;
    return PlayerPersistentData::Instance().Level() * multiplier;
}

bool DurvantSingleRunMissions::PayMissionSkip(int price) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::SecondCurrency, static_cast<float>(price))) return false;
    if (!BuyCurrentTierMission()) return false;
    profile.BuyItem(CurrencyType::SecondCurrency, static_cast<float>(price), false, "", "", ItemBought::Other, "");
    // The skipped mission's reward is paid with the charge, in the same flush.
    if (DriverMission* mission = CurrentTierMission()) SetRewardTaken(*mission);
    profile.Save(true);
    return true;
}

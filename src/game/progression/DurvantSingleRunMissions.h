#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/RandomGenerator.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/progression/DriverMission.h"
#include "game/progression/MissionCatalogue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Achievement;
class DurvantDataLoader;
class NeverendingPlayer;
class PlayerDraft;
class PlayerKinematics;
class UIMissionsPanel;

// The single-run missions: one mission per location in four slots (slot = location index:
// Europe 0, Asia 1, NY 2, USA 3), refilled at random once a slot's mission is completed and
// rewarded. During a run only the current location's mission counts. Lies on the run
// controller's object ("GameplayManagers") under the level root, so the run's broadcasts reach it.
//
// The reward page and its popups call, in this order, for the current mission
// (CurrentTierMission):
//   mission->missionReward.metersReward = the run's distance; mission->Reward()  the experience,
//   SetRewardTaken(*mission)        when its reward animation starts and the mission is done,
//   EvaluateMissionPassed(*mission) after the reward: the slot gets a new mission. Only a
//                                   mission passed (or skipped) and not yet evaluated counts, so
//                                   a second call for the same pass changes nothing.
// The skip popup buys the skip with PayMissionSkip(SkipMissionPrice()): it charges the diamonds
// only when the player can afford them and the mission was skipped (BuyCurrentTierMission), so a
// second press, or a mission already passed, charges nothing.
class DurvantSingleRunMissions : public engine::Component {
public:
    using DriverMission = Missions::DriverMission;
    using MissionType = ::MissionType;
    using MissionCategory = Missions::MissionCategory;
    using MissionUnit = Missions::MissionUnit;
    using SingleRunMissionsRewardType = Missions::SingleRunMissionsRewardType;
    using SingleRunMissionsReward = Missions::SingleRunMissionsReward;

    static constexpr int numActiveMissions = 4;
    static constexpr int simultaneouslyReachComboNum = 2;
    static constexpr float kMostMetersInAFrame = 50;  // a longer jump of the distance counts nothing
    static constexpr float kDefaultDiamondPercent = 100;

    static constexpr const char* activeMissionSaveID = "actm_id";
    static constexpr const char* firstTimeGameStartID = "ftgs_id";
    static constexpr const char* forceSpecificTierCounterID = "fstc_id";
    static constexpr const char* forceSpecificSpecialVehicleCounterID = "fssvc_id";
    static constexpr const char* missionPassedCounterID = "miss_pc";
    static constexpr const char* maxReachComboIndexID = "maxrc_idx";

    static void describe(auto& c) {
        c.message("OnGenericMissionEvent", &DurvantSingleRunMissions::OnGenericMissionEvent);
        c.message("OnDraft", &DurvantSingleRunMissions::OnDraft);
        c.message("OnLaneChanged", &DurvantSingleRunMissions::OnLaneChanged);
        c.message("OnReachCombo", &DurvantSingleRunMissions::OnReachCombo);
        c.message("OnDestroyspecificCar", &DurvantSingleRunMissions::OnDestroyspecificCar);
        c.message("HitBarrier", &DurvantSingleRunMissions::HitBarrier);
        c.message("PlayerIsDead", &DurvantSingleRunMissions::PlayerIsDead);
        c.message("PlayerIsResurrected", &DurvantSingleRunMissions::PlayerIsResurrected);
        c.message("OnInitGameplayTime", &DurvantSingleRunMissions::OnInitGameplayTime);
        c.message("OnEndSession", &DurvantSingleRunMissions::OnEndSession);
        c.message("OnChangePlayerCar", &DurvantSingleRunMissions::OnChangePlayerCar);
    }

    static DurvantSingleRunMissions* Instance() { return instance; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ---- Slots and selection
    void Init(bool flag = false);
    void UpdateActiveMissions(bool firstTime);
    // The current location's mission, or none before Init or for a location without one.
    DriverMission* CurrentTierMission() const;
    const std::array<DriverMission*, numActiveMissions>& ActiveMissions() const { return activeMissions; }
    int ActiveMissionsRemaining() const;
    const std::vector<DriverMission*>& ReachComboList() const { return reachComboList; }
    const std::vector<int>& MissionPassedIngame() const { return missionPassedInGame; }
    void SetMissionPassedIngame(std::vector<int> slots) { missionPassedInGame = std::move(slots); }
    int MissionPassedCounter() const { return missionPassedCounter; }
    bool CheckForMissionClassDuplicates(const DriverMission& mission) const;
    // Pending preferences for the next refilled slot; each is stored at once.
    void AddMissionTierConstrain(Environments location);
    void AddMissionSpecialVehicleConstrain(CarId carId);
    void SaveTiersFlags() const;
    void SaveSpecialVehiclesFlags() const;
    void LoadTiersFlags();
    void LoadSpecialVehiclesFlags();
    const std::vector<Environments>& PendingTierPreferences() const { return forceSpecificTierFlags; }
    const std::vector<CarId>& PendingSpecialVehiclePreferences() const { return forceSpecificSpecialVehicleFlags; }
    bool MissonLockedByTier(int slot) const;
    void TryIncrementReachComboMissionWindow(const DriverMission& mission);
    // Every definition, first-time ones first (for tools and tests).
    std::vector<DriverMission*> AllMissions() const;
    DriverMission* FindMission(std::string_view id) const;
    void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);
    // A tool for tests and cheats: the mission takes the slot (leaving any other) and becomes the
    // run's mission from the next counted frame.
    void ForceMissionIntoSlot(DriverMission& mission, int slot);

    // ---- Progress in a run
    void DoMissionEvent(MissionType type, float increment);
    void NotifyMissionDone(DriverMission& mission);
    void ResetActiveGameMissions();
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    // Traffic cars destroyed on a wrong-way lane, or with a special vehicle.
    void OnDestroyCarsTurboWrongLane(MissionType type, int lane);
    void OnDestroyCarsSpecialVehicle(CarId carId);
    void OnDestroyCarsSpecialWrongLane(CarId carId, int lane);
#ifndef NDEBUG
    // Debug builds: the current mission passed at once.
    void CheatPassMission();
#endif

    // ---- Rewards and skipping
    // What a done mission's reward added to the profile.
    struct RewardCredit {
        int experience = 0, coins = 0, diamonds = 0;
    };
    // Marks the reward taken; a done mission's reward is paid then, once, and stored with the mark
    // in one flush of the profile (a special mission adds one diamond).
    RewardCredit SetRewardTaken(DriverMission& mission);
    void EvaluateMissionPassed(DriverMission& mission);
    // Marks the current mission passed as bought; false when there is none or it is passed already.
    bool BuyCurrentTierMission();
    // The player level times the configuration's skip multiplier, in diamonds.
    int SkipMissionPrice() const;
    // The skip paid in diamonds (and the profile saved) when affordable and the skip was made.
    bool PayMissionSkip(int price);
    bool CanActivatePassedMissions() const { return canActivatePassedMissions; }
    void SetCanActivatePassedMissions(bool value) { canActivatePassedMissions = value; }

private:
    // Run messages.
    void OnGenericMissionEvent(MissionType type) { DoMissionEvent(type, 1); }
    void OnDraft() { DoMissionEvent(MissionType::CarSlipstream, 1); }
    void OnLaneChanged(int lanes) { DoMissionEvent(MissionType::ChangeLane, static_cast<float>(lanes)); }
    void OnReachCombo(int combo);
    void OnDestroyspecificCar(int opponentId);
    void HitBarrier();
    void PlayerIsDead() { isActive = false; }
    void PlayerIsResurrected() { isActive = true; }
    void OnInitGameplayTime();
    void OnEndSession();
    void OnChangePlayerCar();

    // Selection.
    std::vector<DriverMission*> Candidates(int slot, const DriverMission* old, bool firstTime) const;
    DriverMission* TakePreferred(const std::vector<DriverMission*>& candidates);
    void LogSlots(const char* when) const;
    int DiamondPercent() const;
    bool IsFirstTimeMission(const DriverMission& mission) const;
    int SlotOf(const DriverMission& mission) const;

    // Progress.
    void PassTest(DriverMission& mission);
    void ReportMissionAchievements();
    float DistanceStep();
    void DistanceAchievements(int distance);
    bool CountsInFrame(const DriverMission& mission, float distanceStep, float dt) const;
    int ShownDistance() const;
    UIMissionsPanel* MissionsPanel();
    bool TutorialActive() const;

    static inline DurvantSingleRunMissions* instance = nullptr;

    Missions::MissionList missionsStore;           // owns the regular definitions
    Missions::MissionList firstTimeMissionsStore;  // owns the first-time definitions
    std::vector<DriverMission*> missions;          // the regular definitions, shuffled
    std::vector<DriverMission*> firstTimeMissions;
    std::vector<DriverMission*> reachComboList;
    std::array<DriverMission*, numActiveMissions> activeMissions{};
    std::vector<MissionCategory> activeMissionsType;
    std::array<bool, numActiveMissions> lastMissionWasSpecial{};
    std::vector<Environments> forceSpecificTierFlags;
    std::vector<CarId> forceSpecificSpecialVehicleFlags;
    std::vector<int> missionPassedInGame;
    int missionPassedCounter = 0;
    int maxReachComboIndex = simultaneouslyReachComboNum + 1;
    bool initialized = false;
    bool canActivatePassedMissions = true;
    std::unique_ptr<QRT::Core::RandomGenerator> random;

    // The run.
    bool isActive = false;
    float previousMeters = 0;
    bool chooseRunTimeMission = true;
    DriverMission* missionUpdatedRunTime = nullptr;
    Achievement* achMetersMed = nullptr;
    Achievement* achMetersHard = nullptr;
    float achMetersMediumStartCounter = -1;
    float achMetersHardStartCounter = -1;
    int distanceReportedThisRun = 0;  // the shown metres the distance achievements already got
    engine::Ref<NeverendingPlayer> playerRef;
    engine::Ref<PlayerKinematics> playerKinematics;
    engine::Ref<PlayerDraft> playerDraftRef;
    engine::Ref<UIMissionsPanel> missionsPanel;
};

// The single-run missions during a run: events and per-frame distances, seconds and lanes count
// towards the current location's mission only.
#include <cmath>

#include "core/DurvantUtils.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/progression/Achievement.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/UISharedData.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/UIMissionsPanel.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

namespace {

// The models of the four specific-car missions' cars.
constexpr int kTrafficEu2 = 7;
constexpr int kTrafficNy2 = 14;
constexpr int kTrafficAsia6 = 5;
constexpr int kTrafficUs1 = 19;

// Environments::None stands for a scene without an environment component; the wrong-lane tests
// below then compare the lane against no location.
Environments CurrentLocation() {
    const DurvantEnvironment* environment = engine::find<DurvantEnvironment>();
    return environment ? environment->currentEnvironment : Environments::None;
}

// Cars outside the five listed give MissionType::None, so DoMissionEvent drops their event for a
// mission of any other type.
MissionType DestroyedWith(CarId carId) {
    switch (carId) {
        case CarId::Bigfoot: return MissionType::DestroyCarsWithBigfoot;
        case CarId::Tank: return MissionType::DestroyCarsWithTank;
        case CarId::Firetruck: return MissionType::DestroyCarsWithFiretruck;
        case CarId::Ufo: return MissionType::DestroyCarsWithUfo;
        case CarId::Plane: return MissionType::DestroyCarsWithPlane;
        default: return MissionType::None;
    }
}

// Parallel to DestroyedWith: a special car added to one switch needs its case in the other, or its
// wrong-lane kills fall to None.
MissionType DestroyedInWrongLaneWith(CarId carId) {
    switch (carId) {
        case CarId::Bigfoot: return MissionType::DestroyCarsInWrongLaneWithBigfoot;
        case CarId::Tank: return MissionType::DestroyCarsInWrongLaneWithTank;
        case CarId::Firetruck: return MissionType::DestroyCarsInWrongLaneWithFiretruck;
        case CarId::Ufo: return MissionType::DestroyCarsInWrongLaneWithUfo;
        case CarId::Plane: return MissionType::DestroyCarsInWrongLaneWithPlane;
        default: return MissionType::None;
    }
}

}  // namespace

// Without a tutorial manager the answer is false, so mission progress is not held back.
bool DurvantSingleRunMissions::TutorialActive() const {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

// Zero when the UI is missing, which OnEndSession takes as nothing driven and so reports nothing.
int DurvantSingleRunMissions::ShownDistance() const {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    return shared ? shared->InterfaceDistance() : 0;
}

// The panel is looked up on first use and kept in missionsPanel. While the lookup fails it is
// tried again on each call, and callers must handle null.
UIMissionsPanel* DurvantSingleRunMissions::MissionsPanel() {
    if (!missionsPanel)
        if (const UIManager* ui = UIManager::Instance())
            if (engine::Transform* panel = ui->transform().find("UI/MissionsPanel"))
                missionsPanel = panel->gameObject().getComponent<UIMissionsPanel>();
    return missionsPanel.get();
}

// Callers may send any event without knowing the current mission: the type comparison here drops
// those that do not match. Events during the tutorial or outside an active run are lost, not
// queued.
void DurvantSingleRunMissions::DoMissionEvent(MissionType type, float increment) {
    if (!isActive || TutorialActive()) return;
    DriverMission* mission = CurrentTierMission();
    if (!mission || mission->type != type) return;
    mission->SetCounter(mission->Counter() + increment);
    PassTest(*mission);
}

// Runs after each counter change, so the guard matters: once the mission is done or just passed,
// further progress must not show the panel or report the achievements again. Done is set before
// NotifyMissionDone because that method saves the mission.
void DurvantSingleRunMissions::PassTest(DriverMission& mission) {
    if (!mission.IsPassed() || mission.JustPassed() || mission.Done()) return;
    mission.SetDone(true);
    if (UIMissionsPanel* panel = MissionsPanel()) panel->ShowMissionsPanel(mission.type);
    NotifyMissionDone(mission);
    ReportMissionAchievements();
}

// Both tiers get one event per mission, whichever of them is in progress. BuyCurrentTierMission
// calls this too, so a skipped mission counts like one that was played.
void DurvantSingleRunMissions::ReportMissionAchievements() {
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) {
        achievements->AchievementEvent(AchievementType::MISSION_MEDIUM, 1);
        achievements->AchievementEvent(AchievementType::MISSION_HARD, 1);
    }
}

// Marks the pass that EvaluateMissionPassed later consumes. A negative slot means the mission is
// not among the active ones, and a slot already listed is not added twice. Evaluation removes the
// slot from the list, so its next mission can be recorded in turn.
void DurvantSingleRunMissions::NotifyMissionDone(DriverMission& mission) {
    const int slot = SlotOf(mission);
    if (slot < 0 || std::ranges::find(missionPassedInGame, slot) != missionPassedInGame.end()) return;
    mission.SetJustPassed(true);
    missionPassedInGame.push_back(slot);
    mission.save();
}

void DurvantSingleRunMissions::ResetActiveGameMissions() {
    if (DriverMission* mission = CurrentTierMission()) mission->SetCounter(0);
}

// Combo mission types are found by arithmetic: a combo of 2 gives enum value 42 and a combo of 15
// gives 55. Renumbering MissionType breaks this mapping without a compile error, and the range
// test keeps other combos from landing on unrelated types.
void DurvantSingleRunMissions::OnReachCombo(int combo) {
    if (combo < 2 || combo > 15) return;
    DoMissionEvent(static_cast<MissionType>(combo + 40), 1);
}

void DurvantSingleRunMissions::OnDestroyspecificCar(int opponentId) {
    switch (opponentId) {
        case OpponentKinematics::kPoliceVehicleId: DoMissionEvent(MissionType::DestroyPolice, 1); break;
        case kTrafficEu2: DoMissionEvent(MissionType::DestroyCar1, 1); break;
        case kTrafficNy2: DoMissionEvent(MissionType::DestroyCar2, 1); break;
        case kTrafficAsia6: DoMissionEvent(MissionType::DestroyCar3, 1); break;
        case kTrafficUs1: DoMissionEvent(MissionType::DestroyCar4, 1); break;
        default: break;
    }
}

// AvoidBarriers gathers metres in update, so zeroing the counter here makes it measure the
// distance since the last hit. With a goal of 500, a hit at 400 means driving the full 500 again.
void DurvantSingleRunMissions::HitBarrier() {
    DriverMission* mission = CurrentTierMission();
    if (mission && mission->type == MissionType::AvoidBarriers) mission->SetCounter(0);
}

// The lane is judged against the current mission and location first; DoMissionEvent still checks
// that the mission has the given type.
void DurvantSingleRunMissions::OnDestroyCarsTurboWrongLane(MissionType type, int lane) {
    const DriverMission* mission = CurrentTierMission();
    if (mission && mission->MatchWrongLaneByEnv(lane, CurrentLocation())) DoMissionEvent(type, 1);
}

void DurvantSingleRunMissions::OnDestroyCarsSpecialVehicle(CarId carId) { DoMissionEvent(DestroyedWith(carId), 1); }

void DurvantSingleRunMissions::OnDestroyCarsSpecialWrongLane(CarId carId, int lane) {
    const DriverMission* mission = CurrentTierMission();
    if (mission && mission->MatchWrongLaneByEnv(lane, CurrentLocation())) DoMissionEvent(DestroyedInWrongLaneWith(carId), 1);
}

// Called for a new run and for a resume from save-me. Only a new run clears the mission counter,
// the reported distance and the choice of the run's mission; a resume keeps all three, so progress
// made before it still counts.
void DurvantSingleRunMissions::OnInitGameplayTime() {
    isActive = true;
    previousMeters = 0;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay || !gameplay->restartFromSaveMe) {
        chooseRunTimeMission = true;
        if (DriverMission* mission = CurrentTierMission()) mission->SetCounter(0);
        distanceReportedThisRun = 0;
    }
    DurvantAchievements* achievements = DurvantAchievements::Instance();
    achMetersMed = achievements ? achievements->GetAchievement(AchievementType::METERS_MEDIUM) : nullptr;
    achMetersHard = achievements ? achievements->GetAchievement(AchievementType::METERS_HARD) : nullptr;
    // -1 switches off the in-run report for an achievement that is missing or already done;
    // DistanceAchievements tests for a negative value.
    achMetersMediumStartCounter = !achMetersMed || achMetersMed->Done() ? -1 : achMetersMed->Counter();
    achMetersHardStartCounter = !achMetersHard || achMetersHard->Done() ? -1 : achMetersHard->Counter();
}

// The run's distance reaches the distance achievements once: a run that ends at a time-out,
// resumes from save-me and ends again (or is left from the pause popup) adds only what it drove
// since the last end.
void DurvantSingleRunMissions::OnEndSession() {
    const int distance = ShownDistance();
    // For example, a run that ends at 1200 reports 1200; resumed and ended at 1500, it reports
    // 300. A second call at the same distance finds 0 and returns.
    const int driven = distance - distanceReportedThisRun;
    if (driven <= 0) return;
    distanceReportedThisRun = distance;
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) {
        achievements->AchievementEvent(AchievementType::METERS_MEDIUM, static_cast<float>(driven));
        achievements->AchievementEvent(AchievementType::METERS_HARD, static_cast<float>(driven));
    }
}

// Refreshes the three cached references together, so they belong to the same player object.
// Without a tagged player all become null, and update tries again on its next frame past the pause
// and tutorial test.
void DurvantSingleRunMissions::OnChangePlayerCar() {
    engine::GameObject* player = engine::findWithTag("Player");
    playerRef = player ? player->getComponent<NeverendingPlayer>() : nullptr;
    playerKinematics = player ? player->getComponent<PlayerKinematics>() : nullptr;
    playerDraftRef = playerKinematics ? playerKinematics->getComponent<PlayerDraft>() : nullptr;
}

// Turns the session's running total into the metres of this frame. NaN and non-positive totals
// return before previousMeters is changed, so the next valid frame measures from the last valid
// total.
float DurvantSingleRunMissions::DistanceStep() {
    const NeverendingPlayer* player = playerRef.get();
    const float meters = player ? player->SessionMeters() * DurvantUtils::ToDurvantMeters : 0;
    if (std::isnan(meters)) {
        engine::logWarning("***float.IsNaN(sessionMeters): ", meters);
        return 0;
    }
    if (meters <= 0) return 0;
    // A total that falls gives 0 and becomes the new base: after 100, a reading of 95 gives 0 and
    // then 97 gives 2.
    const float step = std::max(0.0f, meters - previousMeters);
    previousMeters = meters;
    // The base has already moved, so an oversized jump is dropped for good and not spread over
    // later frames. This also covers a resume, where previousMeters restarts at 0 and a total
    // carried on from before would otherwise count twice.
    return step > kMostMetersInAFrame ? 0 : step;
}

// A completing distance achievement is reported at once, once per run.
void DurvantSingleRunMissions::DistanceAchievements(int distance) {
    if (!achMetersMed || !achMetersHard) return;
    DurvantAchievements* achievements = DurvantAchievements::Instance();
    if (!achievements) return;
    // The stored counter at the start plus the run's distance is compared with the goal: from 9000
    // with a goal of 10000, the report comes at distance 1000. Setting startCounter to -1 then
    // disarms it until OnInitGameplayTime fills it again.
    const auto report = [&](float& startCounter, const Achievement& achievement, AchievementType type) {
        if (startCounter < 0 || startCounter + static_cast<float>(distance) < achievement.levelToReach) return;
        startCounter = -1;
        achievements->AchievementEvent(type, static_cast<float>(distance));
    };
    report(achMetersMediumStartCounter, *achMetersMed, AchievementType::METERS_MEDIUM);
    report(achMetersHardStartCounter, *achMetersHard, AchievementType::METERS_HARD);
}

// Decides only whether this frame counts; update chooses the amount. Lanes run from 0 to 4 with 2
// in the middle, and -1 for a missing car fits no lane mission. Types driven by events fall to the
// default, so they gain nothing from distance.
bool DurvantSingleRunMissions::CountsInFrame(const DriverMission& mission, float distanceStep, float dt) const {
    (void)dt;
    const PlayerKinematics* car = playerKinematics.get();
    const int lane = car ? car->CurrentLane() : -1;
    switch (mission.type) {
        case MissionType::DriveForMetersMedium:
        case MissionType::AvoidBarriers: return distanceStep > 0;
        case MissionType::CentralLaneMeters: return lane == 2;
        case MissionType::LeftLaneMeters: return lane == 0 || lane == 1;
        case MissionType::RightLaneMeters: return lane == 3 || lane == 4;
        case MissionType::CentralLaneUSAFor: {
            const PlayerDraft* draft = playerDraftRef.get();
            return lane == 2 && draft && draft->DraftUSAActive();
        }
        case MissionType::OnAirFor: return car && car->IsOnAir();
        case MissionType::UseBigfootFor:
        case MissionType::UseTankFor:
        case MissionType::UseUFoFor:
        case MissionType::UseFiretruckFor:
        case MissionType::UsePlaneFor: {
            const DurvantGameplay* gameplay = DurvantGameplay::Instance();
            const CarId inUse = gameplay ? gameplay->CurrentSpecialCar() : CarId::None;
            // A mission with no lock, or a lock that names no vehicle, counts with any car;
            // otherwise the special car in use must be the one named.
            return !mission.lockedBy || mission.lockedBy->lockByVehicle == CarId::None ||
                   mission.lockedBy->lockByVehicle == inUse;
        }
        default: return false;
    }
}

// Each step has its place: references are refreshed before the car is read, and the distance is
// measured before the mission is looked at.
void DurvantSingleRunMissions::update() {
    if (MasterIsPaused() || TutorialActive()) return;
    if (!playerKinematics) OnChangePlayerCar();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const PlayerKinematics* car = playerKinematics.get();
    // A car that is still coming to a stop keeps counting even when gameplay no longer reports
    // itself as started.
    if (!(car && car->PlayerIsStopping()) && !(gameplay && gameplay->Gameplaystarted())) return;
    const float dt = MasterDeltaTime();
    if (!isActive) return;
    // Taken on every active frame, even when no mission counts. Otherwise previousMeters would
    // lag, and a lane mission would be credited with metres driven in other lanes as soon as the
    // car returned.
    const float step = DistanceStep();
    DistanceAchievements(ShownDistance());
    // The mission is picked on the first active frame of a new run and then held. If it leaves its
    // slot, the SlotOf test stops per-frame progress, and its replacement gets none until the next
    // new run; events look up the current mission each time.
    if (chooseRunTimeMission) {
        chooseRunTimeMission = false;
        missionUpdatedRunTime = CurrentTierMission();
    }
    DriverMission* mission = missionUpdatedRunTime;
    if (!mission || SlotOf(*mission) < 0) return;
    if (!CountsInFrame(*mission, step, dt)) return;
    // OnAirFor gathers seconds, every other type that reaches this line gathers metres.
    mission->SetCounter(mission->Counter() + (mission->type == MissionType::OnAirFor ? dt : step));
    PassTest(*mission);
}

#ifndef NDEBUG
// Follows the steps of PassTest without the pass check, filling the counter to its goal instead.
// It leaves out ReportMissionAchievements, so cheated passes do not advance those achievements.
void DurvantSingleRunMissions::CheatPassMission() {
    DriverMission* mission = CurrentTierMission();
    if (!mission || mission->Done() || mission->JustPassed()) return;
    if (UIMissionsPanel* panel = MissionsPanel()) panel->ShowMissionsPanel(mission->type);
    mission->SetCounter(static_cast<float>(mission->checkCounter));
    engine::logInfo("CheatPassMission: ", static_cast<int>(mission->type), " ", mission->Counter(), " ",
                    mission->checkCounter);
    mission->SetDone(true);
    NotifyMissionDone(*mission);
}
#endif

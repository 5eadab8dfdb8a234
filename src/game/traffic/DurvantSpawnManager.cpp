/*
 * Steps the placed cars and pick-ups in each physics step and decides what comes onto the road
 * next. Every kind of object carries the run distance of its next turn: ScheduleDueKinds collects
 * the kinds whose turn has come in wantToSpawn_, and ChooseAndPlace spends that list on at most
 * one ordinary kind plus a checkpoint, behind a gate that keeps placements apart. The spacings
 * come from the game data or the scene and tighten for traffic during a run. Lane choice, the
 * truck queue and the tank's layout share state, so a lane kept for a truck, a road block or road
 * works is withheld from other traffic. OnStartGame has to run before anything is scheduled.
 */
#include "game/traffic/DurvantSpawnManager.h"

#include <algorithm>

#include "core/MersenneRandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "data/UnlockingManager.h"
#include "game/run/MasterClock.h"
#include "game/traffic/DurvantSpawnManager1.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

constexpr std::size_t kListCapacity = 256;  // placed objects kept without growing

// The name is the key of the kind in the power-up data. An empty result tells
// UpdateTrafficDataByPlayerLevel that the kind is no power-up, so a new pick-up has to be added
// here to get its distances from the data.
std::string_view PowerUpName(ObjectType type) {
    switch (type) {
        case ObjectType::BonusTurbo: return "BonusTurbo";
        case ObjectType::BonusTime: return "BonusTime";
        case ObjectType::BonusMoney: return "BonusMoney";
        case ObjectType::BonusMagnet: return "BonusMagnet";
        case ObjectType::BonusShield: return "BonusShield";
        case ObjectType::BonusMoneyBig: return "BonusMoneyBig";
        default: return {};
    }
}

// The order start min, start max, end min, end max is shared by SetDistances, Distances, the
// limits and the increments; they are matched by index alone, so all have to change together.
constexpr std::array<std::string_view, 4> kDistanceKeys = {"start_min_spawn_distance", "start_max_spawn_distance",
                                                           "end_min_spawn_distance", "end_max_spawn_distance"};

void SetDistances(SpawnableObjectClass& entry, const std::array<float, 4>& values) {
    entry.startMinSpawnDistance = values[0];
    entry.startMaxSpawnDistance = values[1];
    entry.endMinSpawnDistance = values[2];
    entry.endMaxSpawnDistance = values[3];
}

std::array<float, 4> Distances(const SpawnableObjectClass& entry) {
    return {entry.startMinSpawnDistance, entry.startMaxSpawnDistance, entry.endMinSpawnDistance,
            entry.endMaxSpawnDistance};
}

}  // namespace

DurvantSpawnManager::DurvantSpawnManager() : random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

// Copies the scene settings and leaves the state of a run at its defaults. The generator is
// created anew because a unique_ptr cannot be copied, so the two managers roll independently.
DurvantSpawnManager::DurvantSpawnManager(const DurvantSpawnManager& other)
    : engine::Component(other),
      player(other.player),
      checkpointDistance(other.checkpointDistance),
      objectDistanceForRemoving(other.objectDistanceForRemoving),
      carsEvaluatedPerFrame(other.carsEvaluatedPerFrame),
      objectsToSpawn(other.objectsToSpawn),
      random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

// The cars and pick-ups outlive the manager in the pools: unlink them.
DurvantSpawnManager::~DurvantSpawnManager() {
    __opponents.Clear();
    __bonuses.Clear();
}

void DurvantSpawnManager::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random) {
    // Null installs a fresh default generator, so the rolls can dereference random_ without a
    // check.
    random_ = random ? std::move(random) : std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

void DurvantSpawnManager::awake() {
    opponents_.reserve(kListCapacity);
    // A step adds each kind at most once, and one delayed kind may be carried over from the step
    // before, hence the extra place.
    wantToSpawn_.reserve(objectsToSpawn.size() + 1);
    nextTruckSpawnPosition_.reserve(kListCapacity);
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        const int configured = loader->GetCheckpointDistance();
        // A spacing of zero would make the checkpoint due again at every step, so a value that is
        // not positive is replaced. Without a loader the scene's value stays.
        if (configured > 0) {
            checkpointDistance = configured;
        } else {
            engine::logWarning("DurvantSpawnManager: checkpoint distance ", configured, " is not positive; using ",
                               kDefaultCheckpointDistance);
            checkpointDistance = kDefaultCheckpointDistance;
        }
    }
    // Has to follow the lines above, as it copies checkpointDistance into the checkpoint entry.
    UpdateTrafficDataByPlayerLevel();
}

void DurvantSpawnManager::start() {
    environment_ = gameObject().getComponent<DurvantEnvironment>();
    gameplay_ = gameObject().getComponent<DurvantGameplay>();
    obstacles_ = gameObject().getComponent<TrackObstaclesManager>();
    if (!player) OnChangePlayerCar();
    ResetAvailableSpecialVehicles();
}

// ---------------------------------------------------------------- spawn distances

void DurvantSpawnManager::UpdateTrafficDataByPlayerLevel() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    static constexpr std::array<std::string_view, 4> limitKeys = {
        "max_start_min_spawn_distance", "max_start_max_spawn_distance", "max_end_min_spawn_distance",
        "max_end_max_spawn_distance"};
    static constexpr std::array<std::string_view, 4> incrementKeys = {
        "delta_start_min_spawn_distance", "delta_start_max_spawn_distance", "delta_end_min_spawn_distance",
        "delta_end_max_spawn_distance"};
    for (std::size_t i = 0; i < 4; ++i) {
        trafficLimits_[i] = loader->GetTrafficData("limit", limitKeys[i]);
        trafficIncrements_[i] = loader->GetTrafficData("increment", incrementKeys[i]);
    }
    for (std::size_t index = 0; index < objectsToSpawn.size(); ++index) {
        SpawnableObjectClass& entry = objectsToSpawn[index];
        std::array<float, 4> values{};
        if (entry.type == ObjectType::Checkpoint) {
            values.fill(static_cast<float>(checkpointDistance));
        } else if (const std::string_view name = PowerUpName(entry.type); !name.empty()) {
            for (std::size_t i = 0; i < 4; ++i) values[i] = loader->GetPowerUpsData(name, kDistanceKeys[i]);
        } else if (entry.type == ObjectType::TrafficVehicle) {
            for (std::size_t i = 0; i < 4; ++i) values[i] = loader->GetTrafficData("init", kDistanceKeys[i]);
            vehicleTrafficIndex_ = static_cast<int>(index);
            // Remembers the traffic distances a run starts with: OnStartGame restores them, and
            // OnChangeVehicleSpawnData uses them as the upper bound.
            backupTrafficValues_ = values;
        } else {
            // Other kinds, trucks among them, keep the distances set in the scene.
            continue;
        }
        SetDistances(entry, values);
    }
}

// Null when no traffic entry has been found in the data pass or the list has since become shorter
// than the index.
SpawnableObjectClass* DurvantSpawnManager::TrafficEntry() {
    if (vehicleTrafficIndex_ < 0 || vehicleTrafficIndex_ >= static_cast<int>(objectsToSpawn.size())) return nullptr;
    return &objectsToSpawn[static_cast<std::size_t>(vehicleTrafficIndex_)];
}

// Denser traffic at each checkpoint, never beyond the limits nor looser than at the start.
void DurvantSpawnManager::OnChangeVehicleSpawnData() {
    SpawnableObjectClass* traffic = TrafficEntry();
    if (!traffic) return;
    std::array<float, 4> values = Distances(*traffic);
    for (std::size_t i = 0; i < 4; ++i) {
        // A limit above the starting value would hand std::clamp a lower bound greater than the
        // upper one, which is undefined; the smaller of the two prevents that. With a start of
        // 100, an increment of 10 and a limit of 75 the value goes 90, 80, 75, 75; with a limit of
        // 120 it stays at 100.
        const float low = std::min(trafficLimits_[i], backupTrafficValues_[i]);
        values[i] = std::clamp(values[i] - trafficIncrements_[i], low, backupTrafficValues_[i]);
    }
    SetDistances(*traffic, values);
}

// Gives the distance from one turn of a kind to its next, based on endMinSpawnDistance alone. The
// truck and helicopter multipliers exclude each other: the first applies while the second is 1,
// the second when it is not, so no entry is scaled by both.
float DurvantSpawnManager::Spacing(const SpawnableObjectClass& entry) const {
    float spacing = entry.endMinSpawnDistance;
    if (entry.type == ObjectType::TrafficVehicle) spacing *= turboTrafficMultiplier_;
    if (DurvantObjectsPool::IsATruck(entry.type) && truckMultiplier_ != 1 && helicopterMultiplier_ == 1)
        spacing *= truckMultiplier_;
    if (entry.type == ObjectType::TruckTurbo && helicopterMultiplier_ != 1) spacing *= helicopterMultiplier_;
    return spacing;
}

// ---------------------------------------------------------------- the physics step

void DurvantSpawnManager::fixedUpdate() {
    for (OpponentKinematics* car = __opponents.Head(); car;) {
        // The successor is read first because a car that leaves the list during its own step would
        // take its link with it.
        OpponentKinematics* next = car->next();
        car->MyFixedUpdate();
        car = next;
    }
    for (BonusBehaviour* bonus = __bonuses.Head(); bonus;) {
        BonusBehaviour* next = bonus->next();
        bonus->MyFixedUpdate();
        bonus = next;
    }
    // Cars and pick-ups have moved by now even without a player; everything below measures from
    // the car.
    const PlayerKinematics* car = player.get();
    if (!car) return;
    float distance = car->Distance();
    DurvantTutorialManager* tutorial = ActiveTutorial();
    if (tutorial) {
        if (!TutorialStep(*tutorial)) return;
        // The tutorial runs before the race has started: it measures on the car's position.
        distance = car->transform().position().z;
    } else {
        const DurvantGameplay* gameplay = gameplay_.get();
        // Goes on when the race has started or while the player is stopping.
        if (!car->PlayerIsStopping() && !(gameplay && gameplay->Gameplaystarted())) return;
        const bool headComing = !nextTruckSpawnPosition_.empty() && nextTruckSpawnPosition_.front() - distance > 0 &&
                                nextTruckSpawnPosition_.front() - distance < kTruckComing;
        // While this is set, LaneIsFree keeps nextTruckLane_ closed to others. The lane is chosen
        // once and then held; a result of -1, when no lane is free, is tried again at the next
        // step.
        truckIsComing_ = headComing;
        if (truckIsComing_ && nextTruckLane_ < 0) nextTruckLane_ = ChooseFreeLane(false, true);
    }
    if (!started_) return;

    // The order matters: scheduling fills wantToSpawn_, and choosing empties it again. The
    // tutorial schedules traffic cars alone, so it adds no trucks to the queue that is trimmed
    // last.
    ScheduleDueKinds(distance, tutorial != nullptr);
    ChooseAndPlace(distance);
    if (!tutorial) DropPassedTrucks(distance);
}

void DurvantSpawnManager::ScheduleDueKinds(float distance, bool tutorial) {
    const PlayerKinematics& car = *player;
    const DurvantGameplay* gameplay = gameplay_.get();
    const bool turbo = car.TurboOn();
    const bool special = gameplay && gameplay->IsSpecialCarActive();
    for (std::size_t index = 0; index < objectsToSpawn.size(); ++index) {
        SpawnableObjectClass& entry = objectsToSpawn[index];
        if (tutorial && entry.type != ObjectType::TrafficVehicle) continue;
        // These kinds are skipped with their due distance untouched, and would all be overdue
        // after a long special event; RestoreDistancesForSpecialCar moves them on by the distance
        // driven.
        if (entry.avoidSpecialEvents && (turbo || special)) continue;
        const float due = entry.NextSpawnObjectDistance();
        // A due distance of -1 means not scheduled yet: such a kind passes this test, gets its
        // first distance below and places nothing in this step.
        if (due != -1 && distance < due) continue;
        const float spacing = Spacing(entry);
        const bool truck = DurvantObjectsPool::IsATruck(entry.type);
        // A withheld kind loses this turn but is still moved on by one spacing, so it does not
        // pile up and appear as soon as the turbo or special car ends.
        const bool withheld = (turbo && entry.type == ObjectType::BonusTurbo) || ((turbo || special) && truck);
        if (!withheld && due != -1) wantToSpawn_.push_back(static_cast<int>(index));
        // The first checkpoint's turn comes kSpawnAhead early: from distance 0 with a spacing of
        // 1000 it is due at 1000 - kSpawnAhead, and the next at 2000 - kSpawnAhead.
        if (entry.type == ObjectType::Checkpoint && due == -1)
            entry.SetNextSpawnObjectDistance(distance + spacing - kSpawnAhead);
        else
            entry.SetNextSpawnObjectDistance(due + spacing);
        // The queue is what the lane look-ahead reads. Stopping at its capacity keeps it from
        // reallocating; a truck beyond that still gets its turn but is not announced.
        if (truck && nextTruckSpawnPosition_.size() < nextTruckSpawnPosition_.capacity())
            nextTruckSpawnPosition_.push_back(entry.NextSpawnObjectDistance());
        if (entry.type == ObjectType::Checkpoint) nextCheckpointPosition_ = entry.NextSpawnObjectDistance();
    }
}

// Open once the car has driven more than kSpawnGate since the last placement and the last car
// placed is less than kGateCloseIn ahead. A last car that is gone, inactive or without a body does
// not hold the gate. The player must not be null here; fixedUpdate has checked it.
bool DurvantSpawnManager::GateOpen(float distance) const {
    if (distance - lastPositionSpawn_ <= kSpawnGate) return false;
    const OpponentKinematics* last = lastOpponentSpawn_.get();
    const engine::Rigidbody* lastBody = last ? last->OpponentRigidbody() : nullptr;
    const engine::Rigidbody* carBody = player->PlayerRigidbody();
    if (!lastBody || !carBody || !last->gameObject().activeInHierarchy()) return true;
    return lastBody->position().z - carBody->position().z < kGateCloseIn;
}

void DurvantSpawnManager::ChooseAndPlace(float distance) {
    bool gateOpen = GateOpen(distance);
    // The lowest priority number wins, the earlier entry on a tie; a priority of 999 or more is
    // never chosen.
    int best = 999;
    int choice = -1;
    int checkpoint = -1;
    bool alwaysChosen = false;
    for (const int index : wantToSpawn_) {
        const SpawnableObjectClass& entry = objectsToSpawn[static_cast<std::size_t>(index)];
        if (entry.type == ObjectType::Checkpoint) {
            // Checkpoints pass by the gate and the priorities, so traffic cannot push one out.
            checkpoint = index;
        } else if (!entry.alwaysSpawn) {
            if (gateOpen && entry.priority < best && !alwaysChosen) {
                choice = index;
                best = entry.priority;
            }
        } else if (gateOpen) {
            // An alwaysSpawn kind beats every priority; if several are due, the last in the list
            // is taken.
            choice = index;
            alwaysChosen = true;
        } else {
            // With the gate closed, an alwaysSpawn kind is kept for the next step, while an
            // ordinary kind loses its turn and waits for its next due distance. There is one slot,
            // so the last such kind is the one kept.
            spawnDelayed_ = index;
            gateOpen = false;
        }
    }
    if (choice >= 0 && spawnDelayed_ < 0) {
        const SpawnableObjectClass& entry = objectsToSpawn[static_cast<std::size_t>(choice)];
        const bool chain = entry.type == ObjectType::BonusMoney;
        lastOpponentSpawn_ = SpawnObject(entry, chain ? kChainCoins : 1, chain ? kChainSpacing : 0, -1, {});
        // The gate counts from the attempt, whether or not a car came back. The checkpoint below
        // leaves this value alone and so does not delay the next placement.
        lastPositionSpawn_ = distance;
    }
    if (checkpoint >= 0) SpawnObject(objectsToSpawn[static_cast<std::size_t>(checkpoint)], 1, 0, -1, {});
    wantToSpawn_.clear();
    if (spawnDelayed_ >= 0) {
        // Carried over as the first entry of the next step and tried again until the gate opens.
        wantToSpawn_.push_back(spawnDelayed_);
        spawnDelayed_ = -1;
    }
}

// A truck turn that placed nothing leaves its passed distance at the head of the queue, which
// would hide every later truck from the look-ahead: passed entries go.
void DurvantSpawnManager::DropPassedTrucks(float distance) {
    // Stops at the first distance still ahead: at 1500 a queue of 900, 1400, 1900 becomes 1900
    // alone.
    const auto passed = std::find_if(nextTruckSpawnPosition_.begin(), nextTruckSpawnPosition_.end(),
                                     [distance](float due) { return due > distance; });
    nextTruckSpawnPosition_.erase(nextTruckSpawnPosition_.begin(), passed);
}

// ---------------------------------------------------------------- lanes

bool DurvantSpawnManager::LaneIsFree(int index) const {
    if (truckIsComing_ && index == nextTruckLane_) return false;
    if (const DurvantEnvironment* environment = environment_.get()) {
        const auto layout = environment->currentTrafficDirection;
        const bool avoidCentre = layout == TrafficDirectionConfiguration::AvoidCentralLane ||
                                 layout == TrafficDirectionConfiguration::AvoidCentralLaneForwardBackward;
        // Lanes run from 0 to 4, so 2 is the centre.
        if (avoidCentre && index == 2) return false;
    }
    if (obstacles_ && index == obstacles_->RoadWorksLane()) return false;
    return true;
}

bool DurvantSpawnManager::TruckWillSpawnShortly() const {
    if (nextTruckSpawnPosition_.empty() || !player) return false;
    const float ahead = nextTruckSpawnPosition_.front() - player->Distance();
    return ahead > 0 && ahead < kTruckSoon;
}

bool DurvantSpawnManager::TruckWillSpawnShortlyHere(int index) const {
    return TruckWillSpawnShortly() && index == nextTruckLane_;
}

// Picks at random among the lanes that are open, or returns -1 when there are none, which callers
// have to expect. Lanes with a freeLanes_ value of 0 or more are held and left out.
int DurvantSpawnManager::ChooseFreeLane(bool isBadGuy, bool isTruck) {
    int first = 0, last = kLanes - 1;
    if (isTruck && environment_) {
        const auto layout = environment_->currentTrafficDirection;
        // On a two-way road trucks are restricted to one part of it: lanes 0 to 2, or 3 and 4 when
        // the centre is to be avoided.
        if (layout == TrafficDirectionConfiguration::ForwardBackward) last = 2;
        if (layout == TrafficDirectionConfiguration::AvoidCentralLaneForwardBackward) first = 3;
    }
    std::array<int, kLanes> candidates{};
    int count = 0;
    for (int lane = first; lane <= last; ++lane) {
        if (freeLanes_[static_cast<std::size_t>(lane)] >= 0 || !LaneIsFree(lane)) continue;
        // A bad guy avoids the player's lane, anything else the lane of a truck due shortly. The
        // lane of a truck already announced is closed to both through LaneIsFree.
        if (isBadGuy ? (player && player->CurrentLane() == lane) : TruckWillSpawnShortlyHere(lane)) continue;
        candidates[static_cast<std::size_t>(count++)] = lane;
    }
    return count == 0 ? -1 : candidates[static_cast<std::size_t>(random_->Range(0, count))];
}

// ---------------------------------------------------------------- run lifecycle

void DurvantSpawnManager::OnStartGame() {
    started_ = true;
    // Stands in for a last placement at kStartGate, so the road stays empty until the run distance
    // exceeds kStartGate + kSpawnGate.
    lastPositionSpawn_ = kStartGate;
    lastOpponentSpawn_ = nullptr;
    for (SpawnableObjectClass& entry : objectsToSpawn) entry.Reset();
    freeLanes_.fill(-1);
    nextTruckSpawnPosition_.clear();
    nextTruckLane_ = -1;
    // Takes back the tightening that OnChangeVehicleSpawnData did in the run before.
    if (SpawnableObjectClass* traffic = TrafficEntry()) SetDistances(*traffic, backupTrafficValues_);
    ResetAvailableSpecialVehicles();
}

void DurvantSpawnManager::RaceStarted() {
    firstSpecialVehicleInSession = true;
    UpdateTrafficDataByPlayerLevel();
    lastPositionSpawn_ = kStartGate;
    lastOpponentSpawn_ = nullptr;
    // Only traffic and trucks start over; checkpoints and pick-ups keep the turns they already
    // have.
    for (SpawnableObjectClass& entry : objectsToSpawn)
        if (entry.type == ObjectType::TrafficVehicle || DurvantObjectsPool::IsATruck(entry.type)) entry.Reset();
}

void DurvantSpawnManager::OnGameover() {
    started_ = false;
    DestroyAllObjects();
}

void DurvantSpawnManager::PlayerIsResurrected() {
    // Moves the gate on from the last placement: after one at 1000 the next needs a distance above
    // 1000 + kStartGate + kSpawnGate, which leaves the player room to get going.
    lastPositionSpawn_ += kStartGate;
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->NotifyDestroyingExplosion(nullptr);
    ReturnListed(true);
}

void DurvantSpawnManager::OnChangePlayerCar() {
    engine::GameObject* car = engine::findWithTag("Player");
    player = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

// Despite its name isTruckOnScreen_ is a count, so each removed truck has to be reported once.
void DurvantSpawnManager::TruckRemoved() { --isTruckOnScreen_; }

void DurvantSpawnManager::AvoidLaneForRoadWork(int lane) {
    for (OpponentKinematics& car : __opponents)
        if (car.CurrentLane() == lane) engine::send(car.gameObject(), "ChangeLaneForRoadWorks");
}

void DurvantSpawnManager::OnPauseChangeLaneUpdate() { ToTrafficCars("OnPauseChangeLaneUpdate"); }

// The pooled cars are not under the level root, where the tank's shot is broadcast.
void DurvantSpawnManager::OnTankShot(bool rightDirection) { ToTrafficCars("OnTankShot", rightDirection); }

void DurvantSpawnManager::ToTrafficCars(std::string_view message, const engine::MessageArg& arg) {
    // Walks from the end so that a receiver taking its own entry out does not shift those still to
    // be visited.
    for (std::size_t i = opponents_.size(); i-- > 0;) {
        const Placed& entry = opponents_[i];
        if (IsPlacedNow(entry) && entry.object->getComponent<SpawnableObjectType>()->type == ObjectType::TrafficVehicle)
            engine::send(*entry.object, message, arg);
    }
}

void DurvantSpawnManager::SaveDistancesForSpecialCar(float carZ) { initialPlayerDistance_ = carZ; }

void DurvantSpawnManager::RestoreDistancesForSpecialCar(float carZ) {
    // SaveDistancesForSpecialCar has to have stored the start. Saved at 1000 and restored at 1600,
    // the drive is 600, and a kind due at 1200 is now due at 1800.
    const float driven = carZ - initialPlayerDistance_;
    specialEventsShift_ += driven;
    for (SpawnableObjectClass& entry : objectsToSpawn)
        if (entry.avoidSpecialEvents) entry.SetNextSpawnObjectDistance(entry.NextSpawnObjectDistance() + driven);
}

// ---------------------------------------------------------------- trucks, tank, road blocks

void DurvantSpawnManager::MoreTrucksActivated(float multiplier) {
    // A second activation would scale the distances twice and overwrite the backup with the
    // already raised multiplier.
    if (moreTrucks_) return;
    currentTruckMultiplier_ = multiplier;
    nextTruckLane_ = ChooseFreeLane(false, true);
    for (SpawnableObjectClass& entry : objectsToSpawn) {
        if (entry.type != ObjectType::TruckTurbo) continue;
        entry.startMinSpawnDistance *= multiplier;
        entry.endMinSpawnDistance *= multiplier;
        entry.SetNextSpawnObjectDistance(CarZ() + entry.endMinSpawnDistance);
    }
    for (float& due : nextTruckSpawnPosition_) due *= multiplier;
    moreTrucks_ = true;
    backupTruckMultiplier_ = helicopterMultiplier_;
    helicopterMultiplier_ = multiplier * 10;
}

// Reverses MoreTrucksActivated by dividing by the multiplier stored there, so it has to follow an
// activation whose multiplier was not zero. The next truck is again counted from the car's present
// position.
void DurvantSpawnManager::MoreTrucksDectivated() {
    for (SpawnableObjectClass& entry : objectsToSpawn) {
        if (entry.type != ObjectType::TruckTurbo) continue;
        entry.startMinSpawnDistance /= currentTruckMultiplier_;
        entry.endMinSpawnDistance /= currentTruckMultiplier_;
        entry.SetNextSpawnObjectDistance(CarZ() + entry.endMinSpawnDistance);
    }
    for (float& due : nextTruckSpawnPosition_) due /= currentTruckMultiplier_;
    moreTrucks_ = false;
    helicopterMultiplier_ = backupTruckMultiplier_;
}

// Gives 0 when there is no car or it has no body.
float DurvantSpawnManager::CarZ() const {
    const engine::Rigidbody* body = player ? player->PlayerRigidbody() : nullptr;
    return body ? body->position().z : 0.0f;
}

// The tank drives down the middle: the central lane stays free of traffic while it lasts.
void DurvantSpawnManager::OnTankActivated(bool active) {
    DurvantEnvironment* environment = environment_.get();
    if (!environment) return;
    using Layout = TrafficDirectionConfiguration;
    if (active) {
        // Saved on the first activation only; a repeated one would otherwise store the tank's own
        // layout as the one to return to.
        if (!layoutBeforeTank_) layoutBeforeTank_ = environment->currentTrafficDirection;
        const bool twoWay = environment->currentEnvironment == Environments::Asia ||
                            environment->currentEnvironment == Environments::USA;
        environment->currentTrafficDirection =
            twoWay ? Layout::AvoidCentralLaneForwardBackward : Layout::AvoidCentralLane;
    } else if (layoutBeforeTank_) {
        environment->currentTrafficDirection = *layoutBeforeTank_;
        layoutBeforeTank_.reset();
    }
}

// ---------------------------------------------------------------- special vehicles

void DurvantSpawnManager::ResetAvailableSpecialVehicles() {
    // Refills the draw with every special car that is not locked; it stays empty when all are
    // locked. The shuffle uses the manager's own generator, so a seeded one repeats the order.
    availableSpecialVehicles_.clear();
    const UnlockingManager& unlocking = UnlockingManager::Instance();
    for (int i = 0; i < UnlockingManager::SpecialCarsNumber(); ++i) {
        const auto type = static_cast<TrasformType>(i);
        if (!unlocking.IsCarLocked(type)) availableSpecialVehicles_.push_back(type);
    }
    DurvantSpawnManager1::Shuffle(availableSpecialVehicles_, *random_);
}

// With a favourite set, draws by percentage and leaves the list as it is. Otherwise takes vehicles
// out one by one, so each comes up once before the list is refilled. Bigfoot is the answer when
// the list is empty.
TrasformType DurvantSpawnManager::GetNextSpecialVehicles() {
    const int count = static_cast<int>(availableSpecialVehicles_.size());
    if (moreSpecialVehicle_ != TrasformType::None) {
        // A lone vehicle is the choice: there is no other to share (100 - p) with.
        if (count == 1) return availableSpecialVehicles_.front();
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        const float forced = loader ? loader->GetPercentageForceSpecialVehicle() : 0.0f;
        // With three vehicles and 60 percent for the favourite the others get 20 each. If the
        // favourite stands second the running sums are 20, 80 and 100, so a draw of 50 picks it.
        const float other = count > 1 ? (100.0f - forced) / static_cast<float>(count - 1) : 0.0f;
        const float draw = 100.0f * random_->Value();
        float sum = 0;
        for (TrasformType type : availableSpecialVehicles_) {
            sum += type == moreSpecialVehicle_ ? forced : other;
            if (sum > draw) return type;
        }
        // Reached when the shares add up to no more than the draw, as can happen when the
        // favourite is not in the list.
        return TrasformType::Bigfoot;
    }
    if (count == 0) return TrasformType::Bigfoot;
    int index = random_->Range(0, count);
    if (lastSpecialVehiclesSpawned_ != TrasformType::None) {
        // A chosen vehicle leaves the list, so a match means the list was refilled since. The
        // neighbour is taken instead: with three vehicles, index 2 becomes 3 and then 1.
        if (availableSpecialVehicles_[static_cast<std::size_t>(index)] == lastSpecialVehiclesSpawned_) {
            ++index;
            if (index >= count) index -= 2;
        }
        lastSpecialVehiclesSpawned_ = TrasformType::None;
    }
    // With a single vehicle the step aside gives 0, 1, then -1; back at 0, the repeat is accepted.
    index = std::max(index, 0);
    const TrasformType result = availableSpecialVehicles_[static_cast<std::size_t>(index)];
    availableSpecialVehicles_.erase(availableSpecialVehicles_.begin() + index);
    lastSpecialVehiclesSpawned_ = result;
    // Refilled at once, so the next call finds a full list.
    if (availableSpecialVehicles_.empty()) ResetAvailableSpecialVehicles();
    return result;
}

// Hits the first car in list order that fits and returns whether there was one. Police cars count
// as targets, exploded cars do not.
bool DurvantSpawnManager::ShotNearestTrafficVehicle(bool shotRight, float min, float max) {
    const float carZ = CarZ();
    for (const Placed& entry : opponents_) {
        if (!IsPlacedNow(entry)) continue;
        const auto type = entry.object->getComponent<SpawnableObjectType>()->type;
        auto* car = entry.object->getComponent<OpponentKinematics>();
        if ((type != ObjectType::TrafficVehicle && type != ObjectType::Police) || !car || car->IsExploded()) continue;
        const float ahead = entry.object->transform().position().z - carZ;
        // Right means lanes 3 and 4, left means 0 and 1; a car in the centre lane is never hit.
        const bool side = shotRight ? car->CurrentLane() > 2 : car->CurrentLane() < 2;
        // The limit of 500 ahead holds even when max is larger.
        if (ahead < 500 && ahead > min && ahead < max && side) {
            engine::send(*entry.object, "OnOpponentDestroyed");
            return true;
        }
    }
    return false;
}

engine::Routine DurvantSpawnManager::ActivateBlockRoad(int lane) {
    if (lane < 0 || lane >= kLanes) co_return;
    // Held before the wait, since any value of 0 or more keeps ChooseFreeLane from giving the lane
    // away while the block is on its way.
    freeLanes_[static_cast<std::size_t>(lane)] = 6.0f;
    co_await engine::seconds(4.0);
    // Looked up after the wait because the pool could have gone in the meantime.
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    engine::GameObject* block = pool ? pool->RequestObject(ObjectType::RoadBlock) : nullptr;
    if (!block) co_return;
    // Measured from where the car is now, not from where it was when the block was asked for.
    block->transform().setPosition({OpponentKinematics::LaneX(lane), 0, CarZ() + kSpawnAhead});
    block->transform().setRotation(engine::Quat::angleAxis(lane <= 2 ? 120.0f : 220.0f, engine::Vec3::up()));
    auto* placed = block->getComponent<SpawnableObjectType>();
    if (!placed) placed = &block->addComponent<SpawnableObjectType>();
    placed->type = ObjectType::RoadBlock;
    // The object and its list entry carry the same fresh number, so an entry can be told from a
    // later use of the same pooled object.
    placed->placement = ++placements_;
    opponents_.push_back({engine::Ref<engine::GameObject>(block), placed->placement});
    AvoidLaneForRoadWork(lane);
}

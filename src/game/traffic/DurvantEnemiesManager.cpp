/*
 * Decides by distance driven when police and helicopters enter a run, and feeds a started road
 * block lane by lane. OnStartGame rolls a configuration and a count for each kind, the two Compute
 * methods turn them into the next due distance, and update compares the car's distance with it. A
 * due distance of 0 or less means nothing is pending. SpawnEnemy creates no vehicle itself but
 * broadcasts a message to the level. Police and helicopters hold each other back unless a mission
 * forces helicopters.
 */
#include "game/traffic/DurvantEnemiesManager.h"

#include <algorithm>
#include <array>

#include "core/MersenneRandomGenerator.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/DurvantSpawnManager1.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

namespace {

// Stands in when there is no data loader and is passed as the fallback for the key. Being below 1,
// it also counts as forced in HelicopterStep.
constexpr float kDefaultMissionMultiplier = 0.8f;
// Rolls take the remainder of a draw from this range; it is so wide that the remainders come up
// almost equally often.
constexpr int kRollRange = 100000;

float MissionMultiplier(const char* key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetMissionsModificationsData(key, kDefaultMissionMultiplier) : kDefaultMissionMultiplier;
}

// The special vehicles that keep enemies away: the tank, the fire truck, the ufo and the plane.
bool KeepsEnemiesAway(CarId car) {
    return car == CarId::Tank || car == CarId::Firetruck || car == CarId::Ufo || car == CarId::Plane;
}

}  // namespace

DurvantEnemiesManager::DurvantEnemiesManager() : random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

// The generator is held by a unique_ptr and cannot be copied, so the copy makes its own. Only the
// settings listed here carry over; due distances and counts do not, and a new setting has to be
// added by hand.
DurvantEnemiesManager::DurvantEnemiesManager(const DurvantEnemiesManager& other)
    : engine::Component(other),
      minDistanceFromCheckpoint(other.minDistanceFromCheckpoint),
      policeSpawnData(other.policeSpawnData),
      helicopterSpawnData(other.helicopterSpawnData),
      minRoadBlockCarDistance(other.minRoadBlockCarDistance),
      maxRoadBlockCarDistance(other.maxRoadBlockCarDistance),
      random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

DurvantEnemiesManager::~DurvantEnemiesManager() = default;

// Null brings back the default generator, because the rolls dereference random_ without a check.
void DurvantEnemiesManager::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random) {
    random_ = random ? std::move(random) : std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

// A Value() of 0.25 between 100 and 300 gives 150.
float DurvantEnemiesManager::Between(float min, float max) { return min + random_->Value() * (max - min); }

void DurvantEnemiesManager::awake() { ReadGameData(); }

// Without a loader the values already on the component stay in force.
void DurvantEnemiesManager::ReadGameData() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    minDistanceFromCheckpoint = static_cast<float>(loader->GetEnemiesMinDistanceFromCheckpoint());
    spawnPolicePercentage = loader->GetPoliceSpawnPercentage();
    static constexpr std::array<std::string_view, 2> policeKeys = {"one", "three"};
    // Keys and entries are matched by position: "one" fills entry 0 and "three" entry 1. Entries
    // beyond the keys keep their values.
    for (std::size_t i = 0; i < policeKeys.size() && i < policeSpawnData.size(); ++i) {
        const auto& data = loader->GetPoliceData(policeKeys[i]);
        policeSpawnData[i].minSpawnDistance = data[0];
        policeSpawnData[i].maxSpawnDistance = data[1];
        policeSpawnData[i].percentage = data[2];
    }
    static constexpr std::array<std::string_view, 3> helicopterKeys = {"one", "two", "three"};
    for (std::size_t i = 0; i < helicopterKeys.size() && i < helicopterSpawnData.size(); ++i) {
        const auto& data = loader->GetHelicopterData(helicopterKeys[i]);
        helicopterSpawnData[i].minSpawnDistance = data[0];
        helicopterSpawnData[i].maxSpawnDistance = data[1];
    }
}

void DurvantEnemiesManager::start() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager_ = managers->getComponent<DurvantGameplay>();
        spawnManager_ = managers->getComponent<DurvantSpawnManager>();
    }
    spawningActive = true;
    InitializeEnemiesList();
}

// Searches by tag only while the reference is empty. The result can still be null, so callers
// check it.
PlayerKinematics* DurvantEnemiesManager::Player() {
    if (!playerKin_)
        if (engine::GameObject* car = engine::findWithTag("Player")) playerKin_ = car->getComponent<PlayerKinematics>();
    return playerKin_.get();
}

void DurvantEnemiesManager::ToLevel(std::string_view message, const engine::MessageArg& arg) {
    // Without a level root the message goes to this manager's own object and what lies below it.
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
    else engine::broadcast(gameObject(), message, arg);
}

// ---------------------------------------------------------------- the run's rolls

void DurvantEnemiesManager::ComputeNextHelicopterDistance(bool resetGame) {
    const PlayerKinematics* player = Player();
    // Configurations are numbered from 1: 1 gives entry 0, 2 gives entry 1, and 0 also falls to
    // entry 0. A number past the list leaves count and due distance as they were.
    const auto index = static_cast<std::size_t>(std::max(helicopterConfigurationIndex - 1, 0));
    if (index >= helicopterSpawnData.size()) return;
    const PoliceSpawnData& configuration = helicopterSpawnData[index];
    // A multiplier of 0.8 turns a range of 1000 to 2000 into 800 to 1600, so the events come
    // closer together.
    minHelicopterSpawnDistance = configuration.minSpawnDistance * helicopterMultiplier;
    maxHelicopterSpawnDistance = configuration.maxSpawnDistance * helicopterMultiplier;
    // The count is spent when a distance is rolled, not when the helicopter appears.
    --helicopterCount;
    // A new run counts from 0 instead of the car's present distance.
    const float base = resetGame || !player ? 0.0f : player->Distance();
    nextHelicopterDistance = base + Between(minHelicopterSpawnDistance, maxHelicopterSpawnDistance);
}

// Same scheme as for the helicopters, with the police's own list, multiplier and count.
void DurvantEnemiesManager::ComputeNextPoliceDistance(bool resetGame) {
    const PlayerKinematics* player = Player();
    const auto index = static_cast<std::size_t>(std::max(policeConfigurationIndex - 1, 0));
    if (index >= policeSpawnData.size()) return;
    const PoliceSpawnData& configuration = policeSpawnData[index];
    minPoliceSpawnDistance = configuration.minSpawnDistance * policeMultiplier;
    maxPoliceSpawnDistance = configuration.maxSpawnDistance * policeMultiplier;
    --policeCount;
    const float base = resetGame || !player ? 0.0f : player->Distance();
    nextPoliceDistance = base + Between(minPoliceSpawnDistance, maxPoliceSpawnDistance);
}

void DurvantEnemiesManager::OnStartGame() {
    spawningActive = false;
    // If the roll below fails, -1 is what keeps the police out: RestartEnemiesManager can turn
    // spawningActive on again.
    nextPoliceDistance = -1;
    nextHelicopterDistance = -1;
    // A percentage of 30 passes for the remainders 0 to 29, so in about 30 of 100 runs.
    if (spawnPolicePercentage > static_cast<float>(random_->Range(0, kRollRange) % 100)) {
        // The list's size is the divisor, so it needs at least one entry; the same holds for the
        // helicopters below.
        policeConfigurationIndex = random_->Range(0, kRollRange) % static_cast<int>(policeSpawnData.size()) + 1;
        spawningActive = true;
        policeCount = random_->Range(0, kRollRange) % 2 + 1;
        ComputeNextPoliceDistance(true);
    }
    const int configuration = random_->Range(0, kRollRange) % static_cast<int>(helicopterSpawnData.size());
    helicopterConfigurationIndex = configuration + 1;
    // The first roll takes one from the count, so configuration 1 starts with 2 and brings at most
    // one helicopter, configuration 2 at most two.
    helicopterCount = configuration + 2;
    ComputeNextHelicopterDistance(true);
    policeAlreadyActive = 0;
}

// Of the count of 6 one goes to the roll made here, which leaves up to five helicopters, the first
// measured from the car's present distance.
void DurvantEnemiesManager::ForceHelicopterSpawn() {
    helicopterMultiplier = MissionMultiplier("helicopter_distance_multiplier");
    helicopterConfigurationIndex = 2;
    helicopterCount = 6;
    ComputeNextHelicopterDistance(false);
}

// The count of 3 leaves two events after the roll made here, and forcePoliceSpawn makes both
// triple.
void DurvantEnemiesManager::ForcePoliceSpawn() {
    policeMultiplier = MissionMultiplier("police_distance_multiplier");
    forcePoliceSpawn = true;
    policeConfigurationIndex = 2;
    policeCount = 3;
    spawningActive = true;
    ComputeNextPoliceDistance(false);
    // Drops any pending helicopter, even one just forced, so the order of the two Force calls
    // matters.
    nextHelicopterDistance = -1;
}

// Counts and due distances already rolled stay; only later rolls use the unscaled ranges again.
void DurvantEnemiesManager::ResetAllForceParameters() {
    forcePoliceSpawn = false;
    helicopterMultiplier = policeMultiplier = 1;
}

// Also cancels a DelayedHelicopter still waiting, which would otherwise enter the restarted run.
void DurvantEnemiesManager::ResetForRestart() { stopAllRoutines(); }

bool DurvantEnemiesManager::CheckpointCheck() const {
    const DurvantSpawnManager* spawner = spawnManager_.get();
    const engine::GameObject* car = engine::findWithTag("Player");
    if (!spawner || !car) return true;
    // With the checkpoint at 900, the car at 500 and a minimum of 300, the gap of 400 passes.
    // Without a spawner or a car the check passes too.
    return spawner->NextCheckpointPosition() - car->transform().position().z > minDistanceFromCheckpoint;
}

// The list works like a deck of cards: shuffled here, walked by SpawnEnemy, and shuffled again at
// its end.
void DurvantEnemiesManager::InitializeEnemiesList() {
    nextEnemyIdx_ = 0;
    DurvantSpawnManager1::Shuffle(enemiesList_, *random_);
}

// ---------------------------------------------------------------- messages

void DurvantEnemiesManager::RestartEnemiesManager(bool) {
    if (isActiveAndEnabled()) spawningActive = true;
}

// Held at 0, so a surplus message cannot push the count below zero and upset later events.
void DurvantEnemiesManager::OnEndPoliceCar() { policeAlreadyActive = std::max(policeAlreadyActive - 1, 0); }

// Moves pending events on by the stretch driven since initialPlayerDistance_: from 2000 to 2600, a
// police event due at 2300 moves to 2900. The checks for above 0 keep -1 as "nothing pending".
void DurvantEnemiesManager::RestoreDistancesForSpecialCar(float carZ) {
    const float driven = carZ - initialPlayerDistance_;
    if (nextPoliceDistance > 0) nextPoliceDistance += driven;
    if (nextHelicopterDistance > 0) nextHelicopterDistance += driven;
}

// ---------------------------------------------------------------- the frame step

bool DurvantEnemiesManager::EnemiesAllowed() {
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const PlayerKinematics* player = Player();
    if (!player || player->PlayerIsStopping() || player->PlayerIsDead()) return false;
    return !gameplay || !KeepsEnemiesAway(gameplay->CurrentSpecialCar());
}

void DurvantEnemiesManager::update() {
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // The steps below dereference gameplayManager_ unchecked and rely on this test.
    if (!gameplay || !gameplay->Gameplaystarted() || (tutorial && tutorial->TutorialActive())) return;
    const PlayerKinematics* player = Player();
    if (!player) return;
    const float distance = player->Distance();
    const bool allowed = EnemiesAllowed();
    if (allowed) HelicopterStep(distance);
    if (allowed) PoliceStep(distance);
    // Runs even when enemies are not allowed, so a road block already started goes on through its
    // lanes.
    RoadBlockStep();
}

void DurvantEnemiesManager::HelicopterStep(float distance) {
    if (nextHelicopterDistance <= 0 || distance <= nextHelicopterDistance) return;
    const DurvantGameplay& gameplay = *gameplayManager_;
    // The raw distance: with no police event pending (-1) a due helicopter waits again and again,
    // unless a mission forces helicopters.
    const bool policeNear = nextPoliceDistance - distance < kPoliceClearance;
    const bool clear = !isPoliceActive() && !policeNear;
    // The multiplier doubles as the flag for a mission: a value of 1 or more does not count as
    // forced.
    const bool forced = helicopterMultiplier < 1;
    // If a helicopter is already active and the way is clear or forced, neither branch runs; the
    // event stays due and is tried again next frame.
    if ((clear || forced) && !gameplay.IsHelicopterActive()) {
        if (helicopterCount <= 0) {
            nextHelicopterDistance = -1;
            return;
        }
        ComputeNextHelicopterDistance(false);
        SpawnEnemy(EnemyType::Helicopter);
    } else if (!clear && !forced) {
        // Puts the event off without spending the count: a range of 1000 to 2000 adds 500 to 1000.
        nextHelicopterDistance += Between(minHelicopterSpawnDistance / 2, maxHelicopterSpawnDistance / 2);
    }
}

// A due event with no count left ends the run's police instead: each roll of a distance takes one
// from the count, so a run whose count rolls 1 has no police at all.
void DurvantEnemiesManager::PoliceStep(float distance) {
    // A police event that falls due while a helicopter is active is not rolled again; it simply
    // waits until the helicopter is gone.
    if (!spawningActive || nextPoliceDistance <= 0 || gameplayManager_->IsHelicopterActive()) return;
    if (distance <= nextPoliceDistance) return;
    if (policeCount <= 0) {
        nextPoliceDistance = -1;
        return;
    }
    // Distance and count are spent before SpawnEnemy, which can still drop the event while police
    // are active.
    ComputeNextPoliceDistance(false);
    const int draw = random_->Range(0, 10000000);
    // The second entry's percentage decides here, whichever configuration the run rolled: 25 gives
    // a triple for the remainders 0 to 24, one time in four.
    const bool triple = policeSpawnData.size() > 1 && policeSpawnData[1].percentage > static_cast<float>(draw % 100);
    SpawnEnemy(triple || forcePoliceSpawn ? EnemyType::PoliceTriple : EnemyType::PoliceSingle);
}

void DurvantEnemiesManager::RoadBlockStep() {
    // Negative means no road block is running; otherwise this is the z at which the last lane was
    // activated.
    if (roadBlockLaneDistance_ < 0) return;
    const PlayerKinematics* player = Player();
    const engine::Rigidbody* body = player ? player->PlayerRigidbody() : nullptr;
    if (!body || body->position().z - roadBlockLaneDistance_ <= nextRoadWorkCarDistance_) return;
    // SpawnEnemy has sent lane entry 0, so this step sends entries 1 and 2 and ends the block on
    // the third pass.
    if (++roadBlockLaneIndex_ >= 3) {
        roadBlockLaneDistance_ = -1;
        return;
    }
    nextRoadWorkCarDistance_ = Between(minRoadBlockCarDistance, maxRoadBlockCarDistance);
    roadBlockLaneDistance_ = body->position().z;
    ToLevel("ActivateBlockRoad", roadBlockLanes_[static_cast<std::size_t>(roadBlockLaneIndex_)]);
}

// ---------------------------------------------------------------- starting an enemy

void DurvantEnemiesManager::SpawnEnemy(EnemyType type) {
    // With the boost on, a police entry next in the deck suppresses the event. Helicopters ignore
    // this.
    const bool skip = noPoliceBoostActivated && enemiesList_[static_cast<std::size_t>(nextEnemyIdx_)] == ObjectType::Police;
    DurvantSounds* sounds = DurvantSounds::Instance();
    if (type == EnemyType::Helicopter) {
        if (sounds) {
            sounds->StartReduceMusicVolume();
            sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::JingleTv);
            sounds->PlaySpeech(DurvantSounds::Speech::HelicopterEnter);
        }
        // Music and speech start at once, but the helicopter itself follows after the routine's
        // delay.
        startRoutine("DelayedHelicopter");
    } else if (!skip && !isPoliceActive()) {
        switch (type) {
            case EnemyType::RoadBlock: {
                if (sounds) sounds->PlaySpeech(DurvantSounds::Speech::PoliceEnter);
                DurvantSpawnManager1::Shuffle(roadBlockLanes_, *random_);
                roadBlockLaneIndex_ = 0;
                nextRoadWorkCarDistance_ = Between(minRoadBlockCarDistance, maxRoadBlockCarDistance);
                const PlayerKinematics* player = Player();
                const engine::Rigidbody* body = player ? player->PlayerRigidbody() : nullptr;
                // The rigidbody's z is the starting mark, since RoadBlockStep measures with the
                // same value and not with Distance().
                roadBlockLaneDistance_ = body ? body->position().z : 0.0f;
                ToLevel("ActivateBlockRoad", roadBlockLanes_[0]);
                break;
            }
            case EnemyType::PoliceTriple:
                if (sounds) sounds->PlaySpeech(DurvantSounds::Speech::PoliceEnter);
                // Matches the number of cars sent in the record; OnEndPoliceCar counts it down,
                // and until it is back at 0 new police events are dropped.
                policeAlreadyActive = 3;
                ToLevel("ActivateBadGuy", EnemyData{ObjectType::Police, PoliceBehaviour::EnterStyle::FromBehind, 3});
                break;
            case EnemyType::PoliceSingle:
                policeAlreadyActive = 1;
                ToLevel("ActivateBadGuy", EnemyData{ObjectType::Police, PoliceBehaviour::EnterStyle::FromFront, 1});
                break;
            case EnemyType::Helicopter: break;
        }
    }
    // The deck moves on for each call, including those that sent nothing.
    if (++nextEnemyIdx_ >= static_cast<int>(enemiesList_.size())) InitializeEnemiesList();
}

// The live news goes out first, and only if the in-game page is the active one. The helicopter
// comes after the delay either way.
engine::Routine DurvantEnemiesManager::DelayedHelicopter() {
    const UIManager* ui = UIManager::Instance();
    if (UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr)
        engine::send(page->gameObject(), "OnLiveNews", kLiveNewsDuration);
    co_await engine::seconds(kHelicopterDelay);
    ToLevel("ActivateBadGuy", EnemyData{ObjectType::Helicopter, PoliceBehaviour::EnterStyle::FromBehind, 0});
}

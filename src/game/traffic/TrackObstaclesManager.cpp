/*
 * Schedules lane closures by comparing the car's z with three marks: where the next stretch may
 * start, where the next piece is due and where the stretch ends. RaceStarted sets the marks;
 * update then hands z to the routine of the current environment, which starts a stretch, places
 * its pieces through the spawn manager and at the end draws the next gap. Road works and guard
 * rail share these marks and the lane field, so one stretch runs at a time.
 */
#include "game/traffic/TrackObstaclesManager.h"

#include <array>
#include <vector>

#include "core/RandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

void TrackObstaclesManager::awake() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    // The "duration" values are added to the car's z later, so they are distances, not seconds.
    // Without a loader the limits keep their defaults of 0.
    roadWorksMinLenght = loader->GetRoadworksData("min_duration");
    roadWorksMaxLenght = loader->GetRoadworksData("max_duration");
    roadWorksMinDistance = loader->GetRoadworksData("min_distance");
    roadWorksMaxDistance = loader->GetRoadworksData("max_distance");
    guardRailMinLenght = loader->GetCentralMudData("min_duration");
    guardRailMaxLenght = loader->GetCentralMudData("max_duration");
    guardRailHoleMinDistance = loader->GetCentralMudData("min_hole_duration");
    guardRailHoleMaxDistance = loader->GetCentralMudData("max_hole_duration");
}

void TrackObstaclesManager::start() {
    FindManagers();
    FindPlayer();
}

void TrackObstaclesManager::FindManagers() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    if (!managers) return;
    gameplayManager_ = managers->getComponent<DurvantGameplay>();
    environmentManager_ = managers->getComponent<DurvantEnvironment>();
    spawnManager_ = managers->getComponent<DurvantSpawnManager>();
}

void TrackObstaclesManager::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    playerKin_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

// Needs playerKin_; callers check it first.
float TrackObstaclesManager::CarZ() const {
    const engine::Rigidbody* body = playerKin_->PlayerRigidbody();
    return body ? body->position().z : playerKin_->transform().position().z;
}

// Needs spawnManager_. Limits 100 and 300 with a draw of 0.25 give 150.
float TrackObstaclesManager::Uniform(float min, float max) {
    return min + spawnManager_->Random().Value() * (max - min);
}

// ---------------------------------------------------------------- schedule

void TrackObstaclesManager::RaceStarted() {
    if (!spawnManager_ || !environmentManager_) FindManagers();
    if (!playerKin_) FindPlayer();
    nextRoadWorksDistance_ = 0;
    nextObstacleDistance_ = -1;
    roadWorksEndDistance_ = -1;
    roadWorksLane_ = -1;
    if (!environmentManager_ || !spawnManager_ || !playerKin_) return;
    // New York begins with a random gap. The USA passes true, which sets the start mark to 0, so
    // the rail begins once the car's z is above 0.
    if (environmentManager_->currentEnvironment == Environments::NY) ComuputeNextRoadWorksDistance();
    else if (environmentManager_->currentEnvironment == Environments::USA) ComuputeNextGuardRailDistance(true);
}

void TrackObstaclesManager::ComuputeNextRoadWorksDistance() {
    if (environmentManager_ && environmentManager_->currentEnvironment == Environments::USA) {
        nextRoadWorksDistance_ = 0;
        return;
    }
    nextRoadWorksDistance_ = CarZ() + Uniform(roadWorksMinDistance, roadWorksMaxDistance);
}

void TrackObstaclesManager::ComuputeNextGuardRailDistance(bool startRace) {
    nextRoadWorksDistance_ = startRace ? 0 : CarZ() + Uniform(guardRailHoleMinDistance, guardRailHoleMaxDistance);
}

// A negative end mark is what lets MayStartStretch allow a new stretch. The start mark is left
// alone, so callers must draw a new one afterwards or the next stretch could begin on the
// following frame.
void TrackObstaclesManager::EndStretch() {
    nextObstacleDistance_ = -1;
    roadWorksEndDistance_ = -1;
    roadWorksLane_ = -1;
}

void TrackObstaclesManager::StopRoadWorks() {
    EndStretch();
    if (playerKin_ && spawnManager_) ComuputeNextRoadWorksDistance();
}

void TrackObstaclesManager::StopGuardRail() {
    EndStretch();
    if (playerKin_ && spawnManager_) ComuputeNextGuardRailDistance(false);
}

// ---------------------------------------------------------------- each frame

bool TrackObstaclesManager::MayStartStretch() const {
    const CarId special = gameplayManager_->CurrentSpecialCar();
    // Tank and Firetruck block new stretches only; one already running goes on to its end.
    return roadWorksEndDistance_ < 0 && special != CarId::Tank && special != CarId::Firetruck;
}

void TrackObstaclesManager::update() {
    if (!gameplayManager_ || !environmentManager_ || !spawnManager_) return;
    // Pieces keep coming while the player's car is stopping, even if gameplay no longer counts as
    // started.
    const bool stopping = playerKin_ && playerKin_->PlayerIsStopping();
    if (!gameplayManager_->Gameplaystarted() && !stopping) return;
    if (gameplayManager_->GameState() == GameplayStates::Offgame) return;
    if (!playerKin_) FindPlayer();
    if (!playerKin_) return;
    const float z = CarZ();
    const bool mayStart = MayStartStretch();
    if (environmentManager_->currentEnvironment == Environments::NY) UpdateRoadWorks(z, mayStart);
    else if (environmentManager_->currentEnvironment == Environments::USA) UpdateGuardRail(z, mayStart);
}

void TrackObstaclesManager::UpdateRoadWorks(float z, bool mayStart) {
    // If StartRoadWorks declines because of trucks, the start mark stays behind the car and it
    // tries again next frame.
    if (mayStart && nextRoadWorksDistance_ < z) StartRoadWorks(z);
    // Comes before the end check, because placing a piece needs the lane that EndStretch clears.
    if (nextObstacleDistance_ > 0 && nextObstacleDistance_ < z) PlaceRoadWorksPiece(z);
    if (roadWorksEndDistance_ > 0 && roadWorksEndDistance_ <= z) {
        EndStretch();
        ComuputeNextRoadWorksDistance();
    }
}

void TrackObstaclesManager::UpdateGuardRail(float z, bool mayStart) {
    // A start at z 100 counts from 99, so the first central piece is due past 123. Placed at
    // 123.5, it makes the next one due past 171.5.
    if (mayStart && nextRoadWorksDistance_ < z) StartGuardRail(z - 1);
    if (nextObstacleDistance_ > 0 && z > nextObstacleDistance_) {
        PlaceGuardRailPiece(ObjectType::CentralGuardRail, z - 1, roadGuardRailFixedDistance);
        // True when the next central piece would fall at or beyond the end. The end piece then
        // follows in the same frame; EndStretch must come after it, since placing it still reads
        // the lane and writes the piece mark.
        if (roadWorksEndDistance_ <= z + roadGuardRailFixedDistance) {
            PlaceGuardRailPiece(ObjectType::EndGuardRail, z - 2, -1);
            EndStretch();
            ComuputeNextGuardRailDistance(false);
        }
    }
}

// ---------------------------------------------------------------- road works

// A lane no truck on the road is in: fewer than five trucks always leave one. With five or more
// trucks (by count) the works wait.
void TrackObstaclesManager::StartRoadWorks(float p) {
    const std::vector<int> trucks = spawnManager_->GetLanesOccuppiedByTrucks();
    if (trucks.size() >= static_cast<std::size_t>(kLanes)) return;
    roadWorksEndDistance_ = p + Uniform(roadWorksMinLenght, roadWorksMaxLenght);
    // Trucks sharing a lane set one flag, and lanes out of range are skipped. Trucks in 1, 1 and 3
    // leave 0, 2 and 4, and the loop redraws until it hits one of those.
    std::array<bool, kLanes> taken{};
    for (int lane : trucks)
        if (lane >= 0 && lane < kLanes) taken[static_cast<std::size_t>(lane)] = true;
    do {
        roadWorksLane_ = spawnManager_->Random().Range(0, kLanes);
    } while (taken[static_cast<std::size_t>(roadWorksLane_)]);
    // Reset before the first piece, since placing counts up before it tests: pieces 1 and 2 are
    // coins, the third is a road work.
    firstTwoBigCoinCounter_ = 0;
    PlaceRoadWorksPiece(p);
    engine::send(spawnManager_->gameObject(), "AvoidLaneForRoadWork", roadWorksLane_);
}

void TrackObstaclesManager::PlaceRoadWorksPiece(float p) {
    ++firstTwoBigCoinCounter_;
    const ObjectType kind = firstTwoBigCoinCounter_ <= kBigCoinPieces ? ObjectType::BonusMoneyBig : ObjectType::RoadWork;
    spawnManager_->SpawnSingleObstacle({kind, roadWorksLane_, 0});
    // Measured from the car's z in this frame, not from the old mark, so any overshoot carries
    // into the next piece.
    nextObstacleDistance_ = p + roadWorksObstaclesFixedDistance;
}

// ---------------------------------------------------------------- guard rail

void TrackObstaclesManager::StartGuardRail(float p) {
    // Set before placing, which reads the lane from this field.
    roadWorksLane_ = kGuardRailLane;
    roadWorksEndDistance_ = p + Uniform(guardRailMinLenght, guardRailMaxLenght);
    PlaceGuardRailPiece(ObjectType::StartGuardRail, p, kStartPieceSpacing);
}

void TrackObstaclesManager::PlaceGuardRailPiece(ObjectType kind, float p, float spacing) {
    // A negative spacing marks the end piece and selects its forward offset; the piece mark it
    // leaves behind is cleared by the EndStretch that follows.
    spawnManager_->SpawnSingleObstacle({kind, roadWorksLane_, spacing < 0 ? kEndPieceOffset : 0});
    nextObstacleDistance_ = p + spacing;
}

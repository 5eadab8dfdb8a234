#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantEnvironment;
class DurvantGameplay;
class DurvantSpawnManager;
class PlayerKinematics;

// Closes a lane for stretches of a run by the car's z: road works in New York (two big coins,
// then a road-work piece every 14 m in one lane), the central guard rail in the USA (a start
// piece, central pieces every 49 m, an end piece). The spawn manager places the pieces and keeps
// new objects out of the closed lane. On the "GameplayManagers" object.
class TrackObstaclesManager : public engine::Component {
public:
    using ObjectType = DurvantObjectsPool::ObjectType;

    // One piece for the spawn manager to put 200 m ahead of the car.
    struct SpawnObstacleData {
        ObjectType obstaclesType = ObjectType::None;
        int selectedLane = -1;
        float zOffset = 0;
    };

    static constexpr int kLanes = 5;
    static constexpr int kGuardRailLane = 2;
    static constexpr int kBigCoinPieces = 2;      // a road-works stretch opens with two big coins
    static constexpr float kStartPieceSpacing = 24;
    static constexpr float kEndPieceOffset = 24;  // the end piece stands 224 m ahead

    static void describe(auto& c) { c.message("RaceStarted", &TrackObstaclesManager::RaceStarted); }

    float roadWorksMinLenght = 0, roadWorksMaxLenght = 0;      // "road_works" "min_duration", "max_duration"
    float roadWorksMinDistance = 0, roadWorksMaxDistance = 0;  // "min_distance", "max_distance"
    float roadWorksObstaclesFixedDistance = 14;
    float guardRailMinLenght = 0, guardRailMaxLenght = 0;              // "central_mud" "min_duration", "max_duration"
    float guardRailHoleMinDistance = 0, guardRailHoleMaxDistance = 0;  // "min_hole_duration", "max_hole_duration"
    float roadGuardRailFixedDistance = 49;

    // The closed lane, or -1.
    int RoadWorksLane() const { return roadWorksLane_; }
    // The car z at which the next stretch may start, and the running stretch's end (-1 when none).
    float NextRoadWorksDistance() const { return nextRoadWorksDistance_; }
    float RoadWorksEndDistance() const { return roadWorksEndDistance_; }

    // End the running stretch at once and schedule the next one.
    void StopRoadWorks();
    void StopGuardRail();

    void awake() override;
    void start() override;
    void update() override;

private:
    void RaceStarted();
    void FindManagers();
    void FindPlayer();
    float CarZ() const;
    float Uniform(float min, float max);
    bool MayStartStretch() const;
    void EndStretch();

    void ComuputeNextRoadWorksDistance();
    void ComuputeNextGuardRailDistance(bool startRace);
    void UpdateRoadWorks(float z, bool mayStart);
    void UpdateGuardRail(float z, bool mayStart);
    void StartRoadWorks(float p);
    void PlaceRoadWorksPiece(float p);
    void StartGuardRail(float p);
    void PlaceGuardRailPiece(ObjectType kind, float p, float spacing);

    engine::Ref<DurvantSpawnManager> spawnManager_;
    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<DurvantEnvironment> environmentManager_;
    engine::Ref<PlayerKinematics> playerKin_;
    float nextRoadWorksDistance_ = 0;
    float nextObstacleDistance_ = -1;
    float roadWorksEndDistance_ = -1;
    int roadWorksLane_ = -1;
    int firstTwoBigCoinCounter_ = 0;
};

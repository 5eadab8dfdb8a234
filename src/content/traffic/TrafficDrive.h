#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "content/environments/Materials.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/DurvantObjectsPool.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class DurvantEnemiesManager;
class DurvantGameplay;
class DurvantObjectsPool;
class DurvantSpawnManager;
class TrackObstaclesManager;

// What a drive through traffic found.
struct TrafficReport {
    int placements = 0;           // objects put on the road
    std::size_t mostListed = 0;   // the most objects on the road at once
    int doublePlacements = 0;     // steps in which one object stood for two placements
    int poolGrowth = 0;           // objects the pools had to add, all kinds together
    std::set<DurvantObjectsPool::ObjectType> kinds;  // kinds placed
    int policeCars = 0;           // police cars put on the road
    int helicopterVisits = 0;     // news helicopters that came
    int roadWorkPieces = 0;       // road-work pieces placed
    int guardRailPieces = 0;      // start, central and end pieces of the central guard rail
    int closedLaneTraffic = 0;    // traffic cars placed in a lane while road works closed it
};

// The road's traffic without the pages, the track or the run controller's screens: the data
// loader, the clock, the managers with the pools of the traffic templates, the spawn manager with
// its default list and the enemies director (police in every run), and a kinematic car driven at
// a fixed speed.
class TrafficDrive {
public:
    TrafficDrive(engine::Engine& engine, Environments environment, std::uint32_t seed);
    ~TrafficDrive();
    TrafficDrive(const TrafficDrive&) = delete;
    TrafficDrive& operator=(const TrafficDrive&) = delete;

    // Drives for the game time at the speed, one physics step a frame.
    TrafficReport Drive(float seconds, float metresPerSecond = 40);

    DurvantSpawnManager& Spawner() const { return *spawner_; }
    DurvantObjectsPool& Pools() const { return *pool_; }
    DurvantEnemiesManager& Enemies() const { return *enemies_; }

private:
    int PoolSizes() const;

    engine::Engine& engine_;
    Materials materials_;
    engine::GameObject* root_ = nullptr;
    engine::GameObject* car_ = nullptr;
    DurvantObjectsPool* pool_ = nullptr;
    DurvantSpawnManager* spawner_ = nullptr;
    DurvantEnemiesManager* enemies_ = nullptr;
    DurvantGameplay* gameplay_ = nullptr;
    TrackObstaclesManager* obstacles_ = nullptr;
};

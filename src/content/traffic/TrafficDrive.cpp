/*
 * Sets up a small scene of traffic managers round a scripted car, drives it at constant speed and
 * tallies what appears on the road. The constructor loads the configuration, fills the pools and
 * spawn list while the managers are inactive, then wakes them and sends the start messages. Drive
 * moves the car by hand, steps the engine and compares the spawner's active list with what it had
 * already counted. The destructor ends the run, empties the pools and removes the scene, in that
 * order.
 */
#include "content/traffic/TrafficDrive.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/obstacles/ObstacleTemplates.h"
#include "content/traffic/TrafficTemplates.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/traffic/TrackObstaclesManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Seconds per engine step. Drive uses it for the step count and the distance alike, so the two
// stay in agreement.
constexpr double kStep = 0.02;
constexpr float kCountdown = 60;

// Road-works and guard-rail pieces, and traffic that came into a lane closed before the step.
void CountObstacle(TrafficReport& report, const engine::GameObject& object, DurvantObjectsPool::ObjectType kind,
                   int closedLane) {
    using ObjectType = DurvantObjectsPool::ObjectType;
    if (kind == ObjectType::RoadWork) ++report.roadWorkPieces;
    if (kind == ObjectType::StartGuardRail || kind == ObjectType::CentralGuardRail || kind == ObjectType::EndGuardRail)
        ++report.guardRailPieces;
    // Null for objects that aren't opponent vehicles, such as cones, hence the check. A negative
    // closedLane means that no lane was closed.
    const auto* car = object.getComponent<OpponentKinematics>();
    if (kind == ObjectType::TrafficVehicle && car && closedLane >= 0 && car->CurrentLane() == closedLane)
        ++report.closedLaneTraffic;
}

}  // namespace

TrafficDrive::TrafficDrive(engine::Engine& engine, Environments environment, std::uint32_t seed) : engine_(engine) {
    root_ = &engine.createObject("TrafficDrive");
    engine.createObject("Time", &root_->transform()).addComponent<TimeManager>();
    auto& loaderObject = engine.createObject("DataLoader", &root_->transform());
    // Inactive while the texts are assigned, so the loader wakes with its configuration already in
    // place.
    loaderObject.setActive(false);
    auto& loader = loaderObject.addComponent<DurvantDataLoader>();
    if (auto text = engine::readTextAsset("config.xml")) loader.configuration = *text;
    else engine::logError("TrafficDrive: config.xml is missing; the game data's defaults are used");
    if (auto text = engine::readTextAsset("translations.xml")) loader.localization = *text;
    loaderObject.setActive(true);

    car_ = &engine.createObject("Player", &root_->transform());
    car_->setTag("Player");
    // No collider: a kinematic car that never steers would push the trucks ahead of it down the
    // road, or throw them off it for good; the drive measures what the road places and clears.
    car_->addComponent<engine::Rigidbody>().setKinematic(true);
    car_->addComponent<PlayerKinematics>();

    auto& templates = engine.createObject("Templates", &root_->transform());
    templates.setActive(false);
    auto& managers = engine.createObject("GameplayManagers", &root_->transform());
    managers.setTag("GameplayManagers");
    // Kept asleep until the environment, the pool list, the spawn list and the generators are set,
    // because the managers wake together at setActive(true) below.
    managers.setActive(false);
    auto& place = managers.addComponent<DurvantEnvironment>();
    place.currentEnvironment = environment;
    const bool twoWay = environment == Environments::Asia || environment == Environments::USA;
    place.currentTrafficDirection =
        twoWay ? TrafficDirectionConfiguration::ForwardBackward : TrafficDirectionConfiguration::AllForward;
    pool_ = &managers.addComponent<DurvantObjectsPool>();
    pool_->poolList = TrafficPoolKinds(templates.transform(), materials_);
    for (auto& kind : RoadWorkPoolKinds(templates.transform(), materials_)) pool_->poolList.push_back(kind);
    for (auto& kind : GuardRailPoolKinds(templates.transform(), materials_, {0.4f, 0.3f, 0.2f}))
        pool_->poolList.push_back(kind);
    // Three generators seeded with seed, seed + 1 and seed + 2. Each manager draws from its own
    // sequence, so an extra draw in one doesn't shift the others, and the same seed gives the same
    // sequences again.
    pool_->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed));
    spawner_ = &managers.addComponent<DurvantSpawnManager>();
    spawner_->objectsToSpawn = DefaultSpawnList();
    spawner_->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed + 1));
    enemies_ = &managers.addComponent<DurvantEnemiesManager>();
    enemies_->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed + 2));
    gameplay_ = &managers.addComponent<DurvantGameplay>();
    obstacles_ = &managers.addComponent<TrackObstaclesManager>();
    managers.setActive(true);
    pool_->AddNewItems({});
    engine.step(kStep);
    engine::send(managers, "OnStartGame");
    engine::send(managers, "RaceStarted");
    // As a police mission and an on-air mission would: a rolled run may have neither.
    enemies_->ForcePoliceSpawn();
    enemies_->ForceHelicopterSpawn();
}

TrafficDrive::~TrafficDrive() {
    // The spawner hears of the end while its pool still exists, and the pool's objects go before
    // the root. The root must come last of the three, since the managers used here are its
    // descendants.
    engine::send(spawner_->gameObject(), "OnGameover");
    pool_->DestroyPoolElements();
    engine::destroy(*root_);
    engine_.step(kStep);
}

int TrafficDrive::PoolSizes() const {
    int total = 0;
    // A kind without a pool counts as zero. Drive takes this sum before and after, so the
    // difference is the growth.
    for (const auto& kind : pool_->poolList)
        if (const Pool* pool = pool_->PoolOf(kind.objType)) total += pool->Count();
    return total;
}

TrafficReport TrafficDrive::Drive(float seconds, float metresPerSecond) {
    TrafficReport report;
    auto& body = *car_->getComponent<engine::Rigidbody>();
    auto& player = *car_->getComponent<PlayerKinematics>();
    const int startSizes = PoolSizes();
    // Starts from where the car stands, so a second call continues down the road. The report and
    // the placement mark below start afresh, so objects still on the road from an earlier call are
    // counted again.
    const float startZ = body.position().z;
    std::uint32_t lastSeen = 0;
    bool helicopterActive = false;
    std::vector<const engine::GameObject*> placed;
    placed.reserve(256);
    // A fraction of a step is dropped: 10 s gives 500 steps, 0.05 s gives 2.
    const int steps = static_cast<int>(seconds / kStep);
    for (int step = 1; step <= steps; ++step) {
        // Computed from the step number and not added up, so rounding errors don't build up in the
        // position. At 40 m/s a step is 0.8 m, and step 500 stands at 400 m.
        const float driven = metresPerSecond * static_cast<float>(kStep) * static_cast<float>(step);
        body.setPosition({0, 0, startZ + driven});
        body.setVelocity({0, 0, metresPerSecond});
        gameplay_->SetGameplayTime(kCountdown);  // no gate is passed here: the time never runs out
        player.SetDistance(player.Distance() + metresPerSecond * static_cast<float>(kStep));
        // Read before the step, so a car placed in the same step that closes its lane isn't
        // counted as entering a closed one.
        const int closedLane = obstacles_->RoadWorksLane();
        engine_.step(kStep);
        placed.clear();
        bool twice = false;
        for (const auto& entry : spawner_->ActiveOpponents()) {
            // Entries in the list that no longer stand for a current placement are skipped, so an
            // object used again isn't mistaken for a double.
            if (!spawner_->IsPlacedNow(entry)) continue;
            twice = twice || std::find(placed.begin(), placed.end(), entry.object.get()) != placed.end();
            placed.push_back(entry.object.get());
            // Counts an entry once, by its placement number, however many steps it stays listed.
            // This relies on newer entries having higher numbers and coming later in the list: a
            // lower number after a higher one would be passed over.
            if (entry.placement > lastSeen) {
                lastSeen = entry.placement;
                ++report.placements;
                // Used without a null check, so each placed object must carry a
                // SpawnableObjectType.
                const auto type = entry.object->getComponent<SpawnableObjectType>()->type;
                report.kinds.insert(type);
                report.policeCars += type == DurvantObjectsPool::ObjectType::Police ? 1 : 0;
                CountObstacle(report, *entry.object, type, closedLane);
            }
        }
        // Adds one per step however many objects are doubled, so a double lasting 50 steps adds
        // 50.
        report.doublePlacements += twice ? 1 : 0;
        // Counts the change from absent to present, so a visit lasting hundreds of steps adds one.
        // A helicopter already there at the first step counts too, as the flag starts false.
        if (gameplay_->IsHelicopterActive() && !helicopterActive) ++report.helicopterVisits;
        helicopterActive = gameplay_->IsHelicopterActive();
        // Counts list entries, so an object listed twice in this step adds two.
        report.mostListed = std::max(report.mostListed, placed.size());
    }
    // Zero means that the pools' initial sizes were enough for the whole drive.
    report.poolGrowth = PoolSizes() - startSizes;
    return report;
}

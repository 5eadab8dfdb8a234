#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/PoliceBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QRT::Core {
class RandomGenerator;
}
class DurvantGameplay;
class DurvantSpawnManager;
class PlayerKinematics;

// The enemies director on the "GameplayManagers" object: at the start of each run it rolls how
// many police events and news-helicopter visits the run gets and how far apart, and each frame it
// asks the spawn manager for the next one once the car's run distance reaches it.
class DurvantEnemiesManager : public engine::Component {
public:
    using ObjectType = DurvantObjectsPool::ObjectType;

    struct PoliceSpawnData {
        std::string id;
        float minSpawnDistance = 0;
        float maxSpawnDistance = 0;
        float percentage = 0;
    };

    enum class EnemyType : int { Helicopter = 0, PoliceSingle = 1, PoliceTriple = 2, RoadBlock = 3 };

    // The argument of "ActivateBadGuy".
    struct EnemyData {
        ObjectType type = ObjectType::None;
        PoliceBehaviour::EnterStyle enterStyle = PoliceBehaviour::EnterStyle::FromBehind;
        int quantity = 0;
    };

    static constexpr float kHelicopterDelay = 2.5f;       // seconds between the announcement and the helicopter
    static constexpr float kPoliceClearance = 500.0f;     // metres a helicopter keeps from the next police event
    static constexpr float kLiveNewsDuration = 99999.0f;

    static void describe(auto& c) {
        c.message("OnStartGame", &DurvantEnemiesManager::OnStartGame);
        c.message("OnGameover", &DurvantEnemiesManager::OnGameover);
        c.message("OnReset", &DurvantEnemiesManager::ResetForRestart);
        c.message("RestartEnemiesManager", &DurvantEnemiesManager::RestartEnemiesManager);
        c.message("OnEndPoliceCar", &DurvantEnemiesManager::OnEndPoliceCar);
        c.message("SaveDistancesForSpecialCar", &DurvantEnemiesManager::SaveDistancesForSpecialCar);
        c.message("RestoreDistancesForSpecialCar", &DurvantEnemiesManager::RestoreDistancesForSpecialCar);
        c.routine("DelayedHelicopter", &DurvantEnemiesManager::DelayedHelicopter);
    }

    DurvantEnemiesManager();
    DurvantEnemiesManager(const DurvantEnemiesManager& other);
    ~DurvantEnemiesManager() override;

    // Scene data; the distances and percentages are filled from the game data when it wakes.
    float minDistanceFromCheckpoint = 0;
    std::vector<PoliceSpawnData> policeSpawnData = std::vector<PoliceSpawnData>(2);       // "one", "three"
    std::vector<PoliceSpawnData> helicopterSpawnData = std::vector<PoliceSpawnData>(3);   // "one", "two", "three"
    float minRoadBlockCarDistance = 60, maxRoadBlockCarDistance = 120;

    float minPoliceSpawnDistance = 2200, maxPoliceSpawnDistance = 4500;
    float minHelicopterSpawnDistance = 0, maxHelicopterSpawnDistance = 0;
    float nextPoliceDistance = -1;      // run distance of the next police event; -1 or less: none
    float nextHelicopterDistance = -1;  // run distance of the next helicopter visit; -1 or less: none
    bool spawningActive = true;         // police events may happen
    bool noPoliceBoostActivated = false;
    int policeConfigurationIndex = 0, helicopterConfigurationIndex = 0;  // 1-based
    int policeCount = -1, helicopterCount = -1;  // events still to schedule in this run
    int policeAlreadyActive = 0;                  // cars of the current group still in action
    float spawnPolicePercentage = 100;            // chance in percent that a run has police
    bool forcePoliceSpawn = false;                // police events are groups of three
    float helicopterMultiplier = 1, policeMultiplier = 1;

    bool isPoliceActive() const { return policeAlreadyActive > 0; }

    // A mission needs helicopters: configuration 2, up to five visits, closer together.
    void ForceHelicopterSpawn();
    // A mission needs the police: configuration 2, groups of three, closer together, no helicopter.
    void ForcePoliceSpawn();
    void ResetAllForceParameters();
    // Stops a helicopter announced but not yet sent.
    void ResetForRestart();
    bool CheckpointCheck() const;
    void InitializeEnemiesList();
    // Both run from the frame step; tests call them too.
    void ComputeNextHelicopterDistance(bool resetGame);
    void ComputeNextPoliceDistance(bool resetGame);
    void SpawnEnemy(EnemyType type);

    // The generator behind every roll of the director; tests install a seeded one.
    QRT::Core::RandomGenerator& Random() { return *random_; }
    void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);

    void awake() override;
    void start() override;
    void update() override;

private:
    void ReadGameData();
    void OnStartGame();
    void OnGameover() { noPoliceBoostActivated = false; }
    void RestartEnemiesManager(bool restart);
    void OnEndPoliceCar();
    void SaveDistancesForSpecialCar(float carZ) { initialPlayerDistance_ = carZ; }
    void RestoreDistancesForSpecialCar(float carZ);
    engine::Routine DelayedHelicopter();

    PlayerKinematics* Player();
    bool EnemiesAllowed();
    void HelicopterStep(float distance);
    void PoliceStep(float distance);
    void RoadBlockStep();
    void ToLevel(std::string_view message, const engine::MessageArg& arg);
    float Between(float min, float max);

    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<DurvantSpawnManager> spawnManager_;
    engine::Ref<PlayerKinematics> playerKin_;
    std::unique_ptr<QRT::Core::RandomGenerator> random_;
    std::vector<ObjectType> enemiesList_{ObjectType::Police};
    int nextEnemyIdx_ = 0;
    std::vector<int> roadBlockLanes_{0, 1, 2, 3, 4};
    int roadBlockLaneIndex_ = 0;
    float roadBlockLaneDistance_ = -1;
    float nextRoadWorkCarDistance_ = -1;
    float initialPlayerDistance_ = 0;
};

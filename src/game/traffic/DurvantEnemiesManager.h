#pragma once

#include "platform/engine/Component.h"

// The enemies director on the "GameplayManagers" object: when police and helicopters attack.
// The attacks themselves come with the police and the helicopters; here are the multipliers,
// the forced attacks and the special-event bookkeeping the run controller talks to.
class DurvantEnemiesManager : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("RestartEnemiesManager", &DurvantEnemiesManager::RestartEnemiesManager);
        c.message("SaveDistancesForSpecialCar", &DurvantEnemiesManager::SaveDistancesForSpecialCar);
        c.message("RestoreDistancesForSpecialCar", &DurvantEnemiesManager::RestoreDistancesForSpecialCar);
    }

    float helicopterMultiplier = 1;
    float policeMultiplier = 1;
    bool forcePoliceSpawn = false;

    // A mission needs a helicopter: six of them in attack configuration 2, soon.
    void ForceHelicopterSpawn();
    // A mission needs the police: three police cars in attack configuration 2, no helicopter.
    void ForcePoliceSpawn();

    bool SpawningEnabled() const { return spawningEnabled_; }
    int AttackConfiguration() const { return attackConfiguration_; }
    int EnemiesToSpawn() const { return enemiesToSpawn_; }
    float NextHelicopterDistance() const { return nextHelicopterDistance_; }
    // Distance by which the next police and helicopter attacks have been pushed back.
    float SpecialEventsShift() const { return specialEventsShift_; }

private:
    void RestartEnemiesManager(bool restart);
    void SaveDistancesForSpecialCar(float carZ) { savedCarZ_ = carZ; }
    void RestoreDistancesForSpecialCar(float carZ);

    bool spawningEnabled_ = false;
    int attackConfiguration_ = 0;
    int enemiesToSpawn_ = 0;
    float nextHelicopterDistance_ = -1;
    float savedCarZ_ = 0;
    float specialEventsShift_ = 0;
};

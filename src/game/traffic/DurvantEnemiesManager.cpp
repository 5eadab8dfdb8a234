#include "game/traffic/DurvantEnemiesManager.h"

#include "data/DurvantDataLoader.h"

namespace {

constexpr float kDefaultMissionMultiplier = 0.8f;

float MissionMultiplier(const char* key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetMissionsModificationsData(key, kDefaultMissionMultiplier) : kDefaultMissionMultiplier;
}

}  // namespace

void DurvantEnemiesManager::ForceHelicopterSpawn() {
    helicopterMultiplier = MissionMultiplier("helicopter_distance_multiplier");
    attackConfiguration_ = 2;
    enemiesToSpawn_ = 6;
    nextHelicopterDistance_ = 0;
}

void DurvantEnemiesManager::ForcePoliceSpawn() {
    policeMultiplier = MissionMultiplier("police_distance_multiplier");
    forcePoliceSpawn = true;
    attackConfiguration_ = 2;
    enemiesToSpawn_ = 3;
    spawningEnabled_ = true;
    nextHelicopterDistance_ = -1;
}

void DurvantEnemiesManager::RestartEnemiesManager(bool restart) {
    if (restart && isActiveAndEnabled()) spawningEnabled_ = true;
}

void DurvantEnemiesManager::RestoreDistancesForSpecialCar(float carZ) {
    const float driven = carZ - savedCarZ_;
    specialEventsShift_ += driven;
    if (nextHelicopterDistance_ >= 0) nextHelicopterDistance_ += driven;
}

#include "game/traffic/DurvantSpawnManager.h"

#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void DurvantSpawnManager::awake() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    const int configured = loader->GetCheckpointDistance();
    if (configured > 0) {
        checkpointDistance = configured;
    } else {
        engine::logWarning("DurvantSpawnManager: checkpoint distance ", configured, " is not positive; using ",
                           kDefaultCheckpointDistance);
        checkpointDistance = kDefaultCheckpointDistance;
    }
}

void DurvantSpawnManager::start() { environment_ = gameObject().getComponent<DurvantEnvironment>(); }

void DurvantSpawnManager::SpawnTrafficRandomly(float startDistance, int quantity, int distanceBetween) {
    pendingTraffic_ = {startDistance, quantity, distanceBetween};
}

// The tank drives down the middle: the central lane stays free of traffic while it lasts.
void DurvantSpawnManager::OnTankActivated(bool active) {
    DurvantEnvironment* environment = environment_.get();
    if (!environment) return;
    using Layout = TrafficDirectionConfiguration;
    if (active) {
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

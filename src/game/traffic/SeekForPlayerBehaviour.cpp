/*
 * Steers a police car into the player's lane by counting down a random delay while the two lanes
 * differ. The countdown runs only in the KeepDistance state with the deactivate timer below 0;
 * otherwise it is frozen, not reset.
 */
#include "game/traffic/SeekForPlayerBehaviour.h"

#include "core/RandomGenerator.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"

void SeekForPlayerBehaviour::awake() {
    opponentK_ = getComponent<OpponentKinematics>();
    police_ = getComponent<PoliceBehaviour>();
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    spawnManager_ = managers ? managers->getComponent<DurvantSpawnManager>() : nullptr;
}

void SeekForPlayerBehaviour::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    playerKin_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

void SeekForPlayerBehaviour::fixedUpdate() {
    if (!playerKin_) FindPlayer();
    const float dt = engine::time().fixedDeltaTime;
    // Counted before the early returns, so the pause runs out in any police state.
    if (deactivateTimer_ >= 0) deactivateTimer_ -= dt;
    if (!playerKin_ || !opponentK_ || !police_) return;
    if (police_->State() != PoliceBehaviour::EnemyState::KeepDistance || deactivateTimer_ >= 0) return;
    const int playerLane = playerKin_->CurrentLane();
    if (opponentK_->CurrentLane() == playerLane) {
        // Redrawn on each step in the shared lane, so the delay starts when the lanes part. With
        // 0.5 to 1.5 s, a draw of 0.4 gives 0.9 s; without a spawn manager it is the minimum.
        const float draw = spawnManager_ ? spawnManager_->Random().Value() : 0.0f;
        changeLaneTimer_ = minChangeLaneTimer + draw * (maxChangeLaneTimer - minChangeLaneTimer);
        return;
    }
    changeLaneTimer_ -= dt;
    if (changeLaneTimer_ < 0) {
        // Must come first, while CurrentLane still gives the lane being left.
        opponentK_->SetPreviousLane(opponentK_->CurrentLane());
        opponentK_->SetCurrentLane(playerLane);  // the traffic-car component steers there
    }
}

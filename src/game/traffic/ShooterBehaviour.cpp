/*
 * Runs two countdowns for a police car that holds its place: one to the next shot while it shares
 * the player's lane, one to a lane change while it does not. Each branch rearms the other's timer,
 * so a lane change is followed by a full fireRate wait before the first shot. Leaving the
 * KeepDistance state rearms the shot as well and turns the flash off.
 */
#include "game/traffic/ShooterBehaviour.h"

#include "core/RandomGenerator.h"
#include "game/audio/DurvantEffectsSounds.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"

void ShooterBehaviour::awake() {
    opponentK_ = getComponent<OpponentKinematics>();
    police_ = getComponent<PoliceBehaviour>();
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    spawnManager_ = managers ? managers->getComponent<DurvantSpawnManager>() : nullptr;
}

void ShooterBehaviour::start() { ActivateMuzzleFx(false); }

void ShooterBehaviour::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    playerKin_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

void ShooterBehaviour::fixedUpdate() {
    if (!playerKin_) FindPlayer();
    const float dt = engine::time().fixedDeltaTime;
    const bool holdingPlace = police_ && police_->State() == PoliceBehaviour::EnemyState::KeepDistance;
    if (holdingPlace && playerKin_ && opponentK_) {
        const int playerLane = playerKin_->CurrentLane();
        if (opponentK_->CurrentLane() == playerLane) InPlayersLane(dt);
        else InAnotherLane(dt, playerLane);
    } else {
        ActivateMuzzleFx(false);
        nextShotTime_ = fireRate;
    }
    // Stepped in every state, so a flash begun by a shot keeps advancing after the lanes part.
    flash_.Step(shooterMuzzle.get(), dt);
}

void ShooterBehaviour::InPlayersLane(float dt) {
    nextShotTime_ -= dt;
    // Drawn before the early return, so a fresh delay is ready whenever the player leaves the
    // lane; a draw of 0.5 gives 0.9 s.
    const float draw = spawnManager_ ? spawnManager_->Random().Value() : 0.0f;
    changeLaneTimer_ = kMinChangeLaneTimer + draw * (kMaxChangeLaneTimer - kMinChangeLaneTimer);
    if (nextShotTime_ >= 0) return;
    nextShotTime_ = fireRate;
    DurvantEffectsSounds::Play(transform().position(), DurvantObjectsPool::ObjectType::Explosion);
    ActivateMuzzleFx(true);
    // Relies on fixedUpdate having checked playerKin_. The shot is a plain message with no ray or
    // aim, so sharing the lane is enough to be hit.
    engine::send(playerKin_->gameObject(), "OnShooterDamage");
}

void ShooterBehaviour::InAnotherLane(float dt, int playerLane) {
    nextShotTime_ = fireRate;
    changeLaneTimer_ -= dt;
    if (changeLaneTimer_ < 0) opponentK_->SetCurrentLane(playerLane);
}

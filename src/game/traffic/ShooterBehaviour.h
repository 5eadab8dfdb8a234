#pragma once

#include "game/traffic/MuzzleFlash.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantSpawnManager;
class OpponentKinematics;
class PlayerKinematics;
class PoliceBehaviour;

// On a police car: while it holds its place near the player, it moves into the player's lane
// after 0.6 to 1.2 s and, there, fires at the player's car every `fireRate` seconds.
class ShooterBehaviour : public engine::Component {
public:
    static constexpr float kMinChangeLaneTimer = 0.6f, kMaxChangeLaneTimer = 1.2f;

    static void describe(auto& c) { c.reference(&ShooterBehaviour::shooterMuzzle); }

    float fireRate = 0.5f;                        // seconds between shots
    engine::Ref<engine::GameObject> shooterMuzzle;  // the flash; scene data

    void ActivateMuzzleFx(bool active) { flash_.Activate(shooterMuzzle.get(), active); }
    float NextShotTime() const { return nextShotTime_; }
    float ChangeLaneTimer() const { return changeLaneTimer_; }
    const MuzzleFlash& Flash() const { return flash_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    void FindPlayer();
    void InPlayersLane(float dt);
    void InAnotherLane(float dt, int playerLane);

    engine::Ref<PlayerKinematics> playerKin_;
    engine::Ref<OpponentKinematics> opponentK_;
    engine::Ref<PoliceBehaviour> police_;
    engine::Ref<DurvantSpawnManager> spawnManager_;
    float nextShotTime_ = -1;
    float changeLaneTimer_ = -1;
    MuzzleFlash flash_{1.5f, 45};
};

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantSpawnManager;
class OpponentKinematics;
class PlayerKinematics;
class PoliceBehaviour;

// On a police car: while it holds its place near the player, it moves into the player's lane
// after a random delay.
class SeekForPlayerBehaviour : public engine::Component {
public:
    float minChangeLaneTimer = 0.5f, maxChangeLaneTimer = 1.5f;  // seconds; scene values

    // While at or above 0 the seeker waits (a sideways bounce off a truck sets 1 s).
    void SetDeactivateTime(float seconds) { deactivateTimer_ = seconds; }
    float ChangeLaneTimer() const { return changeLaneTimer_; }

    void awake() override;
    void fixedUpdate() override;

private:
    void FindPlayer();

    engine::Ref<PlayerKinematics> playerKin_;
    engine::Ref<OpponentKinematics> opponentK_;
    engine::Ref<PoliceBehaviour> police_;
    engine::Ref<DurvantSpawnManager> spawnManager_;
    float changeLaneTimer_ = -1;
    float deactivateTimer_ = -1;
};

#pragma once

#include "data/CarRecords.h"
#include "data/TrasformType.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

// The player car's controller, on every car template; the car driven now is tagged "Player".
// Each physics step it moves the car's rigid body toward its lane and its speed target; it keeps
// the car's flags (turbo, slipstream boost, shield, stopping, dead) and turns the run's messages
// into car behaviour. Upgrade stats, inputs, hits and jumps come with the car's own subsystem: this
// car drives at the level-0 stats of its physics record and changes lanes only when told to.
class PlayerKinematics : public engine::Component {
public:
    using PhysicParameters = ::PlayerPhysicParameters;

    static constexpr float ToMetersPerSecs = 1.0f / 3.6f;
    static constexpr float kLaneHalfWidth = 8.75f;  // lane i lies at x = kLaneHalfWidth x lanes[i]

    static void describe(auto& c) {
        c.message("OnStartGame", &PlayerKinematics::OnStartGame);
        c.message("ShiftPlayerForward", &PlayerKinematics::ShiftPlayerForward);
        c.message("OnStartPlayerRun", &PlayerKinematics::OnStartPlayerRun);
        c.message("RaceStarted", &PlayerKinematics::RaceStarted);
        c.message("OnStartRunning", &PlayerKinematics::OnStartRunning);
        c.message("OnTurboActive", &PlayerKinematics::OnTurboActive);
        c.message("OnTurboUpdate", &PlayerKinematics::OnTurboUpdate);
        c.message("OnSlipstreamActive", &PlayerKinematics::OnSlipstreamActive);
        c.message("OnShieldActive", &PlayerKinematics::OnShieldActive);
        c.message("OnCollisionProtectionActivation", &PlayerKinematics::OnCollisionProtectionActivation);
        c.message("OnTimeEnded", &PlayerKinematics::OnTimeEnded);
        c.message("OnCheckpointEnter", &PlayerKinematics::OnCheckpointEnter);
        c.message("PlayerIsResurrected", &PlayerKinematics::PlayerIsResurrected);
        c.message("OnDead", &PlayerKinematics::OnDead);
    }

    // Template values.
    CarId carId = CarId::None;
    float forwardAccTurbo = 30;  // m/s² toward the turbo speed
    float backwardAcc = -75;     // m/s² when 10 m/s or more above the target

    // Read by the run.
    bool ShieldOn() const { return shieldOn_; }
    bool TurboOn() const { return turboOn_; }
    bool SlipstreamOn() const { return slipstreamOn_; }
    bool PlayerIsDead() const { return isDead_; }
    void SetPlayerIsDead(bool dead) { isDead_ = dead; }
    bool PlayerIsStopping() const { return isStopping_; }
    void SetPlayerIsStopping(bool stopping) { isStopping_ = stopping; }
    bool IsJumping() const { return isJumping_; }
    bool IsLifting() const { return isLifting_; }
    engine::Rigidbody* PlayerRigidbody() const;
    float CurrentSpeed() const { return maxSpeed_; }  // the speed target in km/h, not the actual speed
    float Speed() const;                              // forward speed of the rigid body, m/s
    engine::Vec3 StartDistance() const { return startDistance_; }
    int CurrentLane() const { return currentLane_; }
    void SetCurrentLane(int lane) { currentLane_ = lane; }
    float Distance() const { return distance_; }  // metres along the road since the race start
    void SetDistance(float metres) { distance_ = metres; }  // for movers that drive the car by hand
    TrasformType TransformInto() const { return transformInto_; }
    void SetTransformInto(TrasformType type) { transformInto_ = type; }

    // Written by the run controller and the tutorial.
    void SetPlayerOldSpeed(float speed) { playerOldSpeed_ = speed; }
    void SetStatInTurbo(bool startInTurbo) { startInTurbo_ = startInTurbo; }
    float KeepSpeedTimer() const { return keepSpeedTimer_; }  // the save-me helping hand
    void SetKeepSpeedTimer(float seconds) { keepSpeedTimer_ = seconds; }
    void SetForceOneLaneSx(bool go) { goOneLaneSx_ = go; }
    void SetForceOneLaneDx(bool go) { goOneLaneDx_ = go; }

    // Puts a freshly activated template into the run state of the car it replaces.
    void Reset(float initSpeed, engine::Vec3 initRBspeed, engine::Vec3 newStartDistance, int currLane);
    // Goes on braking to a stop, as after a time-out.
    void ResumeInStoppingState() { isStopping_ = true; }

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void OnStartGame();
    void ShiftPlayerForward();
    void OnStartPlayerRun();
    void RaceStarted();
    void OnStartRunning();
    void OnTurboActive(bool active);
    void OnTurboUpdate(float ratio) { turboRatio_ = ratio; }
    void OnSlipstreamActive(bool active);
    void OnShieldActive(bool active);
    void OnCollisionProtectionActivation(bool active);
    void OnTimeEnded();
    void OnCheckpointEnter();
    void PlayerIsResurrected();
    void OnDead() { isDead_ = true; }

    void SetUpStats();
    void SetSolid(bool solid);
    void ResetScoreMultiplier() const;
    void EndOfStop();

    engine::Vec3 startDistance_;
    float distance_ = 0;
    float forwardAcc_ = 0;  // negative while braking after a time-out
    float maxSpeed_ = 0;    // km/h
    float turboSpeed_ = 0;  // km/h
    float turboRatio_ = 0;
    float playerOldSpeed_ = 0;
    float keepSpeedTimer_ = -1;
    float collisionProtectionTimer_ = -1;
    int currentLane_ = 2;
    TrasformType transformInto_ = TrasformType::None;
    bool turboOn_ = false;
    bool slipstreamOn_ = false;
    bool shieldOn_ = false;
    bool backupShieldOn_ = false;  // a shield waiting for the turbo to end
    bool isStopping_ = false;
    bool isDead_ = false;
    bool isJumping_ = false;
    bool isLifting_ = false;
    bool startInTurbo_ = false;
    bool goOneLaneSx_ = false;
    bool goOneLaneDx_ = false;
};

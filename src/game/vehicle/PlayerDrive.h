#pragma once

#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class NeverendingPlayer;
namespace engine {
class Rigidbody;
}
class VehiclePhysicsSimple;

// A prototype player driver on the simple car model: it keeps the forward speed it aims for,
// answers the run's messages and drives the car model itself each physics step. On a track piece
// it keeps the car on its lane and steps one lane towards a held side once the last step is done.
class PlayerDrive : public engine::Component {
public:
    enum class CollisionTypes { obstacleFront = 0, obstacleLeft = 1, obstacleRight = 2, shot = 3, enemyCrash = 4 };
    enum class ShotDirections { left = 0, right = 1, center = 2 };

    static void describe(auto& c) {
        c.message("OnLeftInputDown", &PlayerDrive::OnLeftInputDown);
        c.message("OnLeftInputUp", &PlayerDrive::OnLeftInputUp);
        c.message("OnRightInputDown", &PlayerDrive::OnRightInputDown);
        c.message("OnRightInputUp", &PlayerDrive::OnRightInputUp);
        c.message("ChangeLaneRequest", &PlayerDrive::ChangeLaneRequest);
        c.message("OnAccelerationStarted", &PlayerDrive::OnAccelerationStarted);
        c.message("OnExitGame", &PlayerDrive::OnExitGame);
        c.message("OnReset", &PlayerDrive::OnReset);
        c.message("OnNotifyHit", &PlayerDrive::OnNotifyHit);
        c.message("OnDead", &PlayerDrive::OnDead);
        c.message("OnEndHit", &PlayerDrive::OnEndHit);
        c.message("OnLevelStarted", &PlayerDrive::OnLevelStarted);
        c.message("OnReachedTeleport", &PlayerDrive::OnReachedTeleport);
        c.message("OnGameover", &PlayerDrive::OnGameover);
    }

    static constexpr float kCollisionRecovery = 2;  // seconds of master time without speeding up

    static constexpr int kLaneCount = 5;
    static constexpr float kOnLane = 0.05f;  // metres from the lane's line that count as on it

    float maxLinearVelocity = 30;
    float maxLateralVelocity = 10;
    ShotDirections shotDirection = ShotDirections::center;  // where the last shot came from

    bool PlayerIsDead() const { return dead_; }
    engine::Vec3 Velocity() const;  // of the rigid body
    float LinearVelocity() const { return linearVelocity_; }
    float WantedTrasversal() const { return wantedTrasversal_; }
    CollisionTypes LastCollisionType() const { return lastCollisionType_; }
    float LastCollisionTime() const { return lastCollisionTime_; }  // -1 before the first
    float LastInputTime() const { return lastInputTime_; }          // master time of the last lane request
    bool TurnLeft() const { return leftInput_; }
    bool TurnRight() const { return rightInput_; }
    bool IsHit() const { return hit_; }
    bool HasReached() const { return reached_; }
    bool AccelerationStarted() const { return accelerationStarted_; }
    int CurrentLane() const { return currentLane_; }
    int PrevLane() const { return prevLane_; }
    float LatSpeed() const { return latSpeed_; }
    // The car's place on the track piece, from the track follower (zero without one).
    QRT::Math::QRTVector3 TokenTangent() const;
    float TokenTrasversal() const;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void OnLeftInputDown();
    void OnLeftInputUp() { leftInput_ = false; }
    void OnRightInputDown();
    void OnRightInputUp() { rightInput_ = false; }
    void ChangeLaneRequest(float wantedTrasversal) { wantedTrasversal_ = wantedTrasversal; }
    void OnAccelerationStarted() { accelerationStarted_ = true; }
    void OnExitGame();
    void OnReset();
    void OnNotifyHit(CollisionTypes type);
    void OnDead();
    void OnEndHit() { hit_ = false; }
    void OnLevelStarted();
    void OnReachedTeleport() { reached_ = true; }
    void OnGameover();
    void NoteInputRequest();
    void KeepLane(float h, engine::Rigidbody& body);

    engine::Ref<VehiclePhysicsSimple> physics_;
    engine::Ref<NeverendingPlayer> follower_;
    int currentLane_ = 2;
    int prevLane_ = 2;
    float latSpeed_ = 0;
    bool leftInput_ = false;
    bool rightInput_ = false;
    float lastInputTime_ = -1;
    float linearVelocity_ = 0;
    float wantedTrasversal_ = 0;
    float lastCollisionTime_ = -1;
    CollisionTypes lastCollisionType_ = CollisionTypes::obstacleFront;
    bool reached_ = false;
    bool dead_ = false;
    bool hit_ = false;
    bool accelerationStarted_ = false;
};

#include "game/vehicle/PlayerDrive.h"

#include "core/TimeManager.h"
#include "core/math/QRTMath.h"
#include "game/vehicle/VehiclePhysicsSimple.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kSpeedUpRate = 6;  // m/s per second towards the top speed
constexpr float kDriveThrottle = 0.5f;
constexpr float kDriveSteering = 1;
constexpr float kSpeedAfterCollision = 10;
constexpr float kSpeedKeptWhenDead = 0.7f;

float MasterTime() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->TotalTime() : 0.0f;
}

}  // namespace

engine::Vec3 PlayerDrive::Velocity() const {
    const engine::Rigidbody* body = getComponent<engine::Rigidbody>();
    return body ? body->velocity() : engine::Vec3{};
}

void PlayerDrive::awake() {
    physics_ = getComponent<VehiclePhysicsSimple>();
    engine::send(gameObject(), "ResetPhysics");
    engine::send(gameObject(), "ResetWheels");
}

void PlayerDrive::fixedUpdate() {
    const float h = engine::time().fixedDeltaTime;
    const bool recovering = lastCollisionTime_ >= 0 && MasterTime() - lastCollisionTime_ < kCollisionRecovery;
    if (!recovering) {
        linearVelocity_ = QRT::Math::QRTMath::RateLimit(linearVelocity_, maxLinearVelocity, h * kSpeedUpRate);
    }
    VehiclePhysicsSimple* physics = physics_.get();
    engine::Rigidbody* body = physics ? physics->Body() : nullptr;
    if (!body) return;
    physics->SetThrottle(kDriveThrottle);
    physics->SetSteering(kDriveSteering);
    engine::Vec3 force;
    engine::Vec3 torque;
    physics->AccumForces(h, force, torque);
    body->addForce(force);
    body->addTorque(torque);
}

void PlayerDrive::onCollisionEnter(const engine::Collision&) {
    lastCollisionTime_ = MasterTime();
    engine::logDebug("** lastCollisionTime: ", lastCollisionTime_);
    linearVelocity_ = kSpeedAfterCollision;
}

void PlayerDrive::NoteInputRequest() {
    if (accelerationStarted_) lastInputTime_ = MasterTime();
}

void PlayerDrive::OnLeftInputDown() {
    leftInput_ = true;
    NoteInputRequest();
}

void PlayerDrive::OnRightInputDown() {
    rightInput_ = true;
    NoteInputRequest();
}

void PlayerDrive::OnExitGame() {
    linearVelocity_ = 0;
    accelerationStarted_ = false;
}

void PlayerDrive::OnReset() {
    OnExitGame();
    OnGameover();
    wantedTrasversal_ = 0;
    lastInputTime_ = -1;
    lastCollisionTime_ = -1;
    lastCollisionType_ = CollisionTypes::obstacleFront;
    shotDirection = ShotDirections::center;
    reached_ = false;
    dead_ = false;
    hit_ = false;
}

void PlayerDrive::OnNotifyHit(CollisionTypes type) {
    engine::logDebug("OnNotifyHit ", static_cast<int>(type));
    hit_ = true;
    lastCollisionType_ = type;
}

void PlayerDrive::OnDead() {
    dead_ = true;
    linearVelocity_ *= kSpeedKeptWhenDead;
}

void PlayerDrive::OnLevelStarted() {
    reached_ = false;
    dead_ = false;
}

void PlayerDrive::OnGameover() {
    leftInput_ = false;
    rightInput_ = false;
}

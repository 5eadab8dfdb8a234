/*
 * Moves the car in the physics step: a stored speed eases towards its maximum, the vehicle physics
 * gets a fixed throttle and steering, and its force and torque go to the body. KeepLane then
 * overrides the sideways velocity to hold the lane or reach the next one. Input messages only
 * raise flags, which KeepLane reads once the car is on its lane's line. Collisions, death and
 * resets act on the same stored state between steps. awake must have found the physics before any
 * force is applied, and start the follower before lanes work.
 */
#include "game/vehicle/PlayerDrive.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "core/math/QRTMath.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"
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
constexpr float kLateralSpeedUpRate = 60;  // m/s per second towards the lane
constexpr float kLateralStopRate = 120;    // m/s per second down to 0 on the lane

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

void PlayerDrive::start() { follower_ = getComponent<NeverendingPlayer>(); }

QRT::Math::QRTVector3 PlayerDrive::TokenTangent() const {
    const NeverendingPlayer* follower = follower_.get();
    return follower ? follower->TokenTangent() : QRT::Math::QRTVector3{};
}

float PlayerDrive::TokenTrasversal() const {
    const NeverendingPlayer* follower = follower_.get();
    return follower ? follower->TokenTrasversal() : 0.0f;
}

void PlayerDrive::fixedUpdate() {
    const float h = engine::time().fixedDeltaTime;
    // A time of -1 means no collision yet. Without the first test it would pass for one that
    // happened a second before time 0.
    const bool recovering = lastCollisionTime_ >= 0 && MasterTime() - lastCollisionTime_ < kCollisionRecovery;
    if (!recovering) {
        // At 6 m/s per second, getting from 10 to 22 m/s takes 2 s.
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
    KeepLane(h, *body);
}

// The lane's line lies at half the piece's width times the lane's offset. The sideways speed
// grows towards the line and falls to 0 on it, never carrying the car past it in one step.
void PlayerDrive::KeepLane(float h, engine::Rigidbody& body) {
    const NeverendingPlayer* follower = follower_.get();
    const Token* token = follower ? follower->lastToken : nullptr;
    // The step length divides the error further down, so a step of 0 has to stop here.
    if (!token || !(h > 0)) return;
    // On a piece 12 wide, an offset of 0.5 puts the line at x = 3.
    const float laneX = token->width * 0.5f * lanes[static_cast<std::size_t>(currentLane_)];
    const float error = laneX - body.position().x;
    // A lane change is taken only here, on the line, so the car moves one lane at a time. Left
    // wins if both flags are up, and a step beyond the outer lanes is ignored.
    if (std::abs(error) <= kOnLane) {
        latSpeed_ = QRT::Math::QRTMath::RateLimit(latSpeed_, 0.0f, h * kLateralStopRate);
        const int step = leftInput_ ? -1 : rightInput_ ? 1 : 0;
        if (step != 0 && currentLane_ + step >= 0 && currentLane_ + step < kLaneCount) {
            prevLane_ = currentLane_;
            currentLane_ += step;
        }
    } else {
        latSpeed_ = QRT::Math::QRTMath::RateLimit(latSpeed_, std::copysign(maxLateralVelocity, error),
                                                  h * kLateralSpeedUpRate);
    }
    // The fastest speed that still ends on the line: 0.3 m away with a step of 0.02 s allows 15
    // m/s.
    const float reach = std::abs(error) / h;
    engine::Vec3 velocity = body.velocity();
    // Only x is replaced; the other two components stay as the physics left them.
    velocity.x = std::clamp(latSpeed_, -reach, reach);
    body.setVelocity(velocity);
}

void PlayerDrive::onCollisionEnter(const engine::Collision&) {
    // Starts the recovery time, during which fixedUpdate does not raise the speed again.
    lastCollisionTime_ = MasterTime();
    engine::logDebug("** lastCollisionTime: ", lastCollisionTime_);
    linearVelocity_ = kSpeedAfterCollision;
}

void PlayerDrive::NoteInputRequest() {
    // Input is timed only after the acceleration has started; earlier presses raise their flag but
    // leave no time.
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
    // Drops input still flagged, which would otherwise change the lane as soon as KeepLane runs
    // again.
    OnGameover();
    wantedTrasversal_ = 0;
    currentLane_ = prevLane_ = 2;
    latSpeed_ = 0;
    lastInputTime_ = -1;
    // Also ends a recovery in progress, so the speed can rise from the next step on.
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
    // A car at 20 m/s goes on with 14.
    linearVelocity_ *= kSpeedKeptWhenDead;
}

void PlayerDrive::OnLevelStarted() {
    // Clears only the end states; speed, lane and input stay as they are, unlike in OnReset.
    reached_ = false;
    dead_ = false;
}

void PlayerDrive::OnGameover() {
    leftInput_ = false;
    rightInput_ = false;
}

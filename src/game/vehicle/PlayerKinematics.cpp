#include "game/vehicle/PlayerKinematics.h"

#include <algorithm>
#include <cmath>

#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/MasterClock.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using engine::Rigidbody;
using engine::RigidbodyConstraints;

namespace {

constexpr RigidbodyConstraints kDriving = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;

DurvantGameplay* Gameplay() { return DurvantGameplay::Instance(); }

void ToGameplay(std::string_view message) {
    if (DurvantGameplay* gameplay = Gameplay()) engine::send(gameplay->gameObject(), message);
}

void BroadcastUnderLevelRoot(std::string_view message) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message);
}

}  // namespace

Rigidbody* PlayerKinematics::PlayerRigidbody() const { return getComponent<Rigidbody>(); }

float PlayerKinematics::Speed() const {
    const Rigidbody* body = PlayerRigidbody();
    return body ? body->velocity().z : 0.0f;
}

void PlayerKinematics::start() {
    SetUpStats();
    distance_ = 0;
    if (isStopping_) {
        forwardAcc_ = -std::abs(forwardAcc_);
        if (Rigidbody* body = PlayerRigidbody()) body->setVelocity({0, 0, playerOldSpeed_});
        playerOldSpeed_ = 0;
    }
    const DurvantGameplay* gameplay = Gameplay();
    if (gameplay && gameplay->CurrentSpecialCar() != CarId::None) ResetScoreMultiplier();
    if (startInTurbo_) ToGameplay("ActivateTurbo");
    startInTurbo_ = false;
}

// The level-0 values of the car's physics record ("special_vehicles" or "player").
void PlayerKinematics::SetUpStats() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    const PhysicParameters& record = loader->GetPlayerPhysicData(IsSpecialCar(carId) ? "special_vehicles" : "player");
    if (record.acceleration.empty() || record.maxSpeed.empty() || record.turboSpeed.empty()) {
        engine::logWarning("PlayerKinematics: the physics record of ", carIdName(carId), " is incomplete");
        return;
    }
    forwardAcc_ = record.acceleration[0];
    maxSpeed_ = record.maxSpeed[0];
    turboSpeed_ = record.turboSpeed[0];
}

void PlayerKinematics::update() {
    const DurvantGameplay* gameplay = Gameplay();
    const Rigidbody* body = PlayerRigidbody();
    if (body && ((gameplay && gameplay->Gameplaystarted()) || isStopping_))
        distance_ = body->position().z - startDistance_.z;
    if (collisionProtectionTimer_ >= 0) {
        collisionProtectionTimer_ -= MasterDeltaTime();
        if (collisionProtectionTimer_ < 0) OnCollisionProtectionActivation(false);
    }
}

void PlayerKinematics::fixedUpdate() {
    Rigidbody* body = PlayerRigidbody();
    if (isDead_ || !body) return;
    const float dt = engine::time().fixedDeltaTime;

    const int step = (goOneLaneDx_ ? 1 : 0) - (goOneLaneSx_ ? 1 : 0);
    goOneLaneDx_ = goOneLaneSx_ = false;
    currentLane_ = std::clamp(currentLane_ + step, 0, static_cast<int>(lanes.size()) - 1);

    const engine::Vec3 velocity = body->velocity();
    const bool boosted = (turboOn_ || slipstreamOn_) && turboRatio_ >= 0.25f;
    const float target = (boosted ? turboSpeed_ : maxSpeed_) * ToMetersPerSecs;
    float dvz = 0;
    if (isStopping_)  // after a time-out the car brakes, whatever its target
        dvz = dt * forwardAcc_;
    else if (velocity.z <= target)
        dvz = dt * (turboOn_ || slipstreamOn_ ? forwardAccTurbo : forwardAcc_);
    else if (velocity.z >= target + 10)
        dvz = dt * backwardAcc;
    if (keepSpeedTimer_ >= 0) {
        keepSpeedTimer_ -= dt;
        if (velocity.z <= maxSpeed_ * ToMetersPerSecs) dvz = dt * forwardAccTurbo;
        if (keepSpeedTimer_ < 0) keepSpeedTimer_ = -1;
    }
    // Sideways the car settles on its lane's centre within a few tenths of a second.
    const float laneX = kLaneHalfWidth * lanes[static_cast<std::size_t>(currentLane_)];
    const float vx = (laneX - body->position().x) * 8.0f;
    body->setVelocity({vx, velocity.y, velocity.z + dvz});

    if (isStopping_ && velocity.z + dvz < 1 && !isDead_) EndOfStop();
}

void PlayerKinematics::Reset(float initSpeed, engine::Vec3 initRBspeed, engine::Vec3 newStartDistance, int currLane) {
    RaceStarted();
    startDistance_ = newStartDistance;
    maxSpeed_ = initSpeed;
    if (Rigidbody* body = PlayerRigidbody()) body->setVelocity(initRBspeed);
    currentLane_ = currLane;
}

void PlayerKinematics::OnStartGame() {
    isStopping_ = isDead_ = turboOn_ = slipstreamOn_ = false;
    turboRatio_ = 0;
    currentLane_ = centralLane;
    transform().setPosition(engine::Vec3::zero());
    if (Rigidbody* body = PlayerRigidbody()) {
        body->setPosition(engine::Vec3::zero());
        body->setRotation(engine::Quat{});
        body->setVelocity(engine::Vec3::zero());
        body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
}

void PlayerKinematics::ShiftPlayerForward() {
    distance_ = 0;
    const engine::Vec3 start{0, 0, 20};
    transform().setPosition(start);
    if (Rigidbody* body = PlayerRigidbody()) body->setPosition(start);
}

void PlayerKinematics::OnStartPlayerRun() {
    if (Rigidbody* body = PlayerRigidbody()) body->setConstraints(kDriving);
}

void PlayerKinematics::RaceStarted() {
    if (const Rigidbody* body = PlayerRigidbody()) startDistance_ = body->position();
    isJumping_ = false;
    keepSpeedTimer_ = -1;
}

void PlayerKinematics::OnStartRunning() { forwardAcc_ = std::abs(forwardAcc_); }

void PlayerKinematics::OnTurboActive(bool active) {
    if (slipstreamOn_) OnSlipstreamActive(false);
    if (active) {
        backupShieldOn_ = shieldOn_;
        shieldOn_ = false;
        ResetScoreMultiplier();
    }
    turboRatio_ = active ? 1.0f : 0.0f;
    turboOn_ = active;
    const DurvantGameplay* gameplay = Gameplay();
    const bool roadCar = !gameplay || gameplay->CurrentSpecialCar() == CarId::None;
    if (active) {
        if (roadCar) SetSolid(false);  // a turbo drives through traffic
        return;
    }
    if (roadCar) OnCollisionProtectionActivation(true);
    ToGameplay("EndExtendGameplay");
    if (backupShieldOn_) {
        backupShieldOn_ = false;
        OnShieldActive(true);
    }
}

void PlayerKinematics::OnSlipstreamActive(bool active) {
    slipstreamOn_ = active;
    turboRatio_ = active ? 1.0f : 0.0f;
}

// A shield taken during a turbo waits for the turbo's end.
void PlayerKinematics::OnShieldActive(bool active) {
    if (active && turboOn_) backupShieldOn_ = true;
    else shieldOn_ = active;
}

void PlayerKinematics::OnCollisionProtectionActivation(bool active) {
    if (active) {
        SetSolid(false);
        const DurvantGameplay* gameplay = Gameplay();
        collisionProtectionTimer_ = gameplay ? gameplay->CollisionProtectionTime() : 0.0f;
    } else if (!turboOn_) {
        collisionProtectionTimer_ = -1;
        SetSolid(true);
    }
}

void PlayerKinematics::SetSolid(bool solid) {
    if (engine::Collider* collider = getComponent<engine::Collider>()) collider->setTrigger(!solid);
}

void PlayerKinematics::OnTimeEnded() {
    if (turboOn_) OnTurboActive(false);
    if (slipstreamOn_) OnSlipstreamActive(false);
    ResetScoreMultiplier();
    isStopping_ = true;
    forwardAcc_ = -std::abs(forwardAcc_);
    BroadcastUnderLevelRoot("OnTurboEnd");
    BroadcastUnderLevelRoot("OnTruckTurboEnd");
}

void PlayerKinematics::OnCheckpointEnter() {
    if (!isStopping_) return;
    isStopping_ = false;
    forwardAcc_ = std::abs(forwardAcc_);
}

void PlayerKinematics::PlayerIsResurrected() {
    isStopping_ = isDead_ = false;
    if (Rigidbody* body = PlayerRigidbody()) body->setConstraints(kDriving);
}

void PlayerKinematics::ResetScoreMultiplier() const {
    const UIRoot* root = UIRoot::Instance();
    if (UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr) shared->ResetScoreMultiplier();
}

// The car has braked to a stop after the time ran out: the run is over unless a save-me resumes it.
void PlayerKinematics::EndOfStop() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::TimeEnd);
    isStopping_ = false;
    forwardAcc_ = std::abs(forwardAcc_);
    if (Rigidbody* body = PlayerRigidbody()) {
        const engine::Vec3 velocity = body->velocity();
        body->setVelocity({velocity.x, velocity.y, 0});
        body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    BroadcastUnderLevelRoot("PlayerIsDead");
    if (UIRoot* root = UIRoot::Instance()) root->LaunchTimeOutFlyer();
    engine::send(gameObject(), "OnDead");
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) engine::send(*camera, "StopShakeCamera");
    if (DurvantGameplay* gameplay = Gameplay()) gameplay->SetCurrentRunScore(static_cast<int>(distance_));
    isDead_ = true;
    ToGameplay("BackToDefaultCar");
}

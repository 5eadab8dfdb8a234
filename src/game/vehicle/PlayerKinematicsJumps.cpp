// The truck's ramp: the climb to the ramp top, the ballistic jump with its steeper fall, the
// landing with its smaller bounce, and the jumps that finish a swap to or from a special vehicle.
// The lift and the jump move the car's object directly (the body's height is frozen for driving).
#include <algorithm>
#include <cmath>

#include "core/level/LevelRoot.h"
#include "core/math/QRTMath.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

using engine::Quat;
namespace QRTMath = QRT::Math::QRTMath;
using engine::Rigidbody;
using engine::Vec3;

namespace {

constexpr float kRampTop = 3;            // metres
constexpr float kMinClimbSpeed = 70;     // m/s
constexpr float kClimbOverTruck = 50;    // the climb is at least this much faster than the truck
constexpr float kLiftPitch = 10, kJumpPitch = -0.5f, kMaxLiftAngle = 0.5f;
constexpr float kForcedDescentRaise = 3.5f;
constexpr float kDefaultFiringAngle = 45;
constexpr float kCompleteJumpPitch = 45;
constexpr float kFlightEndJump = 10;
constexpr float kLaneSnap = 1.5f;  // metres from a lane centre that a landing after a flight snaps to

// The angle between two positions taken as vectors from the world origin, in degrees.
float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = a.length() * b.length();
    if (lengths <= 0) return 0;
    return std::acos(std::clamp(engine::dot(a, b) / lengths, -1.0f, 1.0f)) * QRTMath::ToDegrees;
}

}  // namespace

// The lift and the jump move the body itself: its height is frozen only for the physics world.
void PlayerKinematics::MoveCar(Vec3 delta) {
    if (Rigidbody* body = PlayerRigidbody()) body->setPosition(body->position() + delta);
}

void PlayerKinematics::SetCarHeight(float y) {
    Rigidbody* body = PlayerRigidbody();
    if (!body) return;
    Vec3 position = body->position();
    position.y = y;
    body->setPosition(position);
}

Vec3 PlayerKinematics::CarPosition() const {
    const Rigidbody* body = PlayerRigidbody();
    return body ? body->position() : transform().position();
}

// A firing angle of 0 or 90 degrees (or beyond) would divide the jump's launch speed by zero.
float PlayerKinematics::FiringAngleRadians() {
    if (!(firingAngle > 0 && firingAngle < 90)) {
        engine::logWarning("PlayerKinematics: firing angle ", firingAngle, " is not between 0 and 90 degrees; ",
                           carIdName(carId), " jumps at ", kDefaultFiringAngle);
        firingAngle = kDefaultFiringAngle;
    }
    return firingAngle * QRTMath::ToRadians;
}

// ---- Ramp entry and the climb

void PlayerKinematics::OnTruckEnter(engine::GameObject& truck) {
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::Ramp);
    truckInUse_ = truck.getComponent<TruckBehaviour>();
    if (Rigidbody* body = PlayerRigidbody()) {
        const Vec3 v = body->velocity();
        body->setVelocity({0, v.y, v.z});
    }
    isLifting_ = true;
    isJumping_ = false;
    isFirstBounce_ = true;
    isDescendingParabola_ = false;
    currentGravity_ = gravityBase;
    StartLifting();
    if (const TruckBehaviour* behaviour = truckInUse_.get()) {
        truckOverType_ = behaviour->TypeOfTruck();
        transformInto_ = behaviour->CarOverTruckType();
    }
}

void PlayerKinematics::StartLifting() {
    liftAngle_ = 0;
    Rigidbody* body = PlayerRigidbody();
    float vz = 0;
    if (body) {
        Vec3 v = body->velocity();
        if (v.z < kMinClimbSpeed) {
            v.z = kMinClimbSpeed;
            body->setVelocity(v);
        }
        vz = v.z;
    }
    const TruckBehaviour* truck = truckInUse_.get();
    const Rigidbody* truckBody = truck ? truck->getComponent<Rigidbody>() : nullptr;
    const float s = std::max(vz, (truckBody ? truckBody->velocity().z : 0.0f) + kClimbOverTruck);
    const float u = kRampTop / s * 3.6f;
    vz_ = kRampTop / u;
    // The 90 is taken from an angle already in radians, as the climb was tuned.
    vy_ = kRampTop / std::sin(90 - FiringAngleRadians()) / u;
    jumpTarget_ = CarPosition() + transform().forward() * jumpDistance;
    jumpTarget_.y = kRampTop;
}

void PlayerKinematics::LiftStep(float dt) {
    MoveCar(transform().rotation() * Vec3{0, vy_ * dt, vz_ * dt});
    Pitch(kLiftPitch, dt);
    if (CarPosition().y >= jumpTarget_.y) StartJump(jumpDistance, true);
}

// ---- The jump

void PlayerKinematics::StartJump(float distance, bool draftParticlesOff) {
    if (Rigidbody* body = PlayerRigidbody()) {
        const Vec3 v = body->velocity();
        body->setVelocity({0, v.y, v.z});
    }
    currentGravity_ = gravityBase;
    const Vec3 position = CarPosition();
    jumpTarget_ = position + transform().forward() * distance;
    jumpTarget_.y = 0;
    const float angle = FiringAngleRadians();
    const float v = std::sqrt(engine::distance(position, jumpTarget_) * gravityBase / std::sin(2 * angle));
    vz_ = v * std::cos(angle);
    vy_ = v * std::sin(angle);
    elapseTime_ = 0;
    isLifting_ = false;
    isJumping_ = true;
    playerStartPositionY_ = 0;
    if (draftParticlesOff && playerDraft_) playerDraft_->ActivateDraftParticles(false);
    if (truckOverType_ == TruckType::Turbo && !turboOn_)
        if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "ActivateTruckTurbo", true);
}

void PlayerKinematics::JumpStep(float dt) {
    const float dy = (vy_ - currentGravity_ * elapseTime_) * dt;
    if ((dy < 0 && !isDescendingParabola_) || forceJumpDescendingParabola_) {
        if (forceJumpDescendingParabola_) {
            const DurvantGameplay* gameplay = Gameplay();
            if (gameplay && gameplay->GameplayTime() == 0) MoveCar({0, kForcedDescentRaise, 0});
        }
        forceJumpDescendingParabola_ = false;
        isDescendingParabola_ = true;
        currentGravity_ = gravityBase * gravityMultiplier;
    }
    MoveCar(transform().rotation() * Vec3{0, dy, vz_ * dt});
    elapseTime_ += dt;
    Pitch(kJumpPitch, dt);
    if (CarPosition().y <= jumpTarget_.y) {
        Land();
        SetCarHeight(playerStartPositionY_);
    }
}

// Nose up by liftAngle, which then grows (on the ramp) or sinks (in the air) within 0 to 0.5.
void PlayerKinematics::Pitch(float coefficient, float dt) {
    if (Rigidbody* body = PlayerRigidbody()) body->moveRotation(Quat::lookRotation({0, liftAngle_, 1}));
    liftAngle_ = std::clamp(liftAngle_ + coefficient * dt, 0.0f, kMaxLiftAngle);
}

void PlayerKinematics::Land() {
    isJumping_ = false;
    if (!isFirstBounce_) {  // the bounce is over
        if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance(); tutorial && tutorial->TutorialActive())
            tutorial->EndTutorial();
        isDescendingParabola_ = false;
        if (isStopping_) forwardAcc_ = -std::abs(forwardAcc_);  // the time ran out in the air
        return;
    }
    const DurvantGameplay* gameplay = Gameplay();
    if (DurvantSounds* sounds = DurvantSounds::Instance()) {
        const bool tank = gameplay && gameplay->CurrentSpecialCar() == CarId::Tank;
        sounds->PlayGeneralGameSound(tank ? DurvantSounds::GeneralGameSounds::LandingTank
                                          : DurvantSounds::GeneralGameSounds::Landing);
    }
    isFirstBounce_ = false;
    currentGravity_ = gravityBase;
    StartJump(jumpDistanceBounce, false);
    engine::send(gameObject(), "OnPlayerLand");
    if (cameraRef_) engine::send(*cameraRef_, "StartShakeCamera", FollowCharacter::ShakeData(0.8f, 0.8f, 0));
    KnockAwayTraffic();
}

// Traffic and police near the first landing are thrown aside, to the side they stand on.
void PlayerKinematics::KnockAwayTraffic() {
    const engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    const DurvantSpawnManager* spawner = managers ? managers->getComponent<DurvantSpawnManager>() : nullptr;
    if (!spawner) return;
    const Vec3 car = CarPosition();
    for (const DurvantSpawnManager::Placed& placed : spawner->ActiveOpponents()) {
        engine::GameObject* object = placed.object.get();
        if (!object || !object->getComponent<OpponentKinematics>()) continue;
        if (object->name().find("TrafficVehicle") == std::string::npos && !object->compareTag("Police")) continue;
        const Vec3 at = object->transform().position();
        if (engine::distance(at, car) >= radiusExplosionEndJump) continue;
        float angle = AngleBetween(car, at) * QRTMath::ToDegrees;
        if (at.x < car.x) angle = -angle;
        engine::send(*object, "OnPlayerEndJump", angle);
    }
}

// ---- Jumps of a swap

void PlayerKinematics::CompleteJump(float distance) {
    StartJump(distance, true);
    liftAngle_ = kCompleteJumpPitch;
}

void PlayerKinematics::FastEndJump() {
    isJumping_ = isFirstBounce_ = isDescendingParabola_ = false;
    currentGravity_ = gravityBase;
}

// Back on the road after a flight: a descent at once, then the lane under the car.
void PlayerKinematics::OnFlyingEnded() {
    forceJumpDescendingParabola_ = true;
    StartJump(kFlightEndJump, true);
    const float x = CarPosition().x;
    for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane)
        if (std::abs(x - kLaneHalfWidth * lanes[static_cast<std::size_t>(lane)]) < kLaneSnap) {
            currentLane_ = lane;
            break;
        }
}

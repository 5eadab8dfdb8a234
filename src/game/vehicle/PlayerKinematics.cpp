// The car's set-up, its stats from the upgrade levels and its answers to the run's messages.
#include "game/vehicle/PlayerKinematics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/MasterClock.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerGameData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vec3;

namespace {

// Leaves the body free along x, across the lanes, and along z, down the road; height and rotation
// are held.
constexpr RigidbodyConstraints kDriving = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
constexpr float kStartSpeed = 60;  // m/s, given when a run starts (the frozen body keeps none of it)
constexpr Vec3 kStartPosition{0, 0, 20};

}  // namespace

Rigidbody* PlayerKinematics::PlayerRigidbody() const { return getComponent<Rigidbody>(); }

// Speed counts along the world's z axis only, so sideways movement between lanes adds nothing;
// without a body it is 0.
float PlayerKinematics::Speed() const {
    const Rigidbody* body = PlayerRigidbody();
    return body ? body->velocity().z : 0.0f;
}

// Looked up on first use and kept. While nothing is found the result is null and the next call
// searches again, so callers check it each time.
DurvantGameplay* PlayerKinematics::Gameplay() {
    if (!gameplayManager_)
        if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
            gameplayManager_ = managers->getComponent<DurvantGameplay>();
    return gameplayManager_.get();
}

UISharedData* PlayerKinematics::SharedData() {
    if (!uiSharedData_)
        if (UIRoot* root = UIRoot::Instance()) uiSharedData_ = root->getComponent<UISharedData>();
    return uiSharedData_.get();
}

// Asks which special vehicle the run has active, not what this car's own id is. Without a gameplay
// manager the car counts as a road car.
bool PlayerKinematics::RoadCar() {
    const DurvantGameplay* gameplay = Gameplay();
    return !gameplay || gameplay->CurrentSpecialCar() == CarId::None;
}

void PlayerKinematics::ToOwnObject(std::string_view message, bool value) { engine::send(gameObject(), message, value); }

void PlayerKinematics::SetSolid(bool solid) {
    // A trigger collider still reports overlaps but no longer pushes or blocks other bodies.
    if (engine::Collider* collider = getComponent<engine::Collider>()) collider->setTrigger(!solid);
}

// ---- Set-up and stats

void PlayerKinematics::awake() { playerDraft_ = getComponent<PlayerDraft>(); }

void PlayerKinematics::FindReferences() {
    if (DurvantGameplay* gameplay = Gameplay()) environmentManager_ = gameplay->getComponent<DurvantEnvironment>();
    cameraRef_ = engine::findWithTag("MainCamera");
    // Called only to fill the cached reference; the result is not needed here.
    SharedData();
}

// Road cars share the "player" record and differ by their levels; special vehicles drive the
// "special_vehicles" record. A range with one number is that number at every level.
void PlayerKinematics::ReadPhysicsRecord() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the ranges, side acceleration and speed limit keep the values they already
    // have.
    if (!loader) return;
    const PhysicParameters& record = loader->GetPlayerPhysicData(IsSpecialCar(carId) ? "special_vehicles" : "player");
    auto range = [&](const std::vector<float>& values, Range& out, const char* name) {
        if (values.empty()) {
            engine::logWarning("PlayerKinematics: the physics record of ", carIdName(carId), " has no ", name,
                               "; the car keeps ", out.min);
            return;
        }
        // The values {20, 35} give a range from 20 to 35, and {20} gives 20 to 20. Numbers after
        // the second are ignored.
        out = {values[0], values.size() > 1 ? values[1] : values[0]};
    };
    range(record.acceleration, forwardAccRange_, "acceleration");
    range(record.maxSpeed, maxSpeedRange_, "max_speed");
    range(record.resistance, resistanceRange_, "resistance");
    range(record.turboSpeed, turboSpeedRange_, "turbo_speed");
    // A number that is not finite counts as not given. The side acceleration then keeps its
    // present value, while the speed limit becomes infinite, which means no cap.
    if (std::isfinite(record.sideAcceleration)) sideAcc_ = record.sideAcceleration;
    limitMaxSpeed_ = std::isfinite(record.limitMaxSpeed) ? record.limitMaxSpeed : std::numeric_limits<float>::infinity();
}

float PlayerKinematics::GetDataFromPlayerDataIndex(PlayerDataType type, int level) const {
    switch (type) {
        case PlayerDataType::Acceleration: return forwardAccRange_.At(level);
        case PlayerDataType::MaxSpeed: return maxSpeedRange_.At(level);
        case PlayerDataType::Resistance: return resistanceRange_.At(level);
        case PlayerDataType::TurboSpeed: return turboSpeedRange_.At(level);
    }
    return 0;
}

// A road car's stored levels are first raised to its template's minimums, in the profile too.
void PlayerKinematics::SetUpStats() {
    // These levels stay at 0 when the car has no PlayerGameData or the profile has no entry for
    // it.
    int acceleration = 0, speed = 0, turbo = 0;
    resistanceLevel_ = 0;
    if (const PlayerGameData* limits = getComponent<PlayerGameData>()) {
        if (PlayerPersistentData::PlayerData* levels = PlayerPersistentData::Instance().GetPlayerData(carId)) {
            // With a minimum of 3, a stored 1 becomes 3 and a stored 5 stays 5. The pointer leads
            // into the profile's data, so the raised level remains there after this call.
            levels->acceleration = std::max(levels->acceleration, limits->minAcceleration);
            levels->maxSpeed = std::max(levels->maxSpeed, limits->minMaxSpeed);
            levels->resistance = std::max(levels->resistance, limits->minResistance);
            levels->turboSpeed = std::max(levels->turboSpeed, limits->minTurboSpeed);
            acceleration = levels->acceleration;
            speed = levels->maxSpeed;
            // Resistance is kept as a level, while the other three are turned into values below.
            resistanceLevel_ = levels->resistance;
            turbo = levels->turboSpeed;
        } else {
            engine::logWarning("PlayerKinematics: the profile has no levels for ", carIdName(carId),
                               "; it drives at level 0");
        }
    }
    // Reads the ranges that ReadPhysicsRecord filled, so that has to run first.
    forwardAcc_ = GetDataFromPlayerDataIndex(PlayerDataType::Acceleration, acceleration);
    initialMaxSpeed_ = GetDataFromPlayerDataIndex(PlayerDataType::MaxSpeed, speed);
    turboSpeed_ = GetDataFromPlayerDataIndex(PlayerDataType::TurboSpeed, turbo);
}

void PlayerKinematics::start() {
    FindReferences();
    // The order matters: the record gives the ranges, SetUpStats picks values from them by level,
    // and the top speed is then copied from the result.
    ReadPhysicsRecord();
    SetUpStats();
    maxSpeed_ = initialMaxSpeed_;
    distance_ = 0;
    playerData_ = getComponent<NeverendingPlayer>();
    backupPlayerMass_ = 100;
    prevLane_ = currentLane_;
    if (isStopping_) {  // swapped in after the time ran out: it goes on braking
        // This comes after SetUpStats, which has just written a fresh acceleration. The negative
        // sign makes the car slow down, and abs keeps it negative whatever sign it had;
        // OnStartRunning turns it positive again.
        forwardAcc_ = -std::abs(forwardAcc_);
        if (Rigidbody* body = PlayerRigidbody()) body->setVelocity({0, 0, playerOldSpeed_});
        playerOldSpeed_ = 0;
    }
    if (!RoadCar())
        if (UISharedData* shared = SharedData()) shared->ResetScoreMultiplier();
    // The flag is cleared below, so the request for a turbo is used up by one start.
    if (startInTurbo_)
        if (DurvantGameplay* gameplay = Gameplay()) engine::send(gameplay->gameObject(), "ActivateTurbo");
    isOnAir_ = false;
    startInTurbo_ = false;
}

void PlayerKinematics::update() {
    // The first update does nothing else: distance, lane direction and the protection timer begin
    // with the second.
    if (firstFrame_) {
        firstFrame_ = false;
        return;
    }
    const DurvantGameplay* gameplay = Gameplay();
    const Rigidbody* body = PlayerRigidbody();
    // Distance is measured from the recorded start: with a start at z 20, a car at z 520 has
    // covered 500. It goes on counting while the car brakes, even if the gameplay is no longer
    // marked as started.
    if (body && ((gameplay && gameplay->Gameplaystarted()) || isStopping_))
        distance_ = body->position().z - startDistance_.z;
    CheckWrongDirection();
    // A negative timer means no countdown is running. With 0.01 s left and a step of 0.02 s it
    // falls to -0.01, and that step ends the protection.
    if (collisionProtectionTimer_ >= 0) {
        collisionProtectionTimer_ -= MasterDeltaTime();
        if (collisionProtectionTimer_ < 0) OnCollisionProtectionActivation(false);
    }
}

// Lanes against the traffic double the score.
void PlayerKinematics::CheckWrongDirection() {
    const DurvantGameplay* gameplay = Gameplay();
    const bool wrong = gameplay && gameplay->IsInWrongDirection(currentLane_);
    // The multiplier is touched only when the direction changes; otherwise it would be raised
    // again on each frame spent in a wrong lane.
    if (wrong != wrongDirection_)
        if (UISharedData* shared = SharedData()) {
            if (wrong) shared->IncreaseWrongDirectionMultiplier();
            else shared->ResetWrongDirectionMultiplier();
        }
    wrongDirection_ = wrong;
}

// ---- Run and race start

void PlayerKinematics::OnStartGame() {
    avoidFrequentCollisionTime_ = -1;
    inputLeft_ = inputRight_ = leftTap_ = rightTap_ = false;
    isStopping_ = isDead_ = turboOn_ = slipstreamOn_ = false;
    turboRatio_ = 0;
    // Both the transform and the body are moved, so the two agree before the next physics step.
    transform().setPosition(Vec3::zero());
    if (Rigidbody* body = PlayerRigidbody()) {
        body->setPosition(Vec3::zero());
        body->setRotation(engine::Quat::lookRotation(Vec3::forward()));
        body->setVelocity(Vec3::forward() * kStartSpeed);
        // The car is held completely still until OnStartPlayerRun gives it the driving
        // constraints.
        body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    // Previous and current lane are made equal, so no lane change is left over from the last run.
    prevLane_ = currentLane_ = centralLane;
    maxSpeed_ = initialMaxSpeed_;
    ToOwnObject("ActivateTurboFx", false);
}

// Moves the car only; the point that distance is measured from stays as it was until RaceStarted
// records it.
void PlayerKinematics::ShiftPlayerForward() {
    distance_ = 0;
    transform().setPosition(kStartPosition);
    if (Rigidbody* body = PlayerRigidbody()) body->setPosition(kStartPosition);
}

void PlayerKinematics::OnStartPlayerRun() {
    if (Rigidbody* body = PlayerRigidbody()) body->setConstraints(kDriving);
}

void PlayerKinematics::RaceStarted() {
    // Wherever the body is now becomes the zero point for distance, so the car has to be in place
    // before this call.
    if (const Rigidbody* body = PlayerRigidbody()) startDistance_ = body->position();
    isJumping_ = false;
    keepSpeedTimer_ = -1;
}

void PlayerKinematics::OnStartRunning() {
    // Undoes the negative acceleration that start sets for a car that is braking.
    forwardAcc_ = std::abs(forwardAcc_);
    ToOwnObject("ActivateTurboFx", false);
}

void PlayerKinematics::OnGameover() {
    ToOwnObject("ActivateTurboFx", false);
    inputLeft_ = inputRight_ = leftTap_ = rightTap_ = false;
}

// Clears the end-of-run state only; speed, lanes and boosts are left alone.
void PlayerKinematics::OnReset() {
    isOnLane_ = true;
    isStopping_ = isDead_ = false;
    distance_ = 0;
}

void PlayerKinematics::PlayerIsResurrected() {
    isStopping_ = isDead_ = false;
    // Restores movement along x and z, in case the body had been frozen.
    if (Rigidbody* body = PlayerRigidbody()) body->setConstraints(kDriving);
    const DurvantGameplay* gameplay = Gameplay();
    if (gameplay && gameplay->IsSpecialCarActive() && playerDraft_) playerDraft_->ActivateDraftParticles(true);
}

// Puts the car into a run already under way: the caller supplies the top speed, velocity, distance
// origin and lane to carry on from.
void PlayerKinematics::Reset(float initSpeed, Vec3 initRBspeed, Vec3 newStartDistance, int currLane) {
    playerData_ = getComponent<NeverendingPlayer>();
    prevLane_ = currentLane_;
    ToOwnObject("ActivateTurboFx", false);
    ToOwnObject("ActivateSlipstreamFx", false);
    if (playerDraft_) playerDraft_->ActivateDraftParticles(false);
    RaceStarted();
    // This must follow RaceStarted, which sets the origin to the body's present position; the
    // distance covered so far would otherwise be lost.
    startDistance_ = newStartDistance;
    // The first argument becomes the top speed the car may reach; its actual motion comes from the
    // velocity set below.
    maxSpeed_ = initSpeed;
    if (Rigidbody* body = PlayerRigidbody()) {
        body->setVelocity(initRBspeed);
        // The previous velocity is set to match, so the jump to the new speed does not show up as
        // a change between steps.
        prevVel_ = body->velocity();
    }
    SetCurrentLane(currLane);
}

// ---- Turbo and slipstream boost

void PlayerKinematics::OnTurboActive(bool active) {
    if (DurvantGameplay* gameplay = Gameplay())
        if (engine::GameObject* camera = gameplay->CameraObject()) engine::send(*camera, "OnTurboCameraEvent", active);
    if (active) {
        // Remembered before RemovePreviousEffects takes the shield off, so that it can be given
        // back when the turbo ends.
        backupShieldOn_ = shieldOn_;
        if (UISharedData* shared = SharedData()) shared->ResetScoreMultiplier();
    }
    RemovePreviousEffects();
    // Set after RemovePreviousEffects because ending a slipstream writes 0 to the same ratio.
    // Starting a turbo during a slipstream takes it from 1 to 0 and back to 1; in the other order
    // it would stay at 0.
    turboRatio_ = active ? 1.0f : 0.0f;
    turboOn_ = active;
    ToOwnObject("ActivateTurboFx", active);
    if (RoadCar()) {
        if (active) SetSolid(false);  // a turbo drives through traffic
        else OnCollisionProtectionActivation(true);
    }
    // What follows belongs to the end of a turbo only: the run is told, then the saved shield is
    // restored.
    if (active) return;
    if (DurvantGameplay* gameplay = Gameplay()) engine::send(gameplay->gameObject(), "EndExtendGameplay");
    if (backupShieldOn_) {
        backupShieldOn_ = false;
        OnShieldActive(true);
    }
}

// A turbo replaces the slipstream boost and the shield.
void PlayerKinematics::RemovePreviousEffects() {
    // Each effect is ended only if it is on, so a turbo without them sends no needless switch-off
    // messages.
    if (slipstreamOn_) OnSlipstreamActive(false);
    if (shieldOn_) OnShieldActive(false);
}

void PlayerKinematics::OnSlipstreamActive(bool active) {
    slipstreamOn_ = active;
    // Shares the ratio with the turbo, so whichever of the two was switched last decides its
    // value.
    turboRatio_ = active ? 1.0f : 0.0f;
    ToOwnObject("ActivateSlipstreamFx", active);
}

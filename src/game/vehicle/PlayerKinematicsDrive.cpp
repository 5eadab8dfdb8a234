// The car's physics step: the lane controls, lane steering, the speed target, heading, mud and
// the central-lane draft of the USA road. It moves the rigid body by velocity changes only.
#include <algorithm>
#include <cmath>

#include "core/level/LevelRoot.h"
#include "data/PlayerPersistentData.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;

namespace {

constexpr float k = PlayerKinematics::ToMetersPerSecs;
constexpr int kLastLane = static_cast<int>(lanes.size()) - 1;
constexpr float kOnLaneDistance = 0.5f;      // metres from the lane centre that count as on the lane
constexpr float kControlsOffSpeed = 20 * k;  // a stopping car this slow no longer steers
constexpr float kCoastBand = 10;             // m/s above the target in which the car coasts
constexpr float kRoadEdge = 8;
constexpr float kCameraDraftPush = 400;      // m/s the camera is pushed along its axis in a draft
constexpr float kUsaDraftDelay = 0.5f;       // seconds on the central lane before its draft
constexpr float kToDegrees = 57.29578f;

}  // namespace

void PlayerKinematics::SetCurrentLane(int lane) { currentLane_ = std::clamp(lane, 0, kLastLane); }

float PlayerKinematics::LaneX(int lane) const { return 0.5f * roadWidth_ * lanes[static_cast<std::size_t>(lane)]; }

// The width of the road piece under the car, from its track follower; false while the follower is
// off the track. A car without a follower (a test rig) drives on a road of the standard width.
bool PlayerKinematics::FindRoadWidth() {
    if (!playerData_) return true;
    const Token* piece = playerData_->lastToken;
    if (!piece) return false;
    roadWidth_ = piece->width;
    return true;
}

void PlayerKinematics::fixedUpdate() {
    Rigidbody* body = PlayerRigidbody();
    if (!body) return;
    const float dt = engine::time().fixedDeltaTime;
    if (isDead_) {  // a dead car only finishes its jump
        if (isJumping_) JumpStep(dt);
        return;
    }
    const Vec3 velocity = body->velocity();

    GateControls(velocity.z);
    int laneStep = LaneRequest();
    if (isLifting_) {
        LiftStep(dt);
        laneStep = 0;
    } else if (isJumping_) {
        JumpStep(dt);
    }
    LaunchComboFlyer(laneStep);
    if (!FindRoadWidth()) return;

    float dvx = analogicInput ? EdgeToEdgeSteering(laneStep, *body, velocity.x, dt)
                              : LaneSteering(laneStep, body->position(), velocity.x, dt);
    if (isJumping_ && isFirstBounce_ && !analogicInput) dvx /= 10;  // hardly any steering in the first flight
    float dvz = ForwardChange(velocity.z, SpeedTarget(dt), dt);
    if (keepSpeedTimer_ >= 0) {  // the save-me helping hand pushes the speed back up
        keepSpeedTimer_ -= dt;
        if (velocity.z <= maxSpeed_ * k) dvz = dt * forwardAccTurbo;
        if (keepSpeedTimer_ < 0) keepSpeedTimer_ = -1;
    }
    if (timeLostForHit_ >= 0) {  // weakened by a frontal hit
        timeLostForHit_ -= dt;
        dvz *= 0.1f;
    }
    body->addForce({dvx, 0, dvz}, engine::ForceMode::VelocityChange);
    maxSpeed_ = std::min(maxSpeed_ + dt * maxSpeedInc, limitMaxSpeed_);

    if (!isLifting_ && !isJumping_) TurnWithSideSpeed(*body);
    if (isStopping_ && body->velocity().z < 1 && !isDead_) EndOfStop();
    RollBackSlower(*body);
    BounceInMud(*body, dt);
    CentralLaneDraft(dt);
    KeepOnRoad(*body);
    prevVel_ = body->velocity();
}

// ---- Controls

// A control released before any physics step saw it still makes one lane step.
void PlayerKinematics::OnLeftInputDown() {
    inputLeft_ = true;
    leftSeen_ = false;
}

void PlayerKinematics::OnLeftInputUp() {
    if (inputLeft_ && !leftSeen_) leftTap_ = true;
    inputLeft_ = false;
}

void PlayerKinematics::OnRightInputDown() {
    inputRight_ = true;
    rightSeen_ = false;
}

void PlayerKinematics::OnRightInputUp() {
    if (inputRight_ && !rightSeen_) rightTap_ = true;
    inputRight_ = false;
}

void PlayerKinematics::GateControls(float vz) {
    const DurvantGameplay* gameplay = Gameplay();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    const bool off = !gameplay || gameplay->GameState() != GameplayStates::Racing ||
                     (isStopping_ && vz <= kControlsOffSpeed) || (tutorial && tutorial->DeactivatePlayerInputs()) ||
                     forceOnLane >= 0;
    if (!off) return;
    inputLeft_ = inputRight_ = leftTap_ = rightTap_ = false;
    if (forceOnLane >= 0) SetCurrentLane(forceOnLane);
}

// -1, 0 or +1: a forced step (a hit's push, the tutorial) before the controls.
int PlayerKinematics::LaneRequest() {
    if (goOneLaneDx_ || goOneLaneSx_) {
        const int step = (goOneLaneDx_ ? 1 : 0) - (goOneLaneSx_ ? 1 : 0);
        goOneLaneDx_ = goOneLaneSx_ = false;
        return step;
    }
    const bool left = inputLeft_ || leftTap_;
    const bool right = inputRight_ || rightTap_;
    leftSeen_ = leftSeen_ || inputLeft_;
    rightSeen_ = rightSeen_ || inputRight_;
    leftTap_ = rightTap_ = false;
    return (right ? 1 : 0) - (left ? 1 : 0);
}

// The first lane step after a draft started shows the combo, flying off on the other side.
void PlayerKinematics::LaunchComboFlyer(int laneStep) {
    if (laneStep == 0 || !playerDraft_ || !playerDraft_->SlipstreamFlyierCanBeShown()) return;
    const UIManager* ui = UIManager::Instance();
    UIPage* active = ui ? ui->ActivePage() : nullptr;
    if (UIIngamePage* page = active ? active->getComponent<UIIngamePage>() : nullptr)
        page->StartPlayerComboFlyier(laneStep < 0 ? Vec3::right() : -Vec3::right());
    playerDraft_->SetSlipstreamFlyierCanBeShown(false);
}

// ---- Steering

float PlayerKinematics::SideAccelerationFactor(float z) const {
    const float span = endSideAccLane - startSideAccLane;
    const float t = span > 0 ? std::clamp((z - startSideAccLane) / span, 0.0f, 1.0f) : (z >= endSideAccLane ? 1.0f : 0.0f);
    return minSideAccRatio + t * (maxSideAccRatio - minSideAccRatio);
}

// Lanes change one at a time: a step toward the next lane waits until the car is on its lane, a
// step back to the lane just left is taken at once. Lanes crossed are reported when the steps stop.
float PlayerKinematics::LaneSteering(int laneStep, Vec3 position, float vx, float dt) {
    const float dx = LaneX(currentLane_) - position.x;
    isOnLane_ = std::abs(dx) < kOnLaneDistance;

    int next = currentLane_;
    if (laneStep > 0 && currentLane_ < kLastLane) next = currentLane_ + 1;
    if (laneStep < 0 && currentLane_ > 0) next = currentLane_ - 1;

    if (isChangingLane_ == -1) {
        if (next != currentLane_) isChangingLane_ = currentLane_;
    } else if (next == currentLane_) {
        if (LevelRoot* root = LevelRoot::Instance())
            engine::broadcast(root->gameObject(), "OnLaneChanged", std::abs(isChangingLane_ - currentLane_));
        isChangingLane_ = -1;
    }
    if (isOnLane_) {
        prevLane_ = currentLane_;
        currentLane_ = next;
    } else if (next == prevLane_) {
        currentLane_ = next;
    }

    float a = 0;
    if (dx > laneDelta) a = sideAcc_;
    else if (dx < -laneDelta) a = -sideAcc_;
    else if (dx > laneDelta2) a = sideAcc2;
    else if (dx < -laneDelta2) a = -sideAcc2;
    return dt * SideAccelerationFactor(position.z) * a - dt * vx * grip;
}

// Steering toward the road's edges, held where the control is let go.
float PlayerKinematics::EdgeToEdgeSteering(int laneStep, Rigidbody& body, float vx, float dt) {
    const float right = LaneX(kLastLane), left = LaneX(0);
    Vec3 position = body.position();
    const float target = laneStep > 0 ? right : laneStep < 0 ? left : position.x;
    const float dx = target - position.x;
    float a = 0;
    if (dx > laneDelta) a = planeSideAcc;
    else if (dx < -laneDelta) a = -planeSideAcc;
    else if (dx > laneDelta2) a = planeSideAcc2;
    else if (dx < -laneDelta2) a = -planeSideAcc2;
    if (position.x > right || position.x < left) {
        position.x = std::clamp(position.x, left, right);
        body.setPosition(position);
    }
    return dt * a * minSideAccRatio - dt * vx * grip;
}

void PlayerKinematics::TurnWithSideSpeed(Rigidbody& body) {
    const float vx = body.velocity().x;
    const DurvantGameplay* gameplay = Gameplay();
    if (gameplay && gameplay->CurrentSpecialCar() == CarId::Plane) {
        const Quat roll = Quat::angleAxis(-rotCoeff * kToDegrees * vx, transform().forward());
        body.moveRotation(roll * Quat::lookRotation({rotCoeff * 0.5f * vx, 0, 1}));
    } else {
        body.moveRotation(Quat::lookRotation({vx * rotCoeff, 0, 1}));
    }
}

void PlayerKinematics::KeepOnRoad(Rigidbody& body) {
    Vec3 position = body.position();
    if (std::abs(position.x) <= kRoadEdge) return;
    position.x = std::clamp(position.x, -kRoadEdge, kRoadEdge);
    body.setPosition(position);
}

// ---- Speed

// Turbo and slipstream boost aim at the turbo speed until their last quarter; a draft adds to the target.
float PlayerKinematics::SpeedTarget(float dt) {
    if ((turboOn_ || slipstreamOn_) && turboRatio_ >= 0.25f) return turboSpeed_ * k;
    if (!draftOn_) return maxSpeed_ * k;
    if (cameraRef_) cameraRef_->transform().translate(cameraRef_->transform().forward() * (kCameraDraftPush * dt));
    return (maxSpeed_ + (playerDraft_ ? playerDraft_->draftDeltaSpeed : 0.0f)) * k;
}

// Up to the target at the car's acceleration, down at backwardAcc when far above it, and a coast
// in between. A car braking after a time-out brakes in the coast band as well, or it would never stop.
float PlayerKinematics::ForwardChange(float vz, float target, float dt) {
    if (vz >= target + kCoastBand) return dt * backwardAcc;
    if (vz > target) return isStopping_ ? dt * forwardAcc_ : 0.0f;
    const bool boosted = turboOn_ || slipstreamOn_;
    if (!PlayerPersistentData::Instance().alternativeSlipstreamModeActive)
        return dt * (boosted ? forwardAccTurbo : forwardAcc_);
    if (turboOn_) return dt * forwardAccTurbo;
    if (draftOn_ && !isStopping_ && playerDraft_) return dt * playerDraft_->draftAcceleration;
    return dt * forwardAcc_;
}

// Pushed back more than 2 m behind the last hit, the car loses a fifth of its backward roll each step.
void PlayerKinematics::RollBackSlower(Rigidbody& body) {
    const float behind = distance_ - collisionPosition_;
    if (behind < -2 && behind < backwardDistance_) {
        const Vec3 v = body.velocity();
        body.setVelocity({v.x, v.y, 0.8f * v.z});
    }
    backwardDistance_ = behind;
}

// ---- Mud and the central lane

void PlayerKinematics::OnEnterCentralMud() {
    DurvantGameplay* gameplay = Gameplay();
    if (gameplay && gameplay->IsSpecialCarActive()) return;
    if (isOnCentralMud_ == 0) {
        dirtTimer_ = 0;
        if (cameraRef_) {
            engine::send(*cameraRef_, "StopShakeCamera");
            if (gameplay && gameplay->GameplayTime() > 0)
                engine::send(*cameraRef_, "StartShakeCamera", FollowCharacter::ShakeData(10, 0.3f, 0));
        }
        ToOwnObject("ActivateDirtDust", true);
        backupMaxSpeed_ = maxSpeed_;
        maxSpeed_ *= 0.8f;
    }
    ++isOnCentralMud_;
}

void PlayerKinematics::OnExitCentralMud() {
    const DurvantGameplay* gameplay = Gameplay();
    if ((gameplay && gameplay->IsSpecialCarActive()) || isOnCentralMud_ == 0) return;
    if (--isOnCentralMud_ > 0) return;
    if (cameraRef_) engine::send(*cameraRef_, "StopShakeCamera");
    maxSpeed_ = backupMaxSpeed_;
    ToOwnObject("ActivateDirtDust", false);
}

void PlayerKinematics::BounceInMud(Rigidbody& body, float dt) {
    Vec3 position = body.position();
    if (isOnCentralMud_ >= 1) {
        dirtTimer_ += dt;
        position.y += yMaxHeightFactor * std::sin(dirtTimer_ * verticalHeightFrequency);
        body.setPosition(position);
        const float yaw = yMaxRotationFactor * (std::sin(dirtTimer_ * verticalRotationFrequency) - 0.5f);
        body.setRotation(Quat::angleAxis(yaw, Vec3::up()));
    } else if (dirtTimer_ >= 0) {
        dirtTimer_ = -1;
        position.y = 0;
        body.setPosition(position);
        body.setRotation(Quat::identity());
    }
}

// Half a second on the central lane of the USA road starts a draft (stopped instead while in mud).
void PlayerKinematics::CentralLaneDraft(float dt) {
    const DurvantGameplay* gameplay = Gameplay();
    if (!gameplay || !gameplay->Gameplaystarted() || isStopping_ || gameplay->IsSpecialCarActive()) return;
    const bool usa = environmentManager_ && environmentManager_->currentEnvironment == Environments::USA;
    if (usa && currentLane_ == centralLane) {
        tempTimer_ += dt;
        if (tempTimer_ <= kUsaDraftDelay || !playerDraft_) return;
        if (dirtTimer_ >= 0) {
            tempTimer_ = 0;
            playerDraft_->StopUSADraftAction();
        } else {
            playerDraft_->StartUSADraftAction();
        }
        return;
    }
    if (usa && prevLane_ == centralLane && tempTimer_ != 0 && playerDraft_) playerDraft_->StopUSADraftAction();
    tempTimer_ = 0;
}

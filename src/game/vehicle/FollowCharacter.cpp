/*
 * Places a chase camera from a pair of offsets, one for the eye and one for the aim point, added
 * to the car's z and a trail that grows with its speed. Event messages do not move the camera;
 * they set goal offsets through StartEasing, and FollowStep moves the current offsets toward them.
 * Shakes are kept apart as a direction and a strength, added to the eye position alone. Timing
 * runs on the master clock, so easing and shaking hold during a pause. start must run first to
 * load the event views and apply the selected camera.
 */
#include "game/vehicle/FollowCharacter.h"

#include <algorithm>
#include <cmath>

#include "core/level/LevelRoot.h"
#include "core/math/QRTEasing.h"
#include "data/DurvantDataLoader.h"
#include "game/run/MasterClock.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

FollowCharacter::EventView ViewFrom(const std::array<float, 3>& data) {
    return {static_cast<int>(data[0]) == 1, data[1], data[2]};
}

// A critically damped approach of current toward target with time constant smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxRate, float dt) {
    // smoothTime must be above 0 because it divides here; ShakeCamera takes the strength directly
    // otherwise.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxRate * smoothTime;
    // Limiting the gap limits the speed of the approach: with smoothTime 0.1 and maxRate 300 the
    // gap counts as 30 at most.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = (current - change) + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {  // no overshoot
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

void FollowCharacter::start() {
    FindPlayer();
    currentShakeData_ = {};
    // Without a loader the three views keep their inactive defaults, and their events start no
    // easing.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance())
        SetViews(ViewFrom(loader->GetSlideshowData()), ViewFrom(loader->GetTurboCameraData()),
                 ViewFrom(loader->GetFinalCameraData()));
    ChangeCamera();
}

void FollowCharacter::SetViews(EventView slideshow, EventView turbo, EventView final) {
    slideshow_ = slideshow;
    turbo_ = turbo;
    final_ = final;
}

std::string FollowCharacter::ChangeCamera() {
    if (auto* camera = getComponent<engine::render::Camera>()) {
        camera->fieldOfView = CurrentFov();
        camera->minHorizontalFieldOfView = MinHorizontalFovFor(0);
    }
    // Default, current and goal are set together, so no ease is left to run after the camera is
    // applied. cameraIndex counts from 1, hence the subtraction.
    defaultSourceOffset_ = lastSourceOffset_ = goalSourceOffset_ = cameraSourceOffsets[cameraIndex - 1];
    defaultTargetOffset_ = lastTargetOffset_ = goalTargetOffset_ = cameraTargetOffsets[cameraIndex - 1];
    return "camera " + std::to_string(cameraIndex) + " on";
}

float FollowCharacter::MinHorizontalFovFor(float trail) {
    // A positive trail, from a car rolling backwards, is treated as 0. At 25 m/s the trail is
    // -1.25 and the depth 6.25 + 1.075 = 7.325.
    const float depth = kStopCornerDepth - kCornerDepthPerTrail * std::min(trail, 0.f);
    // At a stop this gives 2 * atan(1.3), about 105 degrees; at 25 m/s it gives about 95.9, so
    // from there on the 96 degree floor decides.
    const float widest = 2 * std::atan(kStopCornerSlope * kStopCornerDepth / depth) * engine::kRadToDeg;
    return std::max(kMinHorizontalFov, widest);
}

void FollowCharacter::FindPlayer() {
    // A player that has lost its tag is replaced as well as a missing one.
    if (!player || !player->compareTag("Player")) player = engine::findWithTag("Player");
    kinematics_ = player ? player->getComponent<PlayerKinematics>() : nullptr;
}

void FollowCharacter::lateUpdate() {
    if (followEachFrame) OnFollowCharaExec(MasterClockTime());
}

void FollowCharacter::OnFollowCharaEnter(float) {
    deadTime_ = -1;
    actionTaken_ = false;
}

void FollowCharacter::OnFollowCharaExec(float) { FollowStep(engine::time().fixedDeltaTime); }

void FollowCharacter::FollowStep(float dt) {
    if (!player) FindPlayer();
    if (!player) return;
    const engine::Vec3 carPosition = player->transform().position();
    const engine::Rigidbody* body = kinematics_ ? kinematics_->PlayerRigidbody() : nullptr;
    const float vz = body ? body->velocity().z : 0.0f;
    // Only z follows the car. Offsets that should depend on its x must include it themselves, as
    // OnFinalCameraEvent does.
    const engine::Vec3 base{0, 0, carPosition.z};
    // At 20 m/s the camera and its aim point both sit 1 m further back.
    const engine::Vec3 trail{0, 0, kTrailPerSpeed * vz};

    // Each step eases from the current offsets, so while the clock stands the view must stand too.
    if (!MasterIsPaused()) {
        const float elapsed = MasterClockTime() - startEaseTime_;
        lastSourceOffset_ = EaseTo(lastSourceOffset_, goalSourceOffset_, elapsed);
        lastTargetOffset_ = EaseTo(lastTargetOffset_, goalTargetOffset_, elapsed);
        // Cleared after both offsets are eased, since EaseTo reads the flag; from then on it
        // returns the goal itself.
        if (interpolating_ && elapsed >= easeTimeDuration_) interpolating_ = false;
    }

    if (auto* camera = getComponent<engine::render::Camera>()) camera->minHorizontalFieldOfView = MinHorizontalFovFor(trail.z);
    aimPoint_ = base + lastTargetOffset_ + trail;
    // The shake moves the eye but not the aim point, so the view swings around a steady target.
    transform().setPosition(base + lastSourceOffset_ + trail + ShakeOffset());
    transform().lookAt(aimPoint_);

    // Runs after the placement, so a new shake offset shows from the next step.
    if (!MasterIsPaused() && shakeCameraActive_) ShakeCamera(dt);
    // A deadTime_ of -1 means no death is pending. actionTaken_ keeps the message from being sent
    // on every later step, and OnFollowCharaEnter clears both.
    if (deadTime_ > 0 && MasterClockTime() - deadTime_ > kDeadOffgameDelay && !actionTaken_) {
        actionTaken_ = true;
        if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "GoToOffgame");
    }
}

void FollowCharacter::StartEasing(engine::Vec3 source, engine::Vec3 target, float duration) {
    interpolating_ = true;
    startEaseTime_ = MasterClockTime();
    easeTimeDuration_ = duration;
    goalSourceOffset_ = source;
    goalTargetOffset_ = target;
}

// Each step eases from where the offset is now, so a new request starts from the current view.
engine::Vec3 FollowCharacter::EaseTo(engine::Vec3 current, engine::Vec3 goal, float elapsed) const {
    // Testing the duration first also keeps a duration of 0 out of the easing call.
    if (!interpolating_ || elapsed >= easeTimeDuration_) return goal;
    using QRT::Math::QRTEasing::EaseInOutQuad;
    const float d = easeTimeDuration_;
    return {EaseInOutQuad(elapsed, current.x, goal.x - current.x, d),
            EaseInOutQuad(elapsed, current.y, goal.y - current.y, d),
            EaseInOutQuad(elapsed, current.z, goal.z - current.z, d)};
}

void FollowCharacter::OnResetCameraEvent() {
    defaultPosition_ = true;
    lastSourceOffset_ = defaultSourceOffset_;
    lastTargetOffset_ = defaultTargetOffset_;
}

void FollowCharacter::OnSlideshowEvent() {
    if (!slideshow_.active) return;
    // defaultPosition_ is shared with the final view, so whichever of the two events comes second
    // leads back to the default offsets.
    if (defaultPosition_) StartEasing(slideshowSourceOffset, slideshowTargetOffset, slideshow_.enterTime);
    else StartEasing(defaultSourceOffset_, defaultTargetOffset_, slideshow_.exitTime);
    defaultPosition_ = !defaultPosition_;
}

void FollowCharacter::OnTurboCameraEvent(bool active) {
    if (!turbo_.active) return;
    if (active) StartEasing(turboSourceOffset, turboTargetOffset, turbo_.enterTime);
    else StartEasing(defaultSourceOffset_, defaultTargetOffset_, turbo_.exitTime);
}

void FollowCharacter::OnFinalCameraEvent() {
    // Set before the active check, so InFinalCamera reports the event even when the view is
    // switched off.
    finalRequested_ = true;
    if (!final_.active) return;
    if (defaultPosition_) {
        const engine::GameObject* car = engine::findWithTag("Player");
        const float x = car ? car->transform().position().x : 0.0f;
        const float side = x < 0 ? -1.0f : 1.0f;  // the camera goes to the road's centre side of the car
        // The car's x is taken once, at the event. A car at x 3 puts the camera at 3 - 6.5 = -3.5,
        // and one at -3 puts it at 3.5.
        const engine::Vec3 source{x + side * finalSourceOffset.x, finalSourceOffset.y, finalSourceOffset.z};
        const engine::Vec3 target{x + side * finalTargetOffset.x, finalTargetOffset.y, finalTargetOffset.z};
        StartEasing(source, target, final_.enterTime);
    } else {
        StartEasing(defaultSourceOffset_, defaultTargetOffset_, final_.exitTime);
    }
    defaultPosition_ = !defaultPosition_;
}

void FollowCharacter::OnDeadCamera() {
    deadTime_ = MasterClockTime();
    StartEasing(defaultSourceOffset_, deadTargetOffset, 1);
}

void FollowCharacter::StartShakeCamera(ShakeData shake) {
    if (shakeCameraActive_ && shake.noise < currentShakeData_.noise) return;  // a weaker request is dropped
    // An equal or stronger request restarts the timer but keeps noiseStrength_, so a smoothed
    // shake continues from its present strength.
    currentShakeData_ = shake;
    shakeStartTime_ = MasterClockTime();
    shakeCameraActive_ = true;
}

void FollowCharacter::StopShakeCamera() {
    currentShakeData_ = {};
    noiseStrength_ = 0;
    noiseStrengthVel_ = 0;
    noise_ = {};
    shakeCameraActive_ = false;
}

void FollowCharacter::OnChangePlayerCar() {
    // Cleared first because FindPlayer would keep the old car while it still carries the tag.
    player = nullptr;
    FindPlayer();
}

void FollowCharacter::OnReset() {
    StopShakeCamera();
    // An unfinished ease is cut short: the next unpaused step puts the offsets at their goals.
    interpolating_ = false;
    finalRequested_ = false;
}

void FollowCharacter::ShakeCamera(float dt) {
    const float elapsed = MasterClockTime() - shakeStartTime_;
    // This refers to the stored request, which StopShakeCamera zeroes, so it must not be read
    // after that call.
    const ShakeData& request = currentShakeData_;
    if (elapsed <= request.duration) {
        if (request.smoothTime > 0)
            noiseStrength_ = SmoothDamp(noiseStrength_, request.noise, noiseStrengthVel_, request.smoothTime,
                                        kMaxStrengthRate, dt);
        else
            noiseStrength_ = request.noise;
        // Moves part of the way to a fresh random direction, 16 percent for a dt of 0.02, which
        // gives a wandering shake instead of a jump each step.
        if (noiseStrength_ > 0) noise_ += (RandomOnUnitSphere() - noise_) * (dt * kNoiseFollowRate);
        else noise_ = {};
    }
    if (elapsed >= request.duration) StopShakeCamera();
}

engine::Vec3 FollowCharacter::RandomOnUnitSphere() {
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (;;) {
        const engine::Vec3 v{coordinate(random_), coordinate(random_), coordinate(random_)};
        const float length = v.length();
        // Points outside the unit sphere are redrawn so the cube's corners are not favoured, and
        // very short ones because dividing by their length would be unreliable.
        if (length > 1e-3f && length <= 1) return v / length;
    }
}

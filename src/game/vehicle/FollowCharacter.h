#pragma once

#include <random>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

// The chase camera on the object tagged "MainCamera". Each follow step keeps it centred over the
// road at the car's distance, trailing by the car's speed, easing between the default view and
// the slideshow, turbo, final and dead views; a shake rides on top. The follow step runs from the
// camera's state machine ("OnFollowCharaExec"), or each frame when `followEachFrame` is set.
class FollowCharacter : public engine::Component {
public:
    struct ShakeData {
        ShakeData() = default;
        ShakeData(float duration, float noise, float smoothTime)
            : duration(duration), noise(noise), smoothTime(smoothTime) {}
        float duration = 0;    // seconds of the master clock
        float noise = 0;       // target strength, metres
        float smoothTime = 0;  // time constant of the approach to noise; 0 or less: at once
    };

    // One event view: switched on, easing time into it, easing time back.
    struct EventView {
        bool active = false;
        float enterTime = 3;
        float exitTime = 1.5f;
    };

    static void describe(auto& c) {
        c.message("OnFollowCharaEnter", &FollowCharacter::OnFollowCharaEnter);
        c.message("OnFollowCharaExec", &FollowCharacter::OnFollowCharaExec);
        c.message("OnFollowCharaExit", &FollowCharacter::OnFollowCharaExit);
        c.message("OnResetCameraEvent", &FollowCharacter::OnResetCameraEvent);
        c.message("OnSlideshowEvent", &FollowCharacter::OnSlideshowEvent);
        c.message("OnTurboCameraEvent", &FollowCharacter::OnTurboCameraEvent);
        c.message("OnFinalCameraEvent", &FollowCharacter::OnFinalCameraEvent);
        c.message("StartShakeCamera", &FollowCharacter::StartShakeCamera);
        c.message("StopShakeCamera", &FollowCharacter::StopShakeCamera);
        c.message("OnChangePlayerCar", &FollowCharacter::OnChangePlayerCar);
        c.message("OnReset", &FollowCharacter::OnReset);
        c.message("OnDeadCamera", &FollowCharacter::OnDeadCamera);
        c.message("OnResetPivot", &FollowCharacter::OnResetPivot);
        c.message("RestoreDefaultCamera", &FollowCharacter::RestoreDefaultCamera);
        c.message("NoFirstFrame", &FollowCharacter::NoFirstFrame);
        c.reference(&FollowCharacter::player);
    }

    static constexpr float kDeadOffgameDelay = 3.6f;
    static constexpr float kTrailPerSpeed = -0.05f;  // trail along z per m/s of the car
    static constexpr float kNoiseFollowRate = 8;
    static constexpr float kMaxStrengthRate = 300;

    // Scene data.
    engine::Ref<engine::GameObject> player;  // replaced by the object tagged "Player" when missing or swapped
    bool followEachFrame = true;              // no state machine drives the follow step
    engine::Vec3 slideshowSourceOffset{4, 5, -2};
    engine::Vec3 slideshowTargetOffset{0, 0, 2.5f};

    // Camera list (counted from 1) and the one selected.
    static constexpr int cameraIndex = 3;
    static constexpr float cameraFovs[3] = {55, 60, 55};
    // The camera stays over the road's centre, so a window narrower than this horizontal field
    // widens the view to keep a car in an outer lane wholly on the screen.
    static constexpr float kMinHorizontalFov = 96;
    // The trail brings the camera closer as the car slows, so the field widens further below about
    // 25 m/s: at a stop the longest special vehicle's rear corner, turned outward in a crash, lies
    // 1.3 m across per metre of its depth in the view, 6.25 m at a stop and 0.86 m more for each
    // metre of trail.
    static constexpr float kStopCornerSlope = 1.3f, kStopCornerDepth = 6.25f, kCornerDepthPerTrail = 0.86f;
    // The narrowest horizontal field that keeps the car on the screen with the camera `trail`
    // metres behind it (0 or less).
    static float MinHorizontalFovFor(float trail);
    static constexpr engine::Vec3 cameraSourceOffsets[3] = {{0, 5.8f, -3.8f}, {0, 6.04f, -4}, {0, 8.5f, -6.7f}};
    static constexpr engine::Vec3 cameraTargetOffsets[3] = {{0, 2.2f, 2.5f}, {0, 1.35f, 3.36f}, {0, 1.45f, 5.3f}};
    static constexpr engine::Vec3 turboSourceOffset{0, 5.8f, -4};
    static constexpr engine::Vec3 turboTargetOffset{0, 2.1f, 2.5f};
    static constexpr engine::Vec3 finalSourceOffset{-6.5f, 5, -5.5f};
    static constexpr engine::Vec3 finalTargetOffset{-4.5f, 1.7f, 0};
    static constexpr engine::Vec3 deadTargetOffset{0, 0.22f, 0};

    float CurrentFov() const { return cameraFovs[cameraIndex - 1]; }
    // Applies the selected camera: its field of view and offsets as default, current and goal.
    std::string ChangeCamera();

    bool IsShaking() const { return shakeCameraActive_; }
    const ShakeData& Shake() const { return currentShakeData_; }
    float NoiseStrength() const { return noiseStrength_; }
    engine::Vec3 ShakeOffset() const { return noise_ * noiseStrength_; }
    bool InFinalCamera() const { return finalRequested_; }  // a final event came since the last reset
    bool Interpolating() const { return interpolating_; }
    bool DefaultPosition() const { return defaultPosition_; }
    engine::Vec3 SourceOffset() const { return lastSourceOffset_; }
    engine::Vec3 TargetOffset() const { return lastTargetOffset_; }
    engine::Vec3 GoalSourceOffset() const { return goalSourceOffset_; }
    engine::Vec3 GoalTargetOffset() const { return goalTargetOffset_; }
    engine::Vec3 DefaultSourceOffset() const { return defaultSourceOffset_; }
    engine::Vec3 DefaultTargetOffset() const { return defaultTargetOffset_; }
    engine::Vec3 AimPoint() const { return aimPoint_; }
    void SetViews(EventView slideshow, EventView turbo, EventView final);
    void SetRandomSeed(unsigned seed) { random_.seed(seed); }

    void start() override;
    void lateUpdate() override;

    void OnFollowCharaExec(float time);

private:
    void OnFollowCharaEnter(float time);
    void OnFollowCharaExit(float) {}
    void OnResetCameraEvent();
    void OnSlideshowEvent();
    void OnTurboCameraEvent(bool active);
    void OnFinalCameraEvent();
    void StartShakeCamera(ShakeData shake);
    void StopShakeCamera();
    void OnChangePlayerCar();
    void OnReset();
    void OnDeadCamera();
    void OnResetPivot() { StartEasing(defaultSourceOffset_, defaultTargetOffset_, 1); }
    void RestoreDefaultCamera(float duration) { StartEasing(defaultSourceOffset_, defaultTargetOffset_, duration); }
    void NoFirstFrame() { firstFrame_ = false; }

    void FollowStep(float dt);
    void StartEasing(engine::Vec3 source, engine::Vec3 target, float duration);
    engine::Vec3 EaseTo(engine::Vec3 current, engine::Vec3 goal, float elapsed) const;
    void ShakeCamera(float dt);
    engine::Vec3 RandomOnUnitSphere();
    void FindPlayer();

    engine::Ref<PlayerKinematics> kinematics_;
    EventView slideshow_, turbo_, final_;
    engine::Vec3 defaultSourceOffset_ = cameraSourceOffsets[cameraIndex - 1];
    engine::Vec3 defaultTargetOffset_ = cameraTargetOffsets[cameraIndex - 1];
    engine::Vec3 lastSourceOffset_ = defaultSourceOffset_, lastTargetOffset_ = defaultTargetOffset_;
    engine::Vec3 goalSourceOffset_ = defaultSourceOffset_, goalTargetOffset_ = defaultTargetOffset_;
    bool interpolating_ = false;
    float startEaseTime_ = 0;
    float easeTimeDuration_ = 1;
    bool easeEndsNow_ = false;
    bool defaultPosition_ = true;
    bool finalRequested_ = false;
    bool shakeCameraActive_ = false;
    float shakeStartTime_ = 0;
    ShakeData currentShakeData_;
    engine::Vec3 noise_;
    float noiseStrength_ = 0, noiseStrengthVel_ = 0;
    float deadTime_ = -1;
    bool actionTaken_ = false;
    bool firstFrame_ = true;
    engine::Vec3 aimPoint_;
    std::minstd_rand random_{12345};
};

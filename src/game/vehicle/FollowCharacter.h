#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// The chase camera on the object tagged "MainCamera": it follows the car tagged "Player" from
// behind and shakes when asked to.
class FollowCharacter : public engine::Component {
public:
    struct ShakeData {
        ShakeData() = default;
        ShakeData(float duration, float noise, float smoothTime)
            : duration(duration), noise(noise), smoothTime(smoothTime) {}
        float duration = 0;  // seconds of the master clock
        float noise = 0;
        float smoothTime = 0;
    };

    static void describe(auto& c) {
        c.message("StartShakeCamera", &FollowCharacter::StartShakeCamera);
        c.message("StopShakeCamera", &FollowCharacter::StopShakeCamera);
        c.message("OnFinalCameraEvent", &FollowCharacter::OnFinalCameraEvent);
    }

    engine::Vec3 offset{0, 4, -9};  // scene data: where the camera sits relative to the car

    bool IsShaking() const { return shakeLeft_ > 0; }
    const ShakeData& Shake() const { return shake_; }
    bool InFinalCamera() const { return finalCamera_; }

    void update() override;
    void lateUpdate() override;

private:
    void StartShakeCamera(ShakeData shake);
    void StopShakeCamera() { shakeLeft_ = 0; }
    void OnFinalCameraEvent() { finalCamera_ = true; }  // the end-of-run camera

    engine::Ref<engine::GameObject> car_;
    ShakeData shake_;
    float shakeLeft_ = 0;
    bool finalCamera_ = false;
};

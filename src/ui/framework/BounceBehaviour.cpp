/*
 * Each update computes the object's local height from the time since the current phase began.
 * direction_ is 1 while rising and -1 while falling, and each change of phase restarts the clock.
 * kNotStarted in startYPosition_ means that no resting height is held yet.
 */
#include "ui/framework/BounceBehaviour.h"

#include "core/TimeManager.h"
#include "core/math/QRTEasing.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace Easing = QRT::Math::QRTEasing;

float BounceBehaviour::now() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->TotalTime() : 0.f;
}

void BounceBehaviour::restartClock(float at) {
    startTime_ = at;
    elapsedTime_ = 0;
}

void BounceBehaviour::start() { restartClock(now()); }

void BounceBehaviour::update() {
    if (engine::tween::tweens().isTweening(gameObject())) {
        startYPosition_ = kNotStarted;
        direction_ = 1;
        return;
    }
    const float t = now();
    engine::Vec3 p = transform().localPosition();
    if (startYPosition_ == kNotStarted) {
        startTime_ = t;
        startYPosition_ = p.y;
    }
    elapsedTime_ = t - startTime_;
    if (direction_ == 1) {
        if (elapsedTime_ < animationDuration1) {
            p.y = Easing::EaseOutCubic(elapsedTime_, startYPosition_, kHeight, animationDuration1);
        } else {
            direction_ = -1;
            restartClock(t);
            startYPositionTemp_ = p.y;
        }
    } else {
        if (elapsedTime_ < animationDuration2) {
            p.y = Easing::EaseOutBounce(elapsedTime_, startYPositionTemp_, -kHeight, animationDuration2);
        } else {
            direction_ = 1;
            restartClock(t);
            // The fall began at the last height shown, perhaps 0.19 above rest instead of 0.2, so
            // it would end slightly low; setting the stored height keeps hops from drifting.
            p.y = startYPosition_;
        }
    }
    transform().setLocalPosition(p);
}

void BounceBehaviour::onDestroy() {
    // With no resting height held there is nothing to restore, and the sentinel must not become a
    // position.
    if (startYPosition_ == kNotStarted) return;
    engine::Vec3 p = transform().localPosition();
    p.y = startYPosition_;
    transform().setLocalPosition(p);
}

#include "game/vehicle/FollowCharacter.h"

#include <cmath>

#include "game/run/MasterClock.h"
#include "platform/engine/Engine.h"

void FollowCharacter::StartShakeCamera(ShakeData shake) {
    shake_ = shake;
    shakeLeft_ = shake.duration;
}

void FollowCharacter::update() {
    if (shakeLeft_ > 0) shakeLeft_ -= MasterDeltaTime();
}

void FollowCharacter::lateUpdate() {
    if (!car_ || !car_->compareTag("Player")) car_ = engine::findWithTag("Player");
    if (!car_) return;
    engine::Vec3 position = car_->transform().position() + offset;
    if (shakeLeft_ > 0) position.y += shake_.noise * 0.1f * std::sin(shakeLeft_ * 40.0f);  // a small wobble
    transform().setPosition(position);
}

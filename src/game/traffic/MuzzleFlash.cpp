/*
 * Runs the flash on one timer: Activate starts or stops it, Step counts it down and ends it
 * through Activate.
 */
#include "game/traffic/MuzzleFlash.h"

#include "platform/engine/Transform.h"

void MuzzleFlash::Activate(engine::GameObject* muzzle, bool active) {
    if (!muzzle) return;
    muzzle->setActive(active);
    // Growth from an earlier showing must not carry over.
    scale_ = startScale_;
    timer_ = active ? kShowTime : -1;
}

void MuzzleFlash::Step(engine::GameObject* muzzle, float dt) {
    if (timer_ < 0) return;
    timer_ -= dt;
    if (timer_ < 0) {
        Activate(muzzle, false);
        return;
    }
    scale_ += growth_ * dt;
    if (muzzle) muzzle->transform().setLocalScale({scale_, scale_, scale_});
}

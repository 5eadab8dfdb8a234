#pragma once

#include "game/traffic/MuzzleFlash.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PoliceBehaviour;

// On a police car: while it holds its place near the player, it fires backward every 0.5 s and
// destroys the first traffic car behind it.
class ShooterModifiedBehaviour : public engine::Component {
public:
    static constexpr float kShotInterval = 0.5f;
    static constexpr engine::Vec3 kMuzzleOffset{0, 1, -4};  // the ray starts 4 m back and 1 m up

    static void describe(auto& c) { c.reference(&ShooterModifiedBehaviour::shooterMuzzle); }

    engine::Ref<engine::GameObject> shooterMuzzle;  // the flash; scene data

    void ActivateMuzzleFx(bool active) { flash_.Activate(shooterMuzzle.get(), active); }
    float NextShotTime() const { return nextShotTime_; }
    const MuzzleFlash& Flash() const { return flash_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    void Shoot();

    engine::Ref<PoliceBehaviour> police_;
    float nextShotTime_ = -1;
    MuzzleFlash flash_{2, 15};
};

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// The plane's guns and bobbing. The guns fire bursts by themselves, rafficTime long with
// rafficPauseTime between them, one shot every fireRate seconds of burst time: a ray straight ahead
// at 1 m above the road destroys the first traffic car it meets; a shot that meets nothing throws
// sparks on the road. Each physics step the model child "PlayerCar" bobs up and down.
class PlaneBehaviour : public engine::Component {
public:
    static constexpr float kShotHeight = 1;
    static constexpr float kMuzzleSeconds = 0.1f;
    static constexpr float kMuzzleStartScale = 0.5f;
    static constexpr float kMuzzleGrowth = 15;

    // Template values.
    std::vector<engine::Ref<engine::GameObject>> fireMuzzles;
    float fireRate = -1;  // seconds between two shots of a burst
    float shotDistance = 30;
    float rafficTime = -1;       // seconds of a burst
    float rafficPauseTime = -1;  // seconds between two bursts
    float yMaxHeightFactor = 1.2f;
    float yMaxHeightSpeed = 2;  // radians per second

    void SetOnlyVerticalMovement(bool only) { onlyVerticalMovement = only; }  // no shooting
    void ShotRaycast();
    void ActivateMuzzlesFx(bool active);

    float FireRateTimer() const { return fireRateTimer; }
    bool Bursting() const { return rafficTimer >= 0; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void Burst(float dt);
    void MuzzlesStep(float dt);

    engine::Ref<engine::GameObject> model;  // the child "PlayerCar"
    engine::LayerMask ignoreLayers = 0;
    float tankMuzzleTimer = -1;
    float tankMuzzleScale = -1;
    float fireRateTimer = -1;
    float startFlyingTime = 0;
    bool onlyVerticalMovement = false;
    float rafficTimer = -1;  // below 0: pausing
    float pauseTimer = -1;
};

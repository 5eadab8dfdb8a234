/*
 * Runs the plane's gun cycle from the frame update and its bobbing from the physics step. In
 * update, either the burst or the pause counts down: while rafficTimer is at or above 0 the shot
 * and flash timers run, and once it drops below 0 they freeze until the pause is over. A shot
 * casts its ray, rearms the shot timer and lights the muzzles, which then grow until their own
 * timer switches them off. start has to come before the first update, because it loads these
 * timers from the template values.
 */
#include "game/vehicle/PlaneBehaviour.h"

#include <cmath>

#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/MasterClock.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ReferenceRemap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

using engine::Vec3;

void PlaneBehaviour::awake() {
    startFlyingTime = 0;
    if (engine::Transform* found = transform().find("PlayerCar")) model = &found->gameObject();
}

void PlaneBehaviour::start() {
    ignoreLayers |= SpecialVehiclePowers::ShotIgnoredLayers();
    fireRateTimer = fireRate;
    ActivateMuzzlesFx(false);
    rafficTimer = rafficTime;
    pauseTimer = rafficPauseTime;
}

void PlaneBehaviour::remapReferences(const engine::ReferenceRemap& remap) {
    for (auto& muzzle : fireMuzzles) remap.remap(muzzle);
}

void PlaneBehaviour::update() {
    if (onlyVerticalMovement) return;
    const float dt = MasterDeltaTime();
    if (rafficTimer < 0) {  // between bursts; the flashes wait too
        pauseTimer -= dt;
        if (pauseTimer < 0) {
            rafficTimer = rafficTime;
            pauseTimer = rafficPauseTime;
        }
        return;
    }
    Burst(dt);
    MuzzlesStep(dt);
}

// The shot timer runs only in bursts and carries over from one burst to the next.
void PlaneBehaviour::Burst(float dt) {
    rafficTimer -= dt;
    // A negative fireRate leaves this timer below 0 from start on, so the bursts then fire no
    // shot.
    if (fireRateTimer < 0) return;
    fireRateTimer -= dt;
    // A shot falls on the first frame that takes the timer below 0. With fireRate 0.1 and frames
    // of 0.04 s it goes 0.06, 0.02, -0.02, so the shot comes after 0.12 s.
    if (fireRateTimer >= 0) return;
    ShotRaycast();
    fireRateTimer = fireRate;
    ActivateMuzzlesFx(true);
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::PlaneGun);
}

void PlaneBehaviour::ShotRaycast() {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    if (!physics) return;
    const Vec3 position = transform().position();
    engine::RaycastHit hit;
    if (physics->raycast({position.x, kShotHeight, position.z}, transform().forward(), hit, shotDistance,
                         ~ignoreLayers)) {
        engine::GameObject& target = hit.collider->gameObject();
        if (!target.getComponent<OpponentKinematics>()) return;  // lost on something else
        DurvantEffectsSounds::Play(position, DurvantObjectsPool::ObjectType::Explosion);
        // The car's weapon rule counts DestroyTraffic; counted here too, one car would count twice.
        SpecialVehiclePowers::ToLevel("OnGenericMissionEvent", MissionType::DestroyCarsWithPlane);
        engine::send(target, "OnOpponentDestroyed");
        return;
    }
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance())
        pool->RequestEffect(gameObject(), {0, -position.y, shotDistance}, DurvantObjectsPool::ObjectType::SparksPlane,
                            false);
}

void PlaneBehaviour::ActivateMuzzlesFx(bool active) {
    for (auto& muzzle : fireMuzzles)
        if (muzzle) muzzle->setActive(active);
    tankMuzzleScale = kMuzzleStartScale;
    // -1 marks the flashes as off, and MuzzlesStep then has nothing to do.
    tankMuzzleTimer = active ? kMuzzleSeconds : -1;
}

void PlaneBehaviour::MuzzlesStep(float dt) {
    if (tankMuzzleTimer < 0) return;
    tankMuzzleTimer -= dt;
    if (tankMuzzleTimer < 0) {
        ActivateMuzzlesFx(false);
        return;
    }
    // Over the 0.1 s of a flash the scale grows from 0.5 to about 0.5 + 15 x 0.1 = 2.
    tankMuzzleScale += kMuzzleGrowth * dt;
    for (auto& muzzle : fireMuzzles)
        if (muzzle) SpecialVehiclePowers::SetUniformScale(*muzzle, tankMuzzleScale);
}

// The model rises and falls between its starting height and 2 x factor / speed above it.
void PlaneBehaviour::fixedUpdate() {
    const float h = engine::time().fixedDeltaTime;
    startFlyingTime += h;
    // Each step adds a small move, not an absolute height. With factor 1.2 and speed 2 the moves
    // add up to 0.6 x (1 - cos(2t)), between 0 and 1.2.
    if (model) model->transform().translate(Vec3::up() * (h * yMaxHeightFactor * std::sin(startFlyingTime * yMaxHeightSpeed)));
}

/*
 * Sweeps a water stream ahead of the truck on each unpaused frame, sends a hit message to a
 * traffic car it meets, then swings the cannon by the held inputs. The input messages only set
 * flags, which Turn reads during update. Off the lane neither step runs and the cannon is set
 * straight. start fills the layer mask and the kinematics that these steps use.
 */
#include "game/vehicle/FiretruckBehaviour.h"

#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/MasterClock.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

using engine::Vec3;

void FiretruckBehaviour::start() {
    // Added with OR, so layers already in the mask stay ignored; Stream inverts the mask for its
    // cast.
    ignoreLayers |= SpecialVehiclePowers::ShotIgnoredLayers();
    kinematics = getComponent<PlayerKinematics>();
    if (!waterCannon) engine::logWarning("FiretruckBehaviour: no water cannon on ", gameObject().name());
    else waterCannon->transform().setRotation(engine::Quat::identity());
}

void FiretruckBehaviour::onEnable() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StartFiretruckSounds();
}

void FiretruckBehaviour::onDisable() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StopFiretruckSounds();
}

// Nothing is hosed off or turned while the game is paused.
void FiretruckBehaviour::update() {
    if (MasterIsPaused() || !waterCannon) return;
    // Without a PlayerKinematics the truck counts as being on its lane.
    if (kinematics && !kinematics->IsOnLane()) {
        waterCannon->transform().setRotation(engine::Quat::identity());
        return;
    }
    // The stream is cast before the turn, so it follows the direction the cannon had when the
    // frame began.
    Stream();
    Turn(MasterDeltaTime());
}

void FiretruckBehaviour::Stream() {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    if (!physics) return;
    const Vec3 truck = transform().position();
    const Vec3 direction = waterCannon->transform().forward();
    // The start is offset along world z and at a fixed height: a truck at z 100 gives p1 at z 104,
    // and p2 at z 114 with the cannon straight and a distance of 10.
    const Vec3 p1{truck.x, kStreamHeight, truck.z + kStreamStart};
    const Vec3 p2 = p1 + direction * waterStreamDistance;
    engine::RaycastHit hit;
    if (!physics->capsuleCast(p1, p2, kStreamRadius, direction, hit, waterStreamDistance, ~ignoreLayers)) return;
    engine::GameObject& target = hit.collider->gameObject();
    // The cast reports a single hit, so at most one car is told per frame, and a hit on something
    // else ends the step.
    if (!target.getComponent<OpponentKinematics>()) return;
    DurvantEffectsSounds::Play(truck, DurvantObjectsPool::ObjectType::Explosion);
    engine::send(target, "OnFiretruckHit");
}

// Left wins when both are held; the cannon stops once its yaw measure passes the limit.
void FiretruckBehaviour::Turn(float dt) {
    waterStreamDirection = inputLeft ? -1 : inputRight ? 1 : 0;
    const float m = SpecialVehiclePowers::YawMeasure(waterCannon->transform().rotation());
    if ((inputRight && m > 0 && m > maxRotation) || (m < 0 && inputLeft && m < -maxRotation)) waterStreamDirection = 0;
    waterCannon->transform().rotate({0, dt * cannonSpeed * static_cast<float>(waterStreamDirection), 0});
}

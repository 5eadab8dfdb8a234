/*
 * Fires a ray backward from a police car at a fixed interval while it is in the KeepDistance
 * state, whatever lane the player is in. Outside that state the countdown stops without being
 * reset, so it resumes from the same value.
 */
#include "game/traffic/ShooterModifiedBehaviour.h"

#include "game/audio/DurvantEffectsSounds.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

void ShooterModifiedBehaviour::awake() { police_ = getComponent<PoliceBehaviour>(); }

void ShooterModifiedBehaviour::start() { ActivateMuzzleFx(false); }

void ShooterModifiedBehaviour::fixedUpdate() {
    const float dt = engine::time().fixedDeltaTime;
    if (police_ && police_->State() == PoliceBehaviour::EnemyState::KeepDistance) {
        nextShotTime_ -= dt;
        if (nextShotTime_ < 0) {
            // Rearmed before the ray is cast, so a shot that finds no target also uses up the
            // interval.
            nextShotTime_ = kShotInterval;
            Shoot();
        }
    } else {
        ActivateMuzzleFx(false);
    }
    flash_.Step(shooterMuzzle.get(), dt);
}

// The first collider straight behind; only a traffic car other than this one is destroyed.
void ShooterModifiedBehaviour::Shoot() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    engine::RaycastHit hit;
    // Offset and direction are in world axes and ignore the car's rotation: a car at z 100 casts
    // from z 96 toward lower z.
    if (!world || !world->raycast(transform().position() + kMuzzleOffset, engine::Vec3{0, 0, -1}, hit)) return;
    engine::GameObject* target = &hit.collider->gameObject();
    // A collider may sit on a child object, so the body's object is preferred for the checks and
    // the message below.
    if (const engine::Rigidbody* body = hit.rigidbody()) target = &body->gameObject();
    if (target == &gameObject() || !target->getComponent<OpponentKinematics>()) return;
    DurvantEffectsSounds::Play(transform().position(), DurvantObjectsPool::ObjectType::Explosion);
    ActivateMuzzleFx(true);
    engine::send(*target, "OnOpponentDestroyed");
}

/*
 * Runs a pooled effect from placement to release. Both spawn messages position the object and go
 * through Play, which starts a timed routine chosen by whether a particle system was found on
 * wake. The routines end in Finish, as does the end of a run, and Finish gives the object to the
 * pool or, without one, switches it off.
 */
#include "game/traffic/EffectBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

void EffectBehaviour::awake() {
    particleSystem = gameObject().getComponent<engine::render::ParticleSystem>();
    if (particleSystem) particleSystem->stop(true);
}

void EffectBehaviour::Spawn(EffectSpawnParameters parameters) {
    engine::GameObject* anchor = parameters.SpawnTransform();
    if (anchor) {
        transform().setPosition(anchor->transform().position() + parameters.SpawnOffset());
        transform().setRotation(anchor->transform().rotation());
        if (parameters.ParentToTransform()) transform().setParent(&anchor->transform(), true);
    }
    // Under an inactive parent the effect neither plays nor releases itself.
    if (!gameObject().activeInHierarchy()) return;
    // The object is reused, so particles left from its last use are cleared before it plays again.
    if (particleSystem) particleSystem->clear(true);
    Play();
}

// Sets the position alone; rotation and parent stay as they were.
void EffectBehaviour::SpawnInPoint(engine::Vec3 point) {
    transform().setPosition(point);
    Play();
}

void EffectBehaviour::Play() {
    if (particleSystem) {
        particleSystem->play(true);
        startRoutine("ReleaseCoroutine");
    } else {
        startRoutine("ReleaseCoroutineNoParticles");
    }
}

void EffectBehaviour::OnGameover() {
    engine::logInfo("FREEING EFFECTS");
    Finish();
}

engine::Routine EffectBehaviour::ReleaseCoroutine() {
    // A particle duration of 2 s gives 2.5 s in all, since the next routine adds its 0.5 s tail.
    co_await engine::seconds(particleSystem ? particleSystem->duration : 0.0f);
    startRoutine("ReleaseCoroutineWParticles");
}

engine::Routine EffectBehaviour::ReleaseCoroutineWParticles() {
    co_await engine::seconds(kParticlesTail);
    if (particleSystem) particleSystem->stop(true);
    Finish();
}

engine::Routine EffectBehaviour::ReleaseCoroutineNoParticles() {
    co_await engine::seconds(kNoParticlesLife);
    Finish();
}

void EffectBehaviour::Finish() {
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->EffectFinshed(gameObject());
    else gameObject().setActive(false);
}

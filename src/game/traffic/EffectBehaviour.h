#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleSystem.h"

// A pooled effect: placed by the pool's "Spawn" or "SpawnInPoint", it plays its particles and
// hands itself back to its pool when they are over (particle duration + 0.5 s, or 2 s without
// particles), or at once when the run ends.
class EffectBehaviour : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Spawn", &EffectBehaviour::Spawn);
        c.message("SpawnInPoint", &EffectBehaviour::SpawnInPoint);
        c.message("OnGameover", &EffectBehaviour::OnGameover);
        c.routine("ReleaseCoroutine", &EffectBehaviour::ReleaseCoroutine);
        c.routine("ReleaseCoroutineWParticles", &EffectBehaviour::ReleaseCoroutineWParticles);
        c.routine("ReleaseCoroutineNoParticles", &EffectBehaviour::ReleaseCoroutineNoParticles);
        c.reference(&EffectBehaviour::particleSystem);
    }

    static constexpr float kParticlesTail = 0.5f;  // seconds after the particle duration
    static constexpr float kNoParticlesLife = 2.0f;

    // Where an effect goes: the object's position plus the offset, with its rotation; parented
    // effects move with the object.
    struct EffectSpawnParameters {
        EffectSpawnParameters() = default;
        EffectSpawnParameters(engine::GameObject& spawnTransform_, engine::Vec3 offset_, bool parent_)
            : spawnTransform(spawnTransform_), offset(offset_), parent(parent_) {}

        engine::GameObject* SpawnTransform() const { return spawnTransform.get(); }
        engine::Vec3 SpawnOffset() const { return offset; }
        bool ParentToTransform() const { return parent; }

        engine::Ref<engine::GameObject> spawnTransform;
        engine::Vec3 offset;
        bool parent = false;
    };

    DurvantObjectsPool::ObjectType effectType = DurvantObjectsPool::ObjectType::None;  // set by the pool
    engine::Ref<engine::render::ParticleSystem> particleSystem;                                // taken on wake

    void awake() override;

private:
    void Spawn(EffectSpawnParameters parameters);
    void SpawnInPoint(engine::Vec3 point);
    void OnGameover();
    void Play();

    engine::Routine ReleaseCoroutine();
    engine::Routine ReleaseCoroutineWParticles();
    engine::Routine ReleaseCoroutineNoParticles();
    void Finish();
};

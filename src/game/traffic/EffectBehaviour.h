#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// The component of every pooled effect. Only what the pools need of it so far: its kind, and
// the record the pools send with "Spawn".
class EffectBehaviour : public engine::Component {
public:
    struct EffectSpawnParameters {
        EffectSpawnParameters() = default;
        EffectSpawnParameters(engine::GameObject& spawnTransform_, engine::Vec3 offset_, bool parent_)
            : spawnTransform(spawnTransform_), offset(offset_), parent(parent_) {}

        engine::Ref<engine::GameObject> spawnTransform;
        engine::Vec3 offset;
        bool parent = false;
    };

    DurvantObjectsPool::ObjectType effectType = DurvantObjectsPool::ObjectType::None;  // set by the pool
};

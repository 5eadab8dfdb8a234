/*
 * Watches the zones gathered from its object tree in awake. In lateUpdate the level is asked for
 * objects in a zone's box, and their previous and current distances from the zone are compared
 * with its radius. Only a change from one side to the other is sent to the object, so one that
 * stays inside is not reported again.
 */
#include "game/run/CheckpointsManager.h"

#include "core/level/LevelRoot.h"
#include "core/level/MovableLevelObject.h"
#include "game/run/Checkpoint.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTVector3;

void CheckpointsManager::awake() {
    checkpoints_.clear();
    for (Checkpoint* zone : gameObject().getComponentsInChildren<Checkpoint>()) checkpoints_.emplace_back(zone);
}

void CheckpointsManager::lateUpdate() {
    for (const auto& zone : checkpoints_)
        if (zone && zone->enabled()) Check(*zone);
}

void CheckpointsManager::Check(Checkpoint& zone) {
    const LevelObject* level = zone.Level();
    const LevelRoot* root = LevelRoot::Instance();
    if (!level || !root) return;
    root->Query(level->Bounds(), {}, zone.layersMask, found_);
    const auto& toLocal = level->WorldToLocal();
    for (LevelObject* object : found_) {
        // This guards the cast below, as previous positions come from movable objects.
        if (!object->IsMovable()) continue;
        const auto& moving = static_cast<const MovableLevelObject&>(*object);
        const float dPrev = zone.DistanceOf(toLocal.MultiplyPoint3x4(moving.PrevLocalToWorld().position()));
        const float dNow = zone.DistanceOf(toLocal.MultiplyPoint3x4(moving.LocalToWorld().position()));
        // The edge counts as inside: with radius 5, moving from 5.2 to 5 enters, and from 5 to 5.2
        // leaves.
        if (dPrev > zone.radius && dNow <= zone.radius) {
            engine::logInfo(object->gameObject().name(), " has entered checkpoint ", zone.gameObject().name());
            engine::send(object->gameObject(), "OnCheckpointEnter", &zone);
        } else if (dPrev <= zone.radius && dNow > zone.radius) {
            engine::logInfo(object->gameObject().name(), " has exited checkpoint ", zone.gameObject().name());
            engine::send(object->gameObject(), "OnCheckpointExit", &zone);
        }
    }
}

#pragma once

#include "game/run/DurvantObjectsPool.h"

// One kind the spawn manager places by run distance, with its spacing and its rank.
class SpawnableObjectClass {
public:
    using ObjectType = DurvantObjectsPool::ObjectType;

    SpawnableObjectClass() = default;
    SpawnableObjectClass(ObjectType type_, int priority_, float startMin, float startMax, float endMin, float endMax)
        : startMinSpawnDistance(startMin),
          startMaxSpawnDistance(startMax),
          endMinSpawnDistance(endMin),
          endMaxSpawnDistance(endMax),
          priority(priority_),
          type(type_) {}

    float NextSpawnObjectDistance() const { return newObjectDistance; }
    void SetNextSpawnObjectDistance(float distance) { newObjectDistance = distance; }
    void Reset() { newObjectDistance = -1; }

    float startMinSpawnDistance = 0;
    float startMaxSpawnDistance = 0;
    float endMinSpawnDistance = 0;  // the spacing between two placements of this kind
    float endMaxSpawnDistance = 0;
    int priority = 0;               // among due kinds the lower number wins
    ObjectType type = ObjectType::None;
    bool alwaysSpawn = false;        // beats every priority; waits for an open gate instead of being dropped
    bool avoidSpecialEvents = false; // pauses while a turbo runs or a special vehicle is driven
    float newObjectDistance = -1;    // run distance at which the kind is next due; -1 unscheduled
};

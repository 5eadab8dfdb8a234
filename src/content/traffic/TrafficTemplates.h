#pragma once

#include <vector>

#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/SpawnableObjectClass.h"

namespace engine {
class Transform;
}
class Materials;

// The pool kinds of the road's traffic, built from boxes under `templates` (kept inactive): 44
// city cars of varied sizes and colours, the three trucks, the six pick-ups, the effects, the
// police car and the news helicopter.
std::vector<DurvantObjectsPool::PoolData> TrafficPoolKinds(engine::Transform& templates, Materials& materials);

// What the spawn manager places by distance: traffic, coins, pick-ups, trucks and checkpoints.
std::vector<SpawnableObjectClass> DefaultSpawnList();

#pragma once

#include <vector>

#include "game/run/DurvantObjectsPool.h"
#include "platform/render/Color.h"

namespace engine {
class Transform;
}
class Materials;

// The pool kinds of the road works, built from boxes under `templates` (kept inactive): a cone,
// a barrier and a heavy barrier, each slowing the car a little more.
std::vector<DurvantObjectsPool::PoolData> RoadWorkPoolKinds(engine::Transform& templates, Materials& materials);

// The three pieces of the central guard rail, each with its mud strip in the given colour.
std::vector<DurvantObjectsPool::PoolData> GuardRailPoolKinds(engine::Transform& templates, Materials& materials,
                                                             engine::render::Color mud);

#pragma once

#include <vector>

#include "game/run/DurvantObjectsPool.h"

namespace engine {
class Transform;
}
class Materials;

// The pool kinds of the run's enemies, built from boxes under `templates` (kept inactive): the
// police cars with their light bars (a plain one, a seeker with a rear gun and a gunner), and the
// news helicopter with its rotor, its searchlight cone and the target disc its light shines on.
std::vector<DurvantObjectsPool::PoolData> EnemyPoolKinds(engine::Transform& templates, Materials& materials);

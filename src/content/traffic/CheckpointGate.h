#pragma once

#include "game/run/DurvantObjectsPool.h"

namespace engine {
class Transform;
}
class Materials;

// The pool kind of the checkpoint gate, built under `templates` (kept inactive): an arch over the
// five lanes whose trigger the car passes through.
DurvantObjectsPool::PoolData CheckpointGateKind(engine::Transform& templates, Materials& materials);

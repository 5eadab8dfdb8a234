#pragma once

#include "game/run/DurvantObjectsPool.h"

namespace engine {
class Transform;
}
class Materials;

// A truck of the road's traffic, built from boxes under `templates` (kept inactive): a cab, a
// cargo body and the ramp at its back, the brake lights, the "carPlaceholder" and the
// "changeCarTrigger". The turbo truck is red with flame stripes; the transform truck is a flatbed
// that carries one of the five special vehicles, whose small models it keeps beside it.
DurvantObjectsPool::PoolData TruckKind(DurvantObjectsPool::ObjectType type, engine::Transform& templates,
                                       Materials& materials);

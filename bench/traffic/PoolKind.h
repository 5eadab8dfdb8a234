#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/GameObject.h"

// A pool kind of one template, deactivated so that only its copies take part.
inline DurvantObjectsPool::PoolData PoolKind(DurvantObjectsPool::ObjectType type, engine::GameObject& original,
                                             int quantity) {
    original.setActive(false);
    DurvantObjectsPool::PoolData data;
    data.objType = type;
    data.obj_Prefab.emplace_back(original);
    data.quantity = quantity;
    return data;
}

#pragma once

#include <cstdint>

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"

// The pool kind of a placed object, and which placement it is serving: the spawn manager counts
// `placement` up each time it puts the object on the road, so a list entry of an earlier
// placement can tell that the object has moved on.
class SpawnableObjectType final : public engine::Component {
public:
    DurvantObjectsPool::ObjectType type = DurvantObjectsPool::ObjectType::None;
    std::uint32_t placement = 0;
};

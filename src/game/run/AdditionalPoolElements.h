#pragma once

#include <vector>

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"

// The pool kinds one environment adds to the main scene's list. It sits on the child
// "AdditionalItems" of the environment's root object.
class AdditionalPoolElements : public engine::Component {
public:
    std::vector<DurvantObjectsPool::PoolData> additionalPoolList;
};

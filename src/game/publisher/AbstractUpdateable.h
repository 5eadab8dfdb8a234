#pragma once

#include <cstdint>

#include "game/publisher/TavrixEvent.h"

namespace com::tavrix {

// The bridge's update pools. An updateable is in at most one of them.
namespace UpdatePoolId {
constexpr std::int32_t NONE = -1;
constexpr std::int32_t UPDATE = 0;
constexpr std::int32_t LATE_UPDATE = 1;
constexpr std::int32_t END_OF_FRAME = 2;
}  // namespace UpdatePoolId

struct UpdateEventArgs {
    std::int32_t RequestedUpdatePool = UpdatePoolId::NONE;
};

// An object that the bridge runs in one of its update pools; it asks for a pool itself.
class AbstractUpdateable {
public:
    virtual ~AbstractUpdateable() = default;

    virtual void Update() = 0;
    virtual const char* Name() const = 0;  // for the log

    std::int32_t currentUpdatePool = UpdatePoolId::NONE;
    TavrixEvent<UpdateEventArgs> updatePoolRequested;

protected:
    void ChangeUpdatePool(std::int32_t id) { updatePoolRequested.Raise(UpdateEventArgs{id}); }
};

}  // namespace com::tavrix

#pragma once

#include <cstdint>

#include "platform/engine/Time.h"

namespace services_test {

// Replaces the engine's tick counter for the life of the object.
class ManualClock {
public:
    ManualClock() {
        engine::setTickSource([this] { return now_; });
    }
    ~ManualClock() { engine::setTickSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(std::uint64_t milliseconds) { now_ += milliseconds; }

private:
    std::uint64_t now_ = 1000;
};

}  // namespace services_test

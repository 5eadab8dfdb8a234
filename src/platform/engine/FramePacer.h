#pragma once

#include <chrono>

namespace engine {

// Paces a loop to a fixed frame interval. Each deadline follows the previous one rather than the
// frame's start, so a late wake-up is made up by the next frame's shorter sleep and the rate stays
// at one frame per interval; a loop more than one interval behind starts counting again from now.
// The first deadline is the first frame's end: the start's slowest frame gets no sleep after it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration interval) : interval_(interval) {}

    // The moment to sleep until, for a frame whose work ended at `now`.
    Clock::time_point next(Clock::time_point now) {
        deadline_ = started_ ? deadline_ + interval_ : now;
        started_ = true;
        if (now - deadline_ > interval_) deadline_ = now;
        return deadline_;
    }

private:
    Clock::duration interval_;
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace engine

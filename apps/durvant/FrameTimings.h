#pragma once

#include <cstdio>
#include <vector>

// Timings of a windowed run's frames, printed when it ends (the --frame-stats option): the
// process's CPU time per frame (the GL driver's threads included), the frame's busy time from its
// start to the buffer swap, the interval from one frame's start to the next and the draw calls.
class FrameTimings {
public:
    struct Frame {
        double cpuMs;
        double busyMs;
        double intervalMs;
        int drawCalls;
    };

    FrameTimings();
    void Add(const Frame& frame);
    void Print(std::FILE* out) const;

private:
    std::vector<Frame> frames_;
};

// The recorder of the running program when --frame-stats asked for one; null otherwise.
FrameTimings* frameTimings();
void recordFrameTimings();

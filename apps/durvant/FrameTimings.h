#pragma once

#include <chrono>
#include <cstdio>
#include <vector>

// Timings of a windowed run's frames, printed when it ends (the --frame-stats option): the
// process's CPU time per frame (the GL driver's threads included), the frame's busy time from its
// start to the buffer swap, the interval from its start to the next frame's start and the draw
// calls. The first frame counts too, and so does the wait from the recorder's start (the
// program's) to that frame.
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
    // Called when the first frame starts.
    void FirstFrameStarts();

private:
    std::chrono::steady_clock::time_point created_;
    double beforeFirstFrameMs_ = 0;
    std::vector<Frame> frames_;
};

// The recorder of the running program when --frame-stats asked for one; null otherwise.
FrameTimings* frameTimings();
void recordFrameTimings();

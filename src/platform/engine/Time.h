#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The engine clock of the current frame, read-only outside the engine (see TimeControl for the
// scale and fixed step). Inside a fixed step deltaTime reads the fixed step.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // cap of one frame's scaled step
    double time = 0;                      // scaled seconds since start-up
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Milliseconds of a monotonic clock, 64 bits so it never wraps. Tests may replace the source.
std::uint64_t tickCount64();
void setTickSource(std::function<std::uint64_t()> source);  // empty restores the system clock

}  // namespace engine

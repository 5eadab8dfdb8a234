#pragma once

namespace engine {

// A platform layer that takes part in the frame (physics, web polling, rendering, audio).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void frameStart() {}             // before the fixed steps
    virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate
    // After the frame's fixed steps, before update: how far (0 to 1) the frame has gone into the
    // next fixed step.
    virtual void afterFixedSteps(float /*stepShare*/) {}
    virtual void render() {}                 // after lateUpdate
    virtual void applicationPause(bool /*paused*/) {}
    virtual void applicationQuit() {}
};

}  // namespace engine

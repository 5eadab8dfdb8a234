#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"

namespace engine::tween {

class TweenSystem;
struct TweenRecord;

// Names one tween for as long as its system lives; 0 names none.
using TweenId = std::uint32_t;

// How a tween repeats: not at all, from the start again, or back and forth.
enum class Loop { None, Restart, PingPong };

// A handle to configure a tween right after it was made, in a chain:
//   tweens().moveLocalX(panel, 0, 0.45f).ease(Ease::OutBack).delay(0.5f).onComplete(done);
// Calls on a tween that has ended do nothing. Keep the id, not the handle, across frames.
class Tween {
public:
    Tween() = default;

    TweenId id() const { return id_; }
    bool active() const;

    Tween& ease(Ease curve);
    Tween& delay(float seconds);
    // Cycles counts every run, each way of a ping-pong included; 0 or less repeats forever.
    Tween& loop(Loop mode, int cycles = 0);
    // Unscaled tweens follow real time, so they keep going while the time scale is 0.
    Tween& unscaledTime(bool unscaled = true);
    // Each step: the value of value and alpha tweens, the eased progress of the others.
    Tween& onUpdate(std::function<void(float)> callback);
    Tween& onComplete(std::function<void()> callback);

    void stop();      // ends where it is, without callbacks
    void complete();  // jumps to the end and calls its callbacks

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
    TweenRecord* record() const;

    TweenSystem* system_ = nullptr;
    TweenId id_ = 0;
};

}  // namespace engine::tween

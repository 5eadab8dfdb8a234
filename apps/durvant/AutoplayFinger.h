#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "ui/framework/ButtonTaps.h"

class UIButton;

namespace autoplay {

// The self-player's one finger: a tap goes down on a button through the engine's touch
// input, as a mouse click or a touch does, and is lifted at the start of the next step.
class Finger {
public:
    // Puts the finger down where a tap would press the button now (its middle, else near a corner:
    // a veil's middle lies under its panel) once it stands where it stood at the last try; false
    // when the finger is still down, the button is moving or something stands in the way (logged
    // once per button and reason).
    bool Tap(const UIButton& button, std::string_view path);
    // Lifts a finger put down in an earlier step; the first thing of every step.
    void Lift();
    bool IsDown() const { return down_; }
    int Taps() const { return taps_; }
    int Misses() const { return misses_; }

private:
    bool down_ = false;
    engine::Vec2 at_{};
    button_taps::SteadyTaps steady_;
    int taps_ = 0;
    int misses_ = 0;
    std::string lastMiss_;  // button and reason of the last miss logged
};

// The finger the self-player presses with.
Finger& TheFinger();

}  // namespace autoplay

#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"

class UIButton;

// A button seen as a finger sees it: where to tap it, whether a tap there would press it now,
// and what stands in the way when it would not.
namespace button_taps {

// The middle of the button's hit box, in screen pixels.
engine::Vec2 ScreenPointOf(const UIButton& button);
// Whether a touch beginning at the button's middle now would press it: inputs on, the button
// shown and enabled, its middle on screen and no other button or popup taking the point.
bool Tappable(const UIButton& button);
// Where a touch would press the button now: its middle, else a point near a corner of its hit
// box (a veil over the whole screen lies under its popup's panel in the middle); none when
// neither would.
std::optional<engine::Vec2> TapPointOf(const UIButton& button);
// Why a tap at the button's middle would not press it ("inputs are off", "it is hidden", "it is
// off screen", "\"X\" of P takes the point"...); empty when it would.
std::string WhatStopsATap(const UIButton& button);

// Buttons looked at again and again by a finger that waits for them: a button that has moved since
// the last look is sliding (a page or bar coming in), and a tap on it now would be let go beside
// it, so no point is given until it stands where it stood at the look before.
class SteadyTaps {
public:
    // Where a touch would press the button now (as TapPointOf), once it has not moved since the
    // last look at it; none while it moves.
    std::optional<engine::Vec2> TapPoint(const UIButton& button);
    // Whether the last TapPoint gave none because the button had moved.
    bool Moving() const { return moving_; }

private:
    std::unordered_map<const UIButton*, engine::Vec2> seen_;  // where each button stood at its last look
    bool moving_ = false;
};

}  // namespace button_taps

#pragma once

#include "platform/engine/Math.h"

namespace QRT::UI {

// A point of the screen as fractions of its width and height (of the custom screen rectangle
// when the old UI manager uses one).
struct UIVector2 {
    float x = 0, y = 0;

    constexpr UIVector2() = default;
    constexpr UIVector2(float fractionX, float fractionY) : x(fractionX), y(fractionY) {}

    // Whole pixels from the screen rectangle's corner, halves rounded to even.
    engine::Vec2 AsVector2Offset() const;
    // Whole pixels of the screen, the custom rectangle's corner added.
    engine::Vec2 ToVector2() const;
    static UIVector2 FromVector2(engine::Vec2 pixels);
};

}  // namespace QRT::UI

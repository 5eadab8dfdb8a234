/*
 * Converts between screen fractions and whole pixels, using the old UI manager's current size, so
 * results change when that size does.
 */
#include "ui/framework/legacy/UIVector2.h"

#include <cmath>

#include "ui/framework/legacy/UIManager_OLD.h"

namespace QRT::UI {
namespace {

// Halves go to the even neighbour (the default rounding mode).
float roundEven(float v) { return std::nearbyint(v); }

engine::Vec2 corner() {
    if (!UIManager_OLD::UsesCustomScreenRect()) return {0, 0};
    return {UIManager_OLD::CustomScreenRect().x, UIManager_OLD::CustomScreenRect().y};
}

}  // namespace

engine::Vec2 UIVector2::AsVector2Offset() const {
    // Half of an 801-pixel width is 400.5, which rounds to 400.
    return {roundEven(x * UIManager_OLD::screenWidth()), roundEven(y * UIManager_OLD::screenHeight())};
}

engine::Vec2 UIVector2::ToVector2() const {
    const engine::Vec2 c = corner();
    return {roundEven(c.x + UIManager_OLD::screenWidth() * x), roundEven(c.y + UIManager_OLD::screenHeight() * y)};
}

UIVector2 UIVector2::FromVector2(engine::Vec2 pixels) {
    const engine::Vec2 c = corner();
    const float inverseWidth = 1.f / UIManager_OLD::screenWidth(), inverseHeight = 1.f / UIManager_OLD::screenHeight();
    // Rounds the pixel distance before scaling: with no corner offset, 400.4 on an 800-pixel width
    // becomes 400, then 0.5. The screen size must not be zero.
    return {roundEven(pixels.x - c.x) * inverseWidth, roundEven(pixels.y - c.y) * inverseHeight};
}

}  // namespace QRT::UI

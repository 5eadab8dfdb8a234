/*
 * Holds a colour value with the arithmetic for tinting one colour by another and fading between
 * two.
 */
#pragma once

namespace engine::render {

// A colour of red, green, blue and alpha floats, 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, so opaque white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

// t is not clamped: between channels 0 and 1, a t of 1.5 gives 1.5.
constexpr Color lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine::render

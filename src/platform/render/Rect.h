#pragma once

namespace engine::render {

// A rectangle by its lower-left corner and size, y growing upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
};

}  // namespace engine::render

#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace engine::tween {

// One tween as its system keeps it.
struct TweenRecord {
    enum class Kind : std::uint8_t { MoveLocal, Move, Scale, Rotate, Value, Alpha };
    enum Axis : std::uint8_t { X = 1, Y = 2, Z = 4, AllAxes = 7 };

    TweenId id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    bool targeted = false;  // ends with its target, holds while the target is inactive
    Vec3 from, to;          // value and alpha tweens use x
    std::uint8_t axes = AllAxes;
    bool byOffset = false;  // `to` is added to the value found at the start
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // seconds since made, delay included
    Ease ease = Ease::Linear;
    Loop loop = Loop::None;
    int cycles = 1;
    bool unscaled = false;
    bool started = false;
    bool ended = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine::tween

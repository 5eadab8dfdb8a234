#pragma once

namespace engine::tween {

// The standard easing curves. Each maps progress 0..1 to eased progress that is 0 at 0 and
// 1 at 1; back and elastic curves overshoot in between, bounce curves rebound.
// After Linear they come in threes per family: in, out, in-out.
// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Eased progress of `curve` at t, with t clamped to 0..1.
float ease(Ease curve, float t);

}  // namespace engine::tween

/*
 * Presses a button through the engine's touch input and releases it in a separate call. Only one
 * press can be down, so Tap refuses until Lift has ended the last.
 */
#include "AutoplayFinger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "ui/framework/ButtonTaps.h"

namespace autoplay {

namespace {

constexpr int kFingerId = 0;

}  // namespace

bool Finger::Tap(const UIButton& button, std::string_view path) {
    if (down_) return false;
    const std::optional<engine::Vec2> point = steady_.TapPoint(button);
    if (!point) {
        ++misses_;
        std::string miss = std::string(path) + ": " + (steady_.Moving() ? "it is moving" : button_taps::WhatStopsATap(button));
        // Repeated tries log the same reason once; a successful tap resets this.
        if (miss != lastMiss_) engine::logInfo("Self-player: no tap on ", miss);
        lastMiss_ = std::move(miss);
        return false;
    }
    // Kept so that Lift releases at the point pressed.
    at_ = *point;
    engine::input().touchDown(kFingerId, at_);
    down_ = true;
    ++taps_;
    lastMiss_.clear();
    return true;
}

void Finger::Lift() {
    if (!down_) return;
    engine::input().touchUp(kFingerId, at_);
    down_ = false;
}

Finger& TheFinger() {
    static Finger finger;
    return finger;
}

}  // namespace autoplay

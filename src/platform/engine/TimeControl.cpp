/*
 * Hands the right to the clock from holder to holder: a move empties the source, so its destructor
 * leaves the engine's held flag alone.
 */
#include "platform/engine/TimeControl.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

TimeControl::TimeControl(TimeControl&& other) noexcept : engine_(std::exchange(other.engine_, nullptr)) {}

TimeControl& TimeControl::operator=(TimeControl&& other) noexcept {
    if (this != &other) {
        // The right held until now goes back first; overwriting the pointer would leave its engine
        // marked as held.
        release();
        engine_ = std::exchange(other.engine_, nullptr);
    }
    return *this;
}

TimeControl::~TimeControl() { release(); }

void TimeControl::release() {
    if (engine_) engine_->timeControlHeld_ = false;
    engine_ = nullptr;
}

void TimeControl::setTimeScale(float scale) {
    if (engine_) engine_->time_.timeScale = scale;
}

void TimeControl::setFixedDeltaTime(float seconds) {
    if (engine_) engine_->time_.fixedDeltaTime = seconds;
}

}  // namespace engine

/*
 * Computes a clip's position from the clock on demand, so nothing has to tick. While playing,
 * position_ holds at anchor_ and grows with pitch_; changes to pitch or loop first move that pair
 * to now, and starts, jumps and stops raise cue_.
 */
#include "platform/audio/Playback.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

// With position_ 2, anchor_ 10 and pitch_ 1.5, the position at 12 is 5; before 10 it stays 2.
double Playback::runPosition(double now) const { return position_ + std::max(0.0, now - anchor_) * pitch_; }

bool Playback::ranOut(double now) const {
    return state_ == State::Playing && (length_ <= 0 || (!loop_ && runPosition(now) >= length_));
}

void Playback::settle(double now) {
    if (!ranOut(now)) return;
    state_ = State::Stopped;
    position_ = 0;
}

void Playback::rebase(double now) {
    settle(now);
    // During a delay the pair already holds, and moving the anchor to now would cut the delay
    // short.
    if (state_ != State::Playing || now <= anchor_) return;
    position_ = time(now);
    anchor_ = now;
}

void Playback::setLength(double seconds) {
    stop();
    length_ = std::max(0.0, seconds);
}

void Playback::setLoop(double now, bool loop) {
    // The position is wrapped before looping ends: 7 seconds into a 3-second loop becomes 1, so
    // the clip plays out its last 2 seconds.
    rebase(now);
    loop_ = loop;
}

void Playback::setPitch(double now, float pitch) {
    rebase(now);
    pitch_ = std::max(0.f, pitch);
}

void Playback::play(double now, double delay) {
    settle(now);
    if (state_ == State::Playing) position_ = 0;
    state_ = State::Playing;
    anchor_ = now + std::max(0.0, delay);
    ++cue_;
}

void Playback::pause(double now) {
    settle(now);
    if (state_ != State::Playing) return;
    delayLeft_ = std::max(0.0, anchor_ - now);
    // time must run while the state is still Playing; once paused it just returns position_.
    position_ = time(now);
    state_ = State::Paused;
}

void Playback::unpause(double now) {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    anchor_ = now + delayLeft_;
}

void Playback::stop() {
    state_ = State::Stopped;
    position_ = 0;
    ++cue_;
}

void Playback::setTime(double now, double seconds) {
    settle(now);
    position_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length_) : 0.0;
    if (state_ == State::Playing) anchor_ = std::max(anchor_, now);
    ++cue_;
}

double Playback::time(double now) const {
    if (state_ != State::Playing) return position_;
    if (ranOut(now)) return 0;
    double position = runPosition(now);
    return loop_ ? std::fmod(position, length_) : position;
}

bool Playback::isPlaying(double now) const { return state_ == State::Playing && !ranOut(now); }

bool Playback::isSounding(double now) const { return isPlaying(now) && now >= anchor_; }

}  // namespace engine::audio

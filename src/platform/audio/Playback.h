#pragma once

#include <cstdint>

namespace engine::audio {

// Where one clip's playback stands on the audio clock: stopped, playing (perhaps still
// waiting out a delay) or paused. Plain bookkeeping, so every device plays by the same
// rules; a non-looping clip ends when its position reaches its length, and its time reads 0.
class Playback {
public:
    // A new length (a new clip) stops the playback.
    void setLength(double seconds);
    double length() const { return length_; }
    void setLoop(double now, bool loop);
    bool loop() const { return loop_; }
    void setPitch(double now, float pitch);  // also the speed at which the position advances
    float pitch() const { return pitch_; }

    // From the current position, or from the start when already playing.
    void play(double now, double delay = 0);
    void pause(double now);
    void unpause(double now);
    void stop();
    void setTime(double now, double seconds);

    double time(double now) const;
    bool isPlaying(double now) const;   // waiting on its delay counts; paused does not
    bool isSounding(double now) const;  // playing and past its delay
    // Changes whenever playback starts or jumps, so a voice knows to start over.
    std::uint32_t cue() const { return cue_; }

private:
    enum class State { Stopped, Playing, Paused };

    double runPosition(double now) const;  // unwrapped position while playing
    bool ranOut(double now) const;
    void settle(double now);  // a clip that ran out is stopped
    void rebase(double now);  // position taken at now, so pitch or loop can change

    State state_ = State::Stopped;
    double position_ = 0;   // at anchor_ while playing, else the position
    double anchor_ = 0;     // clock at which position_ holds; later than now while a delay runs
    double delayLeft_ = 0;  // of a delay interrupted by a pause
    double length_ = 0;
    float pitch_ = 1;
    bool loop_ = false;
    std::uint32_t cue_ = 0;
};

}  // namespace engine::audio

#pragma once

namespace engine {

class Engine;

// The right to set the engine's time scale and fixed step. The engine gives it to one holder
// at a time (in the game, the time manager) and takes it back when the holder lets it go;
// everyone else reads the clock only. A control must not outlive its engine.
class TimeControl {
public:
    TimeControl() = default;  // holds no right: the setters do nothing
    TimeControl(TimeControl&& other) noexcept;
    TimeControl& operator=(TimeControl&& other) noexcept;
    TimeControl(const TimeControl&) = delete;
    TimeControl& operator=(const TimeControl&) = delete;
    ~TimeControl();

    explicit operator bool() const { return engine_ != nullptr; }

    void setTimeScale(float scale);          // 0 stops scaled time; 1 is real time
    void setFixedDeltaTime(float seconds);  // the step of fixedUpdate and physics

private:
    friend class Engine;
    explicit TimeControl(Engine& engine) : engine_(&engine) {}
    void release();

    Engine* engine_ = nullptr;
};

}  // namespace engine

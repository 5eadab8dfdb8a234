#pragma once

#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
    bool endQueued = false;  // lifted in the frame it began: ends next frame so Began is seen
};

enum class Key { Left, Right, Up, Down, Space, Escape, Return, Backspace, Tab, F1, F2, F3, Q, Count };

// Input of the current frame. The platform (or a test) feeds events between frames;
// the engine calls endFrame after each frame to age phases and clear edges.
class Input {
public:
    // Events
    void pressKey(Key key);
    void releaseKey(Key key);
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void touchCancel(int fingerId);
    void endFrame();

    // Queries
    bool keyDown(Key key) const { return pressed_[index(key)]; }
    bool key(Key key) const { return held_[index(key)]; }
    bool keyUp(Key key) const { return released_[index(key)]; }
    bool backPressed() const { return keyDown(Key::Escape); }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_[i]; }
    const std::vector<Touch>& touches() const { return touches_; }

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    Touch* findTouch(int fingerId);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> pressed_{}, held_{}, released_{};
    std::vector<Touch> touches_;
};

}  // namespace engine

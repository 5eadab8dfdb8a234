#pragma once

#include <optional>

#include <SDL_events.h>
#include <SDL_keycode.h>

#include "platform/engine/Input.h"

namespace engine {
class Engine;
}

namespace engine::render {

// The engine key an SDL key stands for, if any (the phone's back key reads as Escape).
std::optional<Key> keyFor(SDL_Keycode key);

// Turns SDL events into the engine's input and application events: the left mouse button is
// finger 0 (down, move while held, up), keys are pressed and released, focus changes reach
// applicationFocus, and minimising the window pauses the application until it is restored.
class WindowEvents {
public:
    enum class Outcome { Handled, Resized, CloseRequested };

    // How window coordinates (points, y down) become screen pixels (y up).
    void setPointerMapping(float pixelsPerPointX, float pixelsPerPointY, int drawableHeight);
    Outcome handle(const SDL_Event& event, Engine& engine);

private:
    Vec2 toScreen(int x, int y) const;
    Outcome handleWindow(const SDL_WindowEvent& event, Engine& engine);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableHeight_ = 0;
    bool paused_ = false;  // minimised
};

}  // namespace engine::render

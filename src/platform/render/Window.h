#pragma once

#include <memory>
#include <string>

#include "platform/render/WindowEvents.h"

struct SDL_Window;

namespace engine {
class Engine;
}

namespace engine::render {

struct WindowSettings {
    std::string title = "Durvant";
    int width = 960;   // points; the drawable may have more pixels on a high-density display
    int height = 640;
    bool resizable = true;
    bool visible = true;
    bool vsync = true;
};

// A desktop window with an OpenGL 3.3 core context, current while the window lives. It keeps
// the screen size (Screen.h) equal to its drawable size.
class Window {
public:
    // Nothing, with a logged line, when there is no display to open a window on (SDL's offscreen
    // and dummy drivers count as none) or the window or its context cannot be made.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event to the engine; false once the window has been asked to close.
    bool pollEvents(Engine& engine);
    void swap();
    // Shows a window opened hidden.
    void show();
    // Sets the size in points, as a player dragging its edge would; the screen size follows.
    void resize(int width, int height);

private:
    Window() = default;
    void updateScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowEvents events_;
};

}  // namespace engine::render

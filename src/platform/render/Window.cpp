/*
 * Opens an SDL window with its OpenGL context and keeps the screen size and the pointer mapping in
 * step with it. open() builds the window in stages and returns null at the first one that fails,
 * leaving the destructor to undo what was done. After that, pollEvents() feeds SDL's queue to
 * WindowEvents and acts on the outcomes that concern the window itself.
 */
#include "platform/render/Window.h"

#include <algorithm>

#include <SDL.h>

#include <string_view>

#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

namespace engine::render {
namespace {

// These drivers initialise without a display, so a successful SDL_InitSubSystem alone does not
// prove that a window can be seen.
bool isHeadlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning("window: no display to open a window on (", SDL_GetError(), ")");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> window(new Window());  // from here its destructor shuts the video down
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || isHeadlessDriver(driver)) {
        logWarning("window: no display to open a window on (SDL video driver \"", driver ? driver : "none", "\")");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->window_) {
        logWarning("window: cannot open a window (", SDL_GetError(), ")");
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        logWarning("window: cannot make an OpenGL 3.3 core context (", SDL_GetError(), ")");
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    window->updateScreen();
    logInfo("window: ", screenWidth(), "x", screenHeight(), " pixels on SDL video driver \"", driver, "\"");
    return window;
}

// Runs in reverse order of creation: the context needs its window, and both need the video
// subsystem. Either pointer may still be null when open() gave up early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Sides below 1 are raised to 1. The screen is updated at once instead of waiting for the size
// event to be polled.
void Window::resize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    updateScreen();
}

// Compares the size in points with the size in pixels: 960x640 points on a 1920x1280 drawable give
// a pointer scale of 2 on both axes. A side of zero points gets scale 1, which avoids dividing by
// zero.
void Window::updateScreen() {
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    SDL_GL_GetDrawableSize(window_, &pixels, &pixelsHigh);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;  // unknown: the default
    setScreen({pixels, pixelsHigh, dpi});
    events_.setPointerMapping(points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.f,
                              pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.f,
                              pixelsHigh);
}

// Empties the queue even after a close request, so events behind it still reach the engine. A
// resize is applied inside the loop, so pointer events later in the same queue are converted with
// the new mapping.
bool Window::pollEvents(Engine& engine) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (events_.handle(event, engine)) {
            case WindowEvents::Outcome::CloseRequested: open = false; break;
            case WindowEvents::Outcome::Resized: updateScreen(); break;
            case WindowEvents::Outcome::Handled: break;
        }
    }
    return open;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::show() { SDL_ShowWindow(window_); }

}  // namespace engine::render

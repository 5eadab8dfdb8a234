/*
 * Translates SDL events one at a time into calls on the engine and its input. Pointer positions
 * are converted with the mapping last given to setPointerMapping(), so it has to be renewed
 * whenever the window's size changes. Closing and resizing are not handled here but returned as
 * outcomes for the caller to act on.
 */
#include "platform/render/WindowEvents.h"

#include "platform/engine/Engine.h"

namespace engine::render {

// Keys without a counterpart give nullopt, which handle() ignores.
std::optional<Key> keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_q: return Key::Q;
        default: return std::nullopt;
    }
}

void WindowEvents::setPointerMapping(float pixelsPerPointX, float pixelsPerPointY, int drawableHeight) {
    scaleX_ = pixelsPerPointX;
    scaleY_ = pixelsPerPointY;
    drawableHeight_ = drawableHeight;
}

// Scales points to pixels, then flips y, as SDL measures down from the top. With scale 2 and a
// drawable 1280 high, y = 100 becomes 1280 - 200 = 1080.
Vec2 WindowEvents::toScreen(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY_};
}

WindowEvents::Outcome WindowEvents::handle(const SDL_Event& event, Engine& engine) {
    Input& input = engine.input();
    switch (event.type) {
        case SDL_QUIT: return Outcome::CloseRequested;
        case SDL_WINDOWEVENT: return handleWindow(event.window, engine);
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held; dropping the repeats gives one
            // press for each time the key goes down.
            if (auto key = keyFor(event.key.keysym.sym); key && !event.key.repeat) input.pressKey(*key);
            break;
        case SDL_KEYUP:
            if (auto key = keyFor(event.key.keysym.sym)) input.releaseKey(*key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input.touchDown(0, toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion events also arrive while the mouse merely hovers, so the button mask decides
            // whether finger 0 is dragging.
            if (event.motion.state & SDL_BUTTON_LMASK) input.touchMove(0, toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.touchUp(0, toScreen(event.button.x, event.button.y));
            break;
        default: break;
    }
    return Outcome::Handled;
}

WindowEvents::Outcome WindowEvents::handleWindow(const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: return Outcome::CloseRequested;
        // SDL sends this event for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Outcome::Resized;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.applicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.applicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // paused_ keeps the pause calls in pairs: a repeated minimise sends nothing new.
            if (!paused_) engine.applicationPause(true);
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // A window also reports being restored when it leaves the maximised state, so without
            // this test the engine would get a resume with no pause before it.
            if (paused_) engine.applicationPause(false);
            paused_ = false;
            break;
        default: break;
    }
    return Outcome::Handled;
}

}  // namespace engine::render

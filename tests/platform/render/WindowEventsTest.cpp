/*
 * Feeds hand-made SDL events to WindowEvents and checks what they turn into: touches and keys in
 * the engine's input, pause and focus calls on components, or an outcome returned to the caller.
 * The fixture keeps one WindowEvents and one engine per test, so earlier events affect later ones
 * and their order matters. Frames run in between where a press or touch has to move on to its next
 * state.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/render/WindowEvents.h"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::render::WindowEvents;

// Records the application callbacks as words in the order they arrive, so that a test can compare
// the whole sequence and notice extra calls.
class Listener : public engine::Component {
public:
    std::vector<std::string> events;
    void onApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
};

// Motion and button data share storage in the SDL_Event union, so only the part that fits the type
// is filled. The held mask counts for motion alone, the button for presses and releases.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 held = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = held;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class Events : public testing_support::EngineTest {
protected:
    Events() { events.setPointerMapping(2, 2, 1280); }  // a 640-point-high window on a double-density screen
    WindowEvents::Outcome feed(const SDL_Event& e) { return events.handle(e, engine); }
    // Kept for the whole test because a restore only means resume if an earlier minimise was seen.
    WindowEvents events;
};

TEST_F(Events, TheLeftMouseButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    feed(mouse(SDL_MOUSEMOTION, 5, 5));  // no button held: no touch
    feed(mouse(SDL_MOUSEBUTTONDOWN, 10, 100, SDL_BUTTON_RIGHT));
    EXPECT_EQ(engine.input().touchCount(), 0);

    feed(mouse(SDL_MOUSEBUTTONDOWN, 10, 100));
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().touch(0).fingerId, 0);
    // Points are doubled and y is turned over: x = 10 * 2 = 20 and y = 1280 - 100 * 2 = 1080.
    EXPECT_EQ(engine.input().touch(0).position, (engine::Vec2{20, 1080}));
    frames(1);
    feed(mouse(SDL_MOUSEMOTION, 15, 90, 0, SDL_BUTTON_LMASK));
    EXPECT_EQ(engine.input().touch(0).phase, TouchPhase::Moved);
    // Likewise x = 15 * 2 = 30 and y = 1280 - 90 * 2 = 1100: moving up on screen raises y.
    EXPECT_EQ(engine.input().touch(0).position, (engine::Vec2{30, 1100}));
    frames(1);
    feed(mouse(SDL_MOUSEBUTTONUP, 15, 90));
    EXPECT_EQ(engine.input().touch(0).phase, TouchPhase::Ended);
}

TEST_F(Events, KeysArePressedOnceAndEscapeOrTheBackKeyIsBack) {
    feed(key(SDL_KEYDOWN, SDLK_LEFT));
    feed(key(SDL_KEYDOWN, SDLK_a));  // no engine key
    EXPECT_TRUE(engine.input().keyDown(Key::Left));
    // Ends the frame of the press, after which the key is held but no longer newly down.
    frames(1);
    feed(key(SDL_KEYDOWN, SDLK_LEFT, true));  // auto-repeat
    EXPECT_FALSE(engine.input().keyDown(Key::Left));
    EXPECT_TRUE(engine.input().key(Key::Left));
    feed(key(SDL_KEYUP, SDLK_LEFT));
    EXPECT_TRUE(engine.input().keyUp(Key::Left));

    feed(key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(engine.input().backPressed());
    EXPECT_EQ(engine::render::keyFor(SDLK_KP_ENTER), Key::Return);
    EXPECT_EQ(engine::render::keyFor(SDLK_SPACE), Key::Space);
    EXPECT_EQ(engine::render::keyFor(SDLK_q), Key::Q);
}

TEST_F(Events, FocusMinimiseAndCloseBecomeApplicationEvents) {
    auto& listener = engine.createObject("l").addComponent<Listener>();
    feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
    feed(window(SDL_WINDOWEVENT_MINIMIZED));
    feed(window(SDL_WINDOWEVENT_MINIMIZED));
    feed(window(SDL_WINDOWEVENT_RESTORED));
    feed(window(SDL_WINDOWEVENT_RESTORED));  // restored from maximised: no pause was pending
    feed(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Six events give four calls: the second minimise and the second restore add nothing.
    EXPECT_THAT(listener.events, testing::ElementsAre("blur", "pause", "resume", "focus"));

    EXPECT_EQ(feed(window(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowEvents::Outcome::Resized);
    EXPECT_EQ(feed(window(SDL_WINDOWEVENT_CLOSE)), WindowEvents::Outcome::CloseRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Closing the window and quitting the application give the caller the same outcome.
    EXPECT_EQ(feed(quit), WindowEvents::Outcome::CloseRequested);
}

}  // namespace

/*
 * Checks the frame loop and what hangs on it: fixed steps, the clock, application events, systems
 * owned by the engine, and input. Most tests advance an engine by a number of frames of a given
 * length and compare counters kept by small components. Input is driven directly, with endFrame in
 * place of the engine's step. Scale and step size are changed through the TimeControl handle,
 * which one holder has at a time.
 */
#include <type_traits>

#include "EngineFixture.h"
#include "LogCapture.h"

namespace {

class Counter : public engine::Component {
public:
    int fixed = 0, updates = 0;
    float lastFixedDelta = 0;
    void fixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime holds the fixed step, not the frame's length: 0.02 here
        // while frames last 0.05.
        lastFixedDelta = engine::time().deltaTime;
    }
    void update() override { ++updates; }
};

class PauseListener : public engine::Component {
public:
    std::vector<std::string> events;
    void onApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void onApplicationQuit() override { events.push_back("quit"); }
};

using Frames = testing_support::EngineTest;

TEST_F(Frames, FixedStepsFollowScaledTimeAndTheClockAdvances) {
    auto& counter = engine.createObject("c").addComponent<Counter>();
    frames(10, 0.05);  // 0.5 s at 0.02 s per fixed step
    EXPECT_EQ(counter.fixed, 25);
    EXPECT_EQ(counter.updates, 10);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
    EXPECT_NEAR(engine.time().time, 0.5, 1e-9);
    EXPECT_EQ(engine.time().frameCount, 10u);

    engine::TimeControl clock = engine.takeTimeControl();
    // Scale 0 stops scaled time and with it the fixed steps, which stay at 25. Real time runs on:
    // ten more frames of 0.05 s bring it from 0.5 to 1.0.
    clock.setTimeScale(0);
    frames(10, 0.05);
    EXPECT_EQ(counter.fixed, 25);
    EXPECT_EQ(engine.time().deltaTime, 0.f);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-9);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.05, 1e-6);

    clock.setTimeScale(1);
    frames(1, 5.0);  // a long hitch advances scaled time by the cap only
    EXPECT_NEAR(engine.time().time, 0.5 + engine.time().maximumDeltaTime, 1e-6);
}

// The clock is read-only to components: only the time control's holder sets scale and step.
using ClockField = decltype((engine::time().deltaTime));
using FrameField = decltype((engine::time().frameCount));
// The doubled parentheses above make decltype give a reference that carries the const. With single
// ones it would give the member's declared type, and a plain float type counts as not assignable
// anyway, so the check would prove nothing.
static_assert(!std::is_assignable_v<ClockField, float> && !std::is_assignable_v<FrameField, std::uint64_t>);

TEST_F(Frames, TheTimeControlHasOneHolderAtATimeAndSetsScaleAndFixedStep) {
    testing_support::LogCapture log;
    auto& counter = engine.createObject("c").addComponent<Counter>();
    engine::TimeControl holder = engine.takeTimeControl();
    ASSERT_TRUE(holder);
    engine::TimeControl intruder = engine.takeTimeControl();
    EXPECT_FALSE(intruder);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "time control is already held"));
    intruder.setTimeScale(0);  // holds nothing: no effect
    EXPECT_EQ(engine.time().timeScale, 1);

    // The values here are exact binary fractions, so no rounding can add or lose a step and the
    // floats can be compared with EXPECT_EQ.
    holder.setFixedDeltaTime(0.0625f);
    holder.setTimeScale(0.5f);
    frames(10, 0.125);  // 0.625 scaled seconds: ten fixed steps of 0.0625
    EXPECT_EQ(counter.fixed, 10);
    EXPECT_EQ(counter.lastFixedDelta, 0.0625f);
    EXPECT_EQ(engine.time().deltaTime, 0.0625f);

    engine::TimeControl moved = std::move(holder);  // moving keeps the one right
    EXPECT_FALSE(engine.takeTimeControl());
    moved = {};  // let go: the next holder may take it
    engine::TimeControl next = engine.takeTimeControl();
    EXPECT_TRUE(next);
    next.setTimeScale(2);
    EXPECT_EQ(engine.time().timeScale, 2);
}

TEST_F(Frames, TickCounterIsSixtyFourBitAndReplaceable) {
    // Above the 32-bit range on purpose: a counter cut to 32 bits would return 5.
    std::uint64_t fake = (1ull << 32) + 5;
    engine::setTickSource([&] { return fake; });
    EXPECT_EQ(engine::tickCount64(), (1ull << 32) + 5);
    // An empty source brings back the built-in counter. The lambda refers to a local variable, so
    // it must not stay installed after this test.
    engine::setTickSource({});
    EXPECT_GT(engine::tickCount64(), 0u);
}

TEST_F(Frames, ApplicationEventsReachAwakeComponentsOfActiveObjects) {
    auto& listener = engine.createObject("l").addComponent<PauseListener>();
    auto& hidden = engine.createObject("h");
    auto& hiddenListener = hidden.addComponent<PauseListener>();
    hidden.setActive(false);
    engine.applicationPause(true);
    engine.applicationFocus(false);
    engine.applicationPause(false);
    engine.applicationQuit();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(hiddenListener.events.empty());
    EXPECT_TRUE(engine.quitRequested());
}

// Counts its frames and the components still using it.
class SharedService : public engine::FrameSystem {
public:
    ~SharedService() override { destroyedWithUsers = users; }
    void frameStart() override { ++frames; }
    int frames = 0;
    int users = 0;
    // Static, so that it can be read after the service is gone; -1 means that no destructor has
    // run yet.
    static inline int destroyedWithUsers = -1;
};

class ServiceUser : public engine::Component {
public:
    void awake() override { ++engine::Engine::current().ownedSystem<SharedService>().users; }
    // Reaches for the service while the engine is being torn down, so the service has to outlive
    // the objects.
    void onDestroy() override { --engine::Engine::current().ownedSystem<SharedService>().users; }
};

// The inner scope ends the engine's life before the last check. Both users must have signed off by
// then, taking the count from 2 to 0; a service destroyed ahead of them would have recorded 2.
TEST(OwnedSystems, MadeOnceOnFirstUseSteppedAndDestroyedAfterTheObjects) {
    {
        engine::Engine world;
        world.createObject("a").addComponent<ServiceUser>();
        world.createObject("b").addComponent<ServiceUser>();
        auto& service = world.ownedSystem<SharedService>();
        EXPECT_EQ(&service, &world.ownedSystem<SharedService>());
        EXPECT_EQ(service.users, 2);
        world.step(0.1);
        world.step(0.1);
        EXPECT_EQ(service.frames, 2);
    }
    EXPECT_EQ(SharedService::destroyedWithUsers, 0);
}

TEST(Input, TouchPhasesAgeEachFrameAndAQuickTapStillBegins) {
    engine::Input input;
    input.touchDown(0, {10, 10});
    // Down and up fall in the same frame, yet the touch shows Began now, Ended in the next frame,
    // and is gone in the one after.
    input.touchUp(0, {12, 10});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Began);
    input.endFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
    input.endFrame();
    EXPECT_EQ(input.touchCount(), 0);

    input.touchDown(1, {0, 0});
    input.endFrame();
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Stationary);
    input.touchMove(1, {5, 0});
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).deltaPosition, (engine::Vec2{5, 0}));

    input.pressKey(engine::Key::Escape);
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.key(engine::Key::Escape));
    // The back press lasts for the frame of the press, while the key counts as held until it is
    // released.
    input.endFrame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.key(engine::Key::Escape));
    input.releaseKey(engine::Key::Escape);
    EXPECT_TRUE(input.keyUp(engine::Key::Escape));
}

}  // namespace

/*
 * Runs coroutines owned by a component and checks, frame by frame, when they resume, end or get
 * stopped. The routines append to the shared steps list around their waits, so the list shows how
 * far each one got; the fixture clears it before each test. Starting a routine runs it up to its
 * first wait, and frames() then moves the engine on. The engine's routine count shows whether
 * ended and stopped routines were really released.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

std::vector<std::string> steps;

class Runner : public engine::Component {
public:
    static void describe(auto& c) {
        c.routine("Blink", &Runner::Blink);
        c.routine("Countdown", &Runner::Countdown);
        // A routine can serve as a message handler: sending OnStartBlink starts Blink, and the
        // routine is then stopped by the message's name.
        c.message("OnStartBlink", &Runner::Blink);
    }

    engine::Routine Frames() {
        steps.push_back("frames:0");
        co_await engine::nextFrame();
        steps.push_back("frames:1");
        co_await engine::nextFrame();
        steps.push_back("frames:2");
    }
    engine::Routine EndOfFrame() {
        co_await engine::endOfFrame();
        steps.push_back("end");
    }
    engine::Routine Scaled(double s) {
        co_await engine::seconds(s);
        steps.push_back("scaled");
    }
    engine::Routine Real(double s) {
        co_await engine::realSeconds(s);
        steps.push_back("real");
    }
    // The condition keeps only the pointer and reads the flag anew at each check, so the flag must
    // outlive the wait.
    engine::Routine Until(bool* flag) {
        co_await engine::until([flag] { return *flag; });
        steps.push_back("until");
    }
    engine::Routine Child() {
        steps.push_back("child:in");
        co_await engine::nextFrame();
        steps.push_back("child:out");
    }
    engine::Routine Parent() {
        steps.push_back("parent:in");
        co_await Child();
        steps.push_back("parent:out");
    }
    // Has no end of its own: it runs until it is stopped by name, by stopAllRoutines, or along
    // with its owner.
    engine::Routine Blink() {
        for (;;) {
            steps.push_back("blink");
            co_await engine::nextFrame();
        }
    }
    // The first number is recorded at the start and the others one frame apart: 3 gives "3" at
    // once, then "2" and "1", and a further frame ends it. Zero or less ends at once and records
    // nothing.
    engine::Routine Countdown(int from) {
        for (int i = from; i > 0; --i) {
            steps.push_back(std::to_string(i));
            co_await engine::nextFrame();
        }
    }
};

struct Request {
    bool finished = false;
    bool isDone() const { return finished; }
};

class Routines : public testing_support::EngineTest {
protected:
    // Created on first use, so tests that make their own Runners have no extra one in the engine.
    Runner& runner() {
        if (!runner_) runner_ = &engine.createObject("runner").addComponent<Runner>();
        return *runner_;
    }
    void SetUp() override { steps.clear(); }
    Runner* runner_ = nullptr;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    runner().startRoutine(runner().Frames());
    EXPECT_EQ(steps, (std::vector<std::string>{"frames:0"}));
    frames(1);
    EXPECT_EQ(steps.back(), "frames:1");
    // One frame would be enough to finish; the other four show that an ended routine is not
    // resumed again.
    frames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"frames:0", "frames:1", "frames:2"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    runner().startRoutine(runner().EndOfFrame());
    EXPECT_TRUE(steps.empty());
    frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"end"}));
}

TEST_F(Routines, ScaledSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    runner().startRoutine(runner().Scaled(0.5));
    runner().startRoutine(runner().Real(0.5));
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    // Sixty frames of 0.1 are 6 real seconds, far beyond the 0.5 asked for, while scaled time has
    // not moved.
    frames(60, 0.1);
    EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
    clock.setTimeScale(1);
    // Four frames bring scaled time to 0.4, still short of 0.5; the fifth reaches it.
    frames(4, 0.1);
    EXPECT_TRUE(steps.size() == 1);
    frames(1, 0.1);
    EXPECT_EQ(steps, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, UntilAndDoneWaitForTheirConditionAndPassAtOnceWhenMet) {
    bool flag = false;
    runner().startRoutine(runner().Until(&flag));
    frames(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"until"}));
    runner().startRoutine(runner().Until(&flag));
    EXPECT_EQ(steps.size(), 2u);  // already true: no frame lost

    auto request = std::make_shared<Request>();
    bool resumed = false;
    // State comes in as parameters, which a coroutine copies into its own frame. Captures would
    // stay in the lambda object, and the routine would depend on that object's lifetime.
    auto waiter = [](std::shared_ptr<Request> r, bool* out) -> engine::Routine {
        co_await engine::done(r);
        *out = true;
    };
    runner().startRoutine(waiter(request, &resumed));
    frames(2);
    EXPECT_FALSE(resumed);
    request->finished = true;
    frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, AnAwaitedRoutineRunsToItsEndBeforeItsParentGoesOn) {
    runner().startRoutine(runner().Parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent:in", "child:in"}));
    // The child's end and the parent's next step fall in the same frame: returning from an awaited
    // routine costs no extra frame.
    frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent:in", "child:in", "child:out", "parent:out"}));
}

TEST_F(Routines, StartAndStopByNameWithAnArgumentAndThroughAMessage) {
    EXPECT_TRUE(runner().startRoutine("Countdown", engine::MessageArg(3)));
    frames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"3", "2", "1"}));

    steps.clear();
    engine::send(runner().gameObject(), "OnStartBlink");
    // The send itself records one blink and these two frames add two more; the three frames after
    // the stop add none.
    frames(2);
    runner().stopRoutine("OnStartBlink");
    frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"blink", "blink", "blink"}));
    // A name that describe does not list starts nothing and gives false.
    EXPECT_FALSE(runner().startRoutine("Missing"));
}

TEST_F(Routines, DieWithTheirComponentOrWhenTheObjectIsDeactivated) {
    runner().startRoutine("Blink");
    runner().gameObject().setActive(false);
    // Activating the object again does not revive the routine, so the only blink is the one from
    // its start.
    runner().gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"blink"}));

    runner().startRoutine("Blink");
    runner().setEnabled(false);  // disabling the component alone does not stop them
    frames(1);
    // One blink from the first start, one from the second, and one from the frame that ran while
    // the component was disabled.
    EXPECT_EQ(steps.size(), 3u);
    // Destroys the component, not its object. The fixture still holds the old pointer, so runner()
    // must not be used after this.
    engine.destroyImmediate(runner());
    frames(3);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StoppingOrDestroyingOneOwnerLeavesTheOthersRoutinesRunning) {
    auto& first = engine.createObject("first").addComponent<Runner>();
    auto& second = engine.createObject("second").addComponent<Runner>();
    auto& third = engine.createObject("third").addComponent<Runner>();
    for (Runner* r : {&first, &second, &third}) {
        r->startRoutine("Blink");
        r->startRoutine("Countdown", engine::MessageArg(100));
    }
    EXPECT_EQ(engine.routines().count(), 6u);
    second.stopRoutine("Blink");
    engine.destroyImmediate(first);
    // Of six routines, the stop took one and the destruction of first took two. Left are second's
    // Countdown and both of third's.
    EXPECT_EQ(engine.routines().count(), 3u);
    steps.clear();
    frames(1);
    std::sort(steps.begin(), steps.end());
    // Each Countdown recorded its 100 before the list was cleared, so this frame gives 99 twice
    // and third's blink. Sorting keeps the check independent of the order in which owners are
    // resumed.
    EXPECT_EQ(steps, (std::vector<std::string>{"99", "99", "blink"}));
    third.stopAllRoutines();
    EXPECT_EQ(engine.routines().count(), 1u);
}

// Ended routines' slots, index entries and frames serve the next ones: nothing of the old leaks in.
TEST_F(Routines, NewRoutinesInEndedOnesRoomsKeepTheirOwnNamesOwnersAndLocals) {
    auto& first = engine.createObject("first").addComponent<Runner>();
    auto& second = engine.createObject("second").addComponent<Runner>();
    for (int round = 0; round < 3; ++round) {
        first.startRoutine("Countdown", engine::MessageArg(2));
        frames(3);  // ended
        steps.clear();
        second.startRoutine("Blink");
        second.startRoutine("Countdown", engine::MessageArg(4 + round));
        // The Countdown of first has already ended, so these two stops must find nothing, even
        // though second now runs a routine of the same name.
        first.stopRoutine("Countdown");
        first.stopAllRoutines();
        frames(1);
        std::sort(steps.begin(), steps.end());
        // In round 0, Countdown records 4 at the start and 3 in the frame, and Blink records
        // twice. The sort is by text, so the numbers must stay below 10 for this order to hold.
        EXPECT_EQ(steps, (std::vector<std::string>{std::to_string(3 + round), std::to_string(4 + round), "blink", "blink"}))
            << "round " << round;
        second.stopAllRoutines();
        EXPECT_EQ(engine.routines().count(), 0u);
    }
    second.startRoutine("Blink");
    engine.destroyImmediate(first);
    EXPECT_EQ(engine.routines().count(), 1u);
}

TEST_F(Routines, ARoutineMayStopItselfOrDestroyItsOwner) {
    auto selfStop = [](Runner* r) -> engine::Routine {
        steps.push_back("before");
        r->stopAllRoutines();
        co_await engine::nextFrame();
        steps.push_back("after");
    };
    runner().startRoutine(selfStop(&runner()));
    frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));

    auto selfDestroy = [](Runner* r) -> engine::Routine {
        co_await engine::nextFrame();
        // The coroutine is still running while its owner is destroyed, so its frame must last
        // until the next wait: "destroyed" is still recorded, "never" is not.
        engine::Engine::current().destroyImmediate(r->gameObject());
        steps.push_back("destroyed");
        co_await engine::nextFrame();
        steps.push_back("never");
    };
    runner().startRoutine(selfDestroy(&runner()));
    frames(3);
    // The "before" comes from the first half, as the list is not cleared in between.
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "destroyed"}));
}

}  // namespace

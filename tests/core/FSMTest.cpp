/*
 * Exercises the state machine in two forms: a plain object with string keys and callbacks, and a
 * scene component with integer keys that sends its enter, exec and exit steps as named messages.
 * Both forms write what happens into the shared `steps` list, and the tests compare that list with
 * the expected order. Time comes from a TimeManager created for each test, so running engine
 * frames is what moves the times the steps receive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "BuildKind.h"
#include "LogCapture.h"
#include "core/FiniteStateMachine.h"
#include "core/TimeManager.h"

using QRT::Core::TimeSource;

namespace {

// Shared by the callbacks and components below, and emptied in SetUp so that no test sees the
// steps of another.
std::vector<std::string> steps;

// A machine over named keys whose steps write "<step> <key> @<time>".
class Wheel : public QRT::Core::FSM::Object<Wheel, std::string> {
public:
    explicit Wheel(std::shared_ptr<TimeSource> source) : Object(std::move(source)) {
        for (std::string key : {"idle", "spin"})
            AddState(key, Note("enter", key), Note("exec", key), Note("exit", key));
    }

private:
    static Function Note(std::string what, std::string key) {
        // Captures both strings by value: the callback outlives the loop variable in the
        // constructor that supplied the key. Time is written in whole hundredths, so 0.05 s reads
        // as "@5".
        return [what, key](Wheel&, float time) {
            steps.push_back(what + " " + key + " @" + std::to_string(static_cast<int>(time * 100)));
        };
    }
};

// Answers the messages of a scene-configured machine, next to per-frame markers.
class WheelPopup : public engine::Component {
public:
    // Binds the names a machine sends to the methods that answer them. A state's message name must
    // match one of these strings exactly.
    static void describe(auto& c) {
        c.message("EnterIdle", &WheelPopup::EnterIdle);
        c.message("ExecIdle", &WheelPopup::ExecIdle);
        c.message("ExitIdle", &WheelPopup::ExitIdle);
        c.message("EnterSpin", &WheelPopup::EnterSpin);
    }
    void update() override { steps.push_back("update"); }
    void lateUpdate() override { steps.push_back("late"); }

private:
    void EnterIdle(float) { steps.push_back("enter idle"); }
    void ExecIdle(float time) {
        // Marks a step that ran inside the fixed-update phase, which the order of the list alone
        // would not prove.
        steps.push_back(engine::Engine::current().time().inFixedStep ? "exec idle (fixed)" : "exec idle");
        lastTime = time;
    }
    void ExitIdle(float) { steps.push_back("exit idle"); }
    void EnterSpin(float) { steps.push_back("enter spin"); }

public:
    float lastTime = -1;
};

using Steps = std::vector<std::string>;

class FSMTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        steps.clear();
        // Created before any machine, so the time source is there when a test asks for one.
        manager = &engine.createObject("time").addComponent<TimeManager>();
    }
    // One fixed step per frame: the frame equals the fixed step.
    void frame() {
        // Clearing first means that `steps` afterwards holds this frame only, not the ones before
        // it.
        steps.clear();
        frames(1, engine.time().fixedDeltaTime);
    }
    // Builds a popup and a machine on one object, so the popup receives the machine's messages.
    // The settings are made before the first frame runs, since the machine enters `startState`
    // when it starts. `popup` points to the latest one built.
    FiniteStateMachine& machine(FiniteStateMachine::UpdateFunction when, bool manual = false) {
        auto& o = engine.createObject("popup");
        popup = &o.addComponent<WheelPopup>();
        auto& fsm = o.addComponent<FiniteStateMachine>();
        fsm.updateFunction = when;
        fsm.manualUpdate = manual;
        // Each entry is a key followed by its enter, exec and exit message names; an empty name
        // means no message for that step.
        fsm.states = {{1, "EnterIdle", "ExecIdle", "ExitIdle"}, {2, "EnterSpin", "", ""}};
        fsm.startState = 1;
        return fsm;
    }
    TimeManager* manager = nullptr;
    WheelPopup* popup = nullptr;
};

TEST_F(FSMTest, ChangesExitTheOldStateBeforeEnteringTheNewOneWithTheSourceTime) {
    auto source = std::make_shared<TimeSource>();
    // A source outside the manager would not advance with the frames; once added, the 0.05 s frame
    // below moves it to "@5".
    manager->AddSource(source);
    Wheel wheel(source);
    EXPECT_FALSE(wheel.State().has_value());
    wheel.Update();  // no state: nothing
    wheel.SetState("idle");
    frames(1, 0.05);
    wheel.Update();
    wheel.SetState("spin");
    EXPECT_EQ(steps, (Steps{"enter idle @0", "exec idle @5", "exit idle @5", "enter spin @5"}));
    EXPECT_EQ(wheel.PrevState(), "idle");

    steps.clear();
    wheel.SetState("spin");  // the same key leaves and enters again
    EXPECT_EQ(steps, (Steps{"exit spin @5", "enter spin @5"}));
    EXPECT_EQ(wheel.PrevState(), wheel.State());

    steps.clear();
    // An unknown key still exits the current state, then leaves the machine with none, so the
    // Update that follows writes nothing. The state that was left remains readable as PrevState.
    wheel.SetState("nowhere");
    wheel.Update();
    EXPECT_EQ(steps, (Steps{"exit spin @5"}));
    EXPECT_FALSE(wheel.State().has_value());
    EXPECT_EQ(wheel.PrevState(), "spin");
}

TEST_F(FSMTest, AKeyRegisteredTwiceKeepsItsFirstState) {
    testing_support::LogCapture log;
    Wheel wheel(manager->MasterSource());
    // The constructor has already registered "idle". Had this entry with null callbacks replaced
    // it, the enter step expected below would not be written.
    wheel.AddState("idle", nullptr, nullptr, nullptr);
    EXPECT_EQ(log.contains(engine::LogLevel::Error, "registered twice"), kAssertionsLog);
    wheel.SetState("idle");
    EXPECT_EQ(steps, (Steps{"enter idle @0"}));
}

TEST_F(FSMTest, TheComponentEntersItsStartStateAndStepsAtTheChosenMoment) {
    using When = FiniteStateMachine::UpdateFunction;
    struct Case {
        When when;
        Steps frame;
    };
    const std::vector<Case> cases = {
        {When::Update, {"update", "exec idle", "late"}},
        {When::LateUpdate, {"update", "late", "exec idle"}},
        {When::FixedUpdate, {"exec idle (fixed)", "update", "late"}},
    };
    for (const Case& c : cases) {
        auto& fsm = machine(c.when);
        frame();  // start enters the start state
        EXPECT_EQ(steps.front(), "enter idle");
        EXPECT_EQ(fsm.State(), 1);
        frame();
        EXPECT_EQ(steps, c.frame) << static_cast<int>(c.when);
        // Removes the object before the next case, or its popup and machine would go on writing
        // into the same list.
        engine.destroyImmediate(fsm.gameObject());
    }
}

TEST_F(FSMTest, AManualMachineStepsOnlyWhenForced) {
    auto& fsm = machine(FiniteStateMachine::UpdateFunction::Update, true);
    frame();
    frame();
    // Only the second frame is in the list; the enter step belonged to the first. No exec step
    // appears until ForceUpdate, while SetState acts at once even on a manual machine.
    EXPECT_EQ(steps, (Steps{"update", "late"}));
    fsm.ForceUpdate();
    EXPECT_EQ(steps.back(), "exec idle");
    fsm.SetState(2);
    EXPECT_EQ(steps, (Steps{"update", "late", "exec idle", "exit idle", "enter spin"}));
    EXPECT_EQ(fsm.PrevState(), 1);
}

TEST_F(FSMTest, WithTheMasterPausedExecStepsRunOnATimeThatStandsStill) {
    machine(FiniteStateMachine::UpdateFunction::Update);
    frame();
    frame();
    // Taken after the second frame, when an exec step has already replaced the initial -1.
    const float before = popup->lastTime;
    manager->MasterSource()->Pause();
    frame();
    frame();
    EXPECT_EQ(steps, (Steps{"update", "exec idle", "late"}));
    EXPECT_EQ(popup->lastTime, before);
}

TEST_F(FSMTest, AStateMessageNobodyAnswersIsReportedAndAnEmptyOneIsNotSent) {
    testing_support::LogCapture log;
    auto& o = engine.createObject("bare");
    auto& fsm = o.addComponent<FiniteStateMachine>();
    // No start state is chosen here, and the machine enters key 0. Its enter message goes out
    // once, while the empty exec name stays silent over all three frames, hence exactly one error.
    fsm.states = {{0, "OnEnterNothing", "", ""}};
    frames(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnEnterNothing"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);  // empty message names send nothing
}

}  // namespace

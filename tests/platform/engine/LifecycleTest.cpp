/*
 * Pins down the order in which the engine calls a component's callbacks. Recorder writes each
 * callback into the shared list calls, and the tests compare that list with the exact sequence
 * expected after creating, loading, switching off or destroying objects. Awake and enable come as
 * soon as an object is active, or after the whole build when a scene is loaded; start waits for a
 * frame.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

// Outlives the single test, so each test clears it before recording.
std::vector<std::string> calls;

// Records every callback as "<name>.<callback>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) { calls.push_back(name_ + "." + what); }
    std::string name_;
};

class EarlyRecorder : public Recorder {
public:
    using Base = Recorder;
    using Recorder::Recorder;
    // Lower numbers go first, so -100 puts this class ahead of a plain Recorder.
    static void describe(auto& c) { c.order(-100); }
};

// Turns its own object off while it wakes.
class SelfDeactivator : public engine::Component {
public:
    void awake() override {
        calls.push_back("deactivator.awake");
        // The object goes inactive between this awake and the enable that would follow it.
        gameObject().setActive(false);
    }
};

class Adder : public engine::Component {
public:
    void update() override {
        // Adds to the object's component list while the engine is updating; the flag limits it to
        // one addition.
        if (!added_) gameObject().addComponent<Recorder>("added");
        added_ = true;
    }

private:
    bool added_ = false;
};

using Lifecycle = testing_support::EngineTest;

TEST_F(Lifecycle, WakesBeforeStartAndStartsBeforeTheFirstUpdate) {
    calls.clear();
    auto& object = engine.createObject("a");
    object.addComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable"}));
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                               "a.late"}));
}

TEST_F(Lifecycle, AComponentAddedDuringAFrameWakesAtOnceAndStartsNextFrame) {
    calls.clear();
    auto& object = engine.createObject("a");
    object.addComponent<Adder>();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"added.awake", "added.enable"}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"added.awake", "added.enable", "added.start", "added.update",
                                               "added.late"}));
}

TEST_F(Lifecycle, ExecutionOrderDecidesWhoUpdatesFirst) {
    calls.clear();
    engine.createObject("x").addComponent<Recorder>("late-class");
    engine.createObject("y").addComponent<EarlyRecorder>("early-class");
    // Drops the awake and enable entries from creation, leaving just the frame's own calls to
    // compare.
    calls.clear();
    frames(1);
    // Start follows creation order here, while update and lateUpdate follow execution order.
    EXPECT_EQ(calls, (std::vector<std::string>{"late-class.start", "early-class.start", "early-class.update",
                                               "late-class.update", "early-class.late", "late-class.late"}));
}

TEST_F(Lifecycle, SceneBuildWakesEveryComponentAfterTheBuildInExecutionOrder) {
    calls.clear();
    engine::registerScene("lifecycle_scene", [](engine::Scene&) {
        auto& o = engine::createObject("o");
        o.addComponent<Recorder>("first");
        // Marks a point in mid-build: if adding a component woke it at once, "first.awake" would
        // stand before this entry. After the build the component added second wakes first, because
        // of its order of -100.
        calls.push_back("built-first");
        o.addComponent<EarlyRecorder>("second");
    });
    engine.loadSceneNow("lifecycle_scene");
    EXPECT_EQ(calls, (std::vector<std::string>{"built-first", "second.awake", "second.enable", "first.awake",
                                               "first.enable"}));
}

TEST_F(Lifecycle, DeactivationInsideWakeHoldsBackTheRestUntilReactivated) {
    calls.clear();
    engine::registerScene("deactivate_scene", [](engine::Scene&) {
        auto& o = engine::createObject("o");
        o.addComponent<SelfDeactivator>();
        o.addComponent<Recorder>("later");
    });
    engine.loadSceneNow("deactivate_scene");
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivator.awake"}));
    // The argument true includes inactive objects, without which the search would not find this
    // one. Reactivating wakes the held-back Recorder, and the deactivator's awake is not run a
    // second time.
    engine.findAll<Recorder>(true).front()->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivator.awake", "later.awake", "later.enable", "later.start",
                                               "later.update", "later.late"}));
}

TEST_F(Lifecycle, InactiveObjectsAreNotWokenAndDisablingStopsUpdates) {
    calls.clear();
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent.transform());
    parent.setActive(false);
    // The child is itself switched on, but its inactive parent makes it inactive, so the new
    // component is not woken.
    auto& recorder = child.addComponent<Recorder>("c");
    frames(1);
    EXPECT_TRUE(calls.empty());
    parent.setActive(true);
    frames(1);
    recorder.setEnabled(false);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update", "c.late", "c.disable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsEmptyThen) {
    calls.clear();
    auto& object = engine.createObject("a");
    auto& recorder = object.addComponent<Recorder>("a");
    engine::Ref<Recorder> ref(recorder);
    engine::Ref<engine::GameObject> objectRef(object);
    engine.destroy(object);
    // The object is only marked so far, so references to it still hold until the frame ends.
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(calls.back(), "a.destroy");
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateEmptiesRefsAtOnceAndSkipsFurtherCallbacks) {
    calls.clear();
    auto& object = engine.createObject("a");
    auto& child = engine.createObject("b", &object.transform());
    child.addComponent<Recorder>("b");
    engine::Ref<engine::GameObject> childRef(child);
    engine.destroyImmediate(object);
    EXPECT_FALSE(childRef);
    // Destroying the parent takes the child with it, and the child's component is disabled before
    // it is destroyed. It never started, as no frame had run.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.awake", "b.enable", "b.disable", "b.destroy"}));
    frames(1);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace

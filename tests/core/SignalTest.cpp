/*
 * Tests a signal that calls methods by name on game objects, above all when handlers change its
 * target list while it is being invoked. Listeners write to one shared log, which the tests
 * compare with the expected order of calls. An invoke reaches the targets that were listed when it
 * began: removals are only marked until the outermost invoke ends, and additions wait for the next
 * invoke, nested ones included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/Signal.h"

using QRT::Core::Signal;

namespace {

// Shared by the listeners of all tests and outliving each fixture, so SetUp has to clear it.
std::vector<std::string> heard;

// Answers "OnA", "OnB" and "OnC"; each may run an extra action first.
class SignalListener : public engine::Component {
public:
    // Ties the names given to AddTarget to the private methods. A name not listed here, such as
    // OnMissing, finds no receiver.
    static void describe(auto& c) {
        c.message("OnA", &SignalListener::OnA);
        c.message("OnB", &SignalListener::OnB);
        c.message("OnC", &SignalListener::OnC);
        c.message("OnValue", &SignalListener::OnValue);
    }
    // Run from inside a handler, so whatever they do to the signal happens in the middle of an
    // invoke.
    std::function<void()> onA, onB;

private:
    void OnA() { note("A", onA); }
    void OnB() { note("B", onB); }
    void OnC() { note("C", {}); }
    void OnValue(int v) { heard.push_back(gameObject().name() + ":" + std::to_string(v)); }
    void note(const char* what, const std::function<void()>& action) {
        // Logged before the action runs, so that a handler's own entry precedes those of any
        // invoke nested in it.
        heard.push_back(gameObject().name() + "." + what);
        if (action) action();
    }
};

class SignalTest : public testing_support::EngineTest {
protected:
    void SetUp() override { heard.clear(); }
    SignalListener& listener(const char* name) {
        return engine.createObject(name).addComponent<SignalListener>();
    }
    // Clears the log first and returns a copy, so each result holds the calls of one outer invoke
    // together with those nested in it.
    std::vector<std::string> invoke() {
        heard.clear();
        signal.Invoke();
        return heard;
    }
    using Calls = std::vector<std::string>;
    Signal signal = Signal::CreateVoid();
};

TEST_F(SignalTest, InvokesTargetsInOrderWithTheirValue) {
    auto& a = listener("a");
    auto& b = listener("b");
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnMissing");  // nobody answers: skipped quietly
    signal.AddTarget(&b.gameObject(), "OnB");
    signal.AddTarget(&a.gameObject(), "OnA");  // duplicates run twice
    EXPECT_EQ(invoke(), (Calls{"a.A", "b.B", "a.A"}));

    Signal withValue = Signal::Create<int>();
    EXPECT_EQ(withValue.argType(), "int");
    withValue.AddTarget(&a.gameObject(), "OnValue");
    heard.clear();
    // The value is passed on to the handler, which logs it after the object's name.
    withValue.Invoke(7);
    EXPECT_EQ(heard, (Calls{"a:7"}));

    signal.RemoveTarget(&a.gameObject(), "OnA");  // both copies
    EXPECT_EQ(invoke(), (Calls{"b.B"}));
    EXPECT_TRUE(Signal::CreateVoid().targets().empty());
}

TEST_F(SignalTest, AHandlerRemovingItselfStaysForTheRestOfTheInvokeOnly) {
    auto& a = listener("a");
    auto& b = listener("b");
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnB");
    // The removal must neither make the running invoke skip b, which follows a in the list, nor
    // survive as a target for the next one.
    a.onA = [&] { signal.RemoveTarget(&a.gameObject(), "OnA"); };
    EXPECT_EQ(invoke(), (Calls{"a.A", "b.B"}));
    EXPECT_FALSE(signal.invoking());
    EXPECT_EQ(invoke(), (Calls{"b.B"}));
}

TEST_F(SignalTest, RemovalsMarkedInAnyOrderDuringAnInvokeRemoveExactlyThoseTargets) {
    auto& a = listener("a");
    auto& b = listener("b");
    auto& c = listener("c");
    // The list becomes a.OnA, b.OnA, c.OnC, b.OnB, a.OnB, at positions 0 to 4. The handler at
    // position 3 marks 1 and 3, then 4, then 4 again.
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnA");
    signal.AddTarget(&c.gameObject(), "OnC");
    signal.AddTarget(&b.gameObject(), "OnB");
    signal.AddTarget(&a.gameObject(), "OnB");
    // b's object (two targets) first, then a's "OnB" which lies after them, then a's "OnB" once more.
    b.onB = [&] {
        signal.RemoveTarget(&b.gameObject());
        signal.RemoveTarget(&a.gameObject(), "OnB");
        signal.RemoveTarget(&a.gameObject(), "OnB");
    };
    EXPECT_EQ(invoke(), (Calls{"a.A", "b.A", "c.C", "b.B", "a.B"}));
    // Positions 0 and 2 are left. Removing by position in the order of marking would shift later
    // entries, and counting 4 twice could take a wrong one.
    EXPECT_EQ(invoke(), (Calls{"a.A", "c.C"}));
}

TEST_F(SignalTest, RemoveAllDuringAnInvokeStillReachesEveryTarget) {
    auto& a = listener("a");
    auto& b = listener("b");
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnB");
    a.onA = [&] { signal.RemoveAllTargets(); };
    EXPECT_EQ(invoke(), (Calls{"a.A", "b.B"}));
    EXPECT_TRUE(invoke().empty());
    EXPECT_TRUE(signal.targets().empty());
}

TEST_F(SignalTest, TargetsAddedOrNestedInvokesDuringAnInvokeKeepTheListConsistent) {
    auto& a = listener("a");
    auto& b = listener("b");
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnB");
    int nested = 0;
    // The nested invoke calls this handler again; the counter makes that second call return at
    // once, or the nesting would never end.
    a.onA = [&] {
        if (nested++ > 0) return;
        signal.RemoveTarget(&b.gameObject());
        signal.AddTarget(&b.gameObject(), "OnC");
        signal.Invoke();  // walks the same list: b's marked target is still in it, the new one too
    };
    // The first a.A is the outer call. The nested invoke adds a.A, b.B and b.C, since OnC was
    // listed before it began. The outer one then goes on to b.B, which the nested end must not
    // have removed, and stops before OnC, added after its own start.
    EXPECT_EQ(invoke(), (Calls{"a.A", "a.A", "b.B", "b.C", "b.B"}));
    // Has to be false again once the outermost invoke is over, however deep the nesting was.
    EXPECT_FALSE(signal.invoking());
    EXPECT_EQ(invoke(), (Calls{"a.A", "b.C"}));
}

TEST_F(SignalTest, DestroyedTargetsAreSkippedAndMatchRemovalOfADestroyedObject) {
    auto& a = listener("a");
    auto& b = listener("b");
    signal.AddTarget(&a.gameObject(), "OnA");
    signal.AddTarget(&b.gameObject(), "OnB");
    engine::GameObject& gone = a.gameObject();
    engine.destroyImmediate(gone);
    EXPECT_EQ(invoke(), (Calls{"b.B"}));
    // The entry of a destroyed object can still be matched by its old address, leaving just the
    // one for b.
    signal.RemoveTarget(&gone);
    EXPECT_EQ(signal.targets().size(), 1u);
}

TEST_F(SignalTest, InstantiatedCopiesTargetTheirOwnObjects) {
    // A button template whose signal points at an object inside the template.
    class Owner : public engine::Component {
    public:
        Signal onClick = Signal::CreateVoid();
        // Called for a copy, so that references into the template can be pointed at the copied
        // objects. Without it, the copy's signal would still call the template's child.
        void remapReferences(const engine::ReferenceRemap& remap) override { onClick.RemapTargets(remap); }
    };
    auto& original = engine.createObject("original");
    auto& inside = engine.createObject("inside", &original.transform());
    inside.addComponent<SignalListener>();
    auto& outside = listener("outside");
    auto& owner = original.addComponent<Owner>();
    owner.onClick.AddTarget(&inside, "OnA");
    owner.onClick.AddTarget(&outside.gameObject(), "OnB");

    auto& copy = engine.instantiate(original);
    // The log tells objects apart by name, so the copied child needs one that differs from the
    // template's.
    copy.getComponentInChildren<SignalListener>()->gameObject().setName("copy-inside");
    heard.clear();
    copy.getComponent<Owner>()->onClick.Invoke();
    // The target inside the template was replaced by its copy, while the one outside has no copy
    // and stays shared.
    EXPECT_EQ(heard, (Calls{"copy-inside.A", "outside.B"}));
}

}  // namespace

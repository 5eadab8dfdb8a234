/*
 * Exercises a doubly linked list whose links live inside the listed components themselves, so
 * adding or removing a node changes the node as well as the list. Most tests build three cars, add
 * them by hand and read the order back as a string such as "abc". The last test instead points
 * `activeCars` at the list, and the cars then join and leave through their enable and disable
 * callbacks.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "BuildKind.h"
#include "LogCapture.h"
#include "core/IntrusiveList.h"

using QRT::Core::IntrusiveList;

namespace {

class Car;
// While this is null, enabling or disabling a car touches no list, so tests that call Add
// themselves do not add a car twice.
IntrusiveList<Car>* activeCars = nullptr;

// Joins the active list while enabled, as traffic cars do.
class Car : public IntrusiveListNode<Car> {
public:
    explicit Car(std::string id = {}) : id(std::move(id)) {}
    void onEnable() override {
        if (activeCars) activeCars->Add(*this);
    }
    void onDisable() override {
        if (activeCars) activeCars->Remove(*this);
    }
    std::string id;
};

class IntrusiveListTest : public testing_support::EngineTest {
protected:
    // Runs before the fixture is destroyed. The list member dies before the base class does, so a
    // car disabled during later teardown must not reach it through this pointer.
    void TearDown() override { activeCars = nullptr; }
    Car& car(const char* id) { return engine.createObject(id).addComponent<Car>(id); }
    // Three cars, not in any list yet.
    void makeCars() {
        a = &car("a");
        b = &car("b");
        c = &car("c");
    }
    void addAll() {
        for (Car* each : {a, b, c}) list.Add(*each);
    }
    // Follows the links from head to tail, so a broken chain shows up as a wrong string even when
    // Count() is right.
    std::string ids() const {
        std::string out;
        for (const Car& each : list) out += each.id;
        return out;
    }
    IntrusiveList<Car> list;
    Car *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(IntrusiveListTest, AddsAtTheTailAndUnlinksFromHeadMiddleAndTail) {
    makeCars();
    addAll();
    EXPECT_EQ(ids(), "abc");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Remove(*b));
    EXPECT_EQ(a->next(), c);
    EXPECT_EQ(c->previous(), a);
    // A removed node loses its own links too, which is what lets it be added again later.
    EXPECT_EQ(b->next(), nullptr);

    EXPECT_TRUE(list.Remove(*a));  // the head of two: the former tail is alone
    EXPECT_EQ(list.Head(), c);
    EXPECT_EQ(list.Tail(), c);
    EXPECT_EQ(c->previous(), nullptr);

    EXPECT_TRUE(list.Remove(*c));  // the only node
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Remove(*c));  // in no list: nothing changes
    EXPECT_EQ(list.Count(), 0);

    list.Add(*b);
    list.Add(*a);
    EXPECT_TRUE(list.Remove(*a));  // the tail
    EXPECT_EQ(list.Tail(), b);
    EXPECT_EQ(b->next(), nullptr);
    EXPECT_EQ(ids(), "b");
}

TEST_F(IntrusiveListTest, RemovingTheCurrentNodeEndsAnEnumerationButNotAWalkThatReadsNextFirst) {
    makeCars();
    addAll();
    std::string seen;
    // Removing `b` clears its next link, so the loop has nowhere to go after it: "ab" is seen and
    // `c` is never visited, though the list still holds "ac".
    for (Car& each : list) {
        seen += each.id;
        if (&each == b) list.Remove(each);
    }
    EXPECT_EQ(seen, "ab");
    EXPECT_EQ(ids(), "ac");

    list.Add(*b);
    for (Car* node = list.Head(); node;) {
        // Must be read before Remove, which resets the node's links. With this order the walk
        // reaches all three nodes and empties the list.
        Car* next = node->next();
        list.Remove(*node);
        node = next;
    }
    EXPECT_EQ(list.Count(), 0);
    for (Car* each : {a, b, c}) EXPECT_EQ(each->previous(), nullptr);
}

TEST_F(IntrusiveListTest, ForEachVisitsHeadToTailAndStopsWhenTheActionRemovesTheNode) {
    int calls = 0;
    // On an empty list the action is not called at all.
    list.ForEach([&](Car&) { ++calls; });
    EXPECT_EQ(calls, 0);

    makeCars();
    addAll();
    std::string seen;
    list.ForEach([&](Car& each) { seen += each.id; });
    EXPECT_EQ(seen, "abc");

    seen.clear();
    // Behaves like the range loop: unlinking the current node ends the visit after "ab".
    list.ForEach([&](Car& each) {
        seen += each.id;
        if (&each == b) list.Remove(each);
    });
    EXPECT_EQ(seen, "ab");
}

TEST_F(IntrusiveListTest, ClearUnlinksEveryNodeAndTheListStartsAfresh) {
    makeCars();
    addAll();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(*a));
    EXPECT_EQ(b->next(), nullptr);
    EXPECT_EQ(b->previous(), nullptr);
    // `c` was the old tail. It can be added again because Clear reset its links, and it becomes
    // both head and tail.
    list.Add(*c);
    EXPECT_EQ(list.Head(), c);
    EXPECT_EQ(list.Tail(), c);
    EXPECT_TRUE(list.Contains(*c));
}

TEST_F(IntrusiveListTest, CopyToWritesInOrderAndRefusesAnArrayTooSmall) {
    makeCars();
    addAll();
    std::array<Car*, 4> slots{};
    // The second argument is the first slot to fill: 1 + 3 cars = 4 slots, an exact fit, and slot
    // 0 is left untouched.
    list.CopyTo(slots, 1);
    EXPECT_EQ(slots, (std::array<Car*, 4>{nullptr, a, b, c}));

    testing_support::LogCapture log;
    std::array<Car*, 4> small{};
    // 2 + 3 = 5 exceeds the 4 slots, and a negative start is refused as well. Neither call writes
    // a partial result; the errors are logged only in builds where assertions log.
    list.CopyTo(small, 2);
    list.CopyTo(small, -1);
    EXPECT_EQ(small, (std::array<Car*, 4>{}));
    EXPECT_EQ(log.count(engine::LogLevel::Error), kAssertionsLog ? 2 : 0);
}

TEST_F(IntrusiveListTest, ComponentsJoinWhenEnabledLeaveWhenDisabledOrDestroyed) {
    // Has to be set before the cars are made, because they join as soon as they are added to their
    // objects.
    activeCars = &list;
    makeCars();
    EXPECT_EQ(ids(), "abc");
    b->setEnabled(false);
    EXPECT_EQ(ids(), "ac");
    engine.destroyImmediate(a->gameObject());
    EXPECT_EQ(ids(), "c");
    // Enabling again appends at the tail instead of restoring the old place, so "c" becomes "cb".
    b->setEnabled(true);
    EXPECT_EQ(ids(), "cb");

    // A copy of a listed car starts unlinked and joins on its own.
    auto& copy = *engine.instantiate(c->gameObject()).getComponent<Car>();
    copy.id = std::string(1, 'd');
    EXPECT_EQ(ids(), "cbd");
    EXPECT_EQ(list.Count(), 3);
}

}  // namespace

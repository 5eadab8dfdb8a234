/*
 * Checks what the engine's object tree, searches and references look like after objects go. Two
 * ways of going are mixed: destroy marks an object and lets the end of the frame remove it, while
 * destroyImmediate takes it out of lists and searches at once. The tests build small scenes,
 * remove objects in awkward orders, then compare the names, counts and sibling positions that are
 * left. The last test follows the tag search through retagging, copying and scene loads.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"

namespace {

class Marker : public engine::Component {};

// Takes another object with it, at once, when it goes.
class Companion : public engine::Component {
public:
    engine::Ref<engine::GameObject> other;
    // Runs while the engine is still removing this component's object, so a second removal is
    // nested inside the first. The Ref is empty if the other object has already gone, and then
    // nothing is done.
    void onDestroy() override {
        if (other) engine::Engine::current().destroyImmediate(*other);
    }
};

std::vector<std::string> namesOf(const std::vector<engine::Transform*>& transforms) {
    std::vector<std::string> names;
    for (const auto* t : transforms) names.push_back(t->gameObject().name());
    return names;
}

std::vector<std::string> namesOf(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const auto* o : objects) names.push_back(o->name());
    return names;
}

using Destroying = testing_support::EngineTest;

TEST_F(Destroying, ManyDestroysInOneFrameLeaveTheOthersInTheirOrder) {
    auto& parent = engine.createObject("parent");
    std::vector<engine::GameObject*> children;
    for (const char* name : {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"})
        children.push_back(&engine.createObject(name, &parent.transform()));
    std::vector<engine::GameObject*> roots;
    for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) roots.push_back(&engine.createObject(name));
    auto& grandchild = engine.createObject("g", &children[2]->transform());
    children[4]->addComponent<Companion>().other = children[5];  // leaves at once, mid-way

    engine::Ref<engine::GameObject> grandchildRef(grandchild);
    engine.destroy(grandchild);  // and then its parent, in the same frame
    // Children 1, 2, 4 and 7 go by request and 5 goes with 4 through its Companion, which leaves
    // c0, c3 and c6. Five of the eight leave in one frame end, and the survivors must close up
    // without changing order.
    for (int i : {1, 2, 4, 7}) engine.destroy(*children[static_cast<std::size_t>(i)]);
    for (int i : {1, 3}) engine.destroy(*roots[static_cast<std::size_t>(i)]);
    EXPECT_EQ(parent.transform().childCount(), 8);  // nothing goes before the frame ends
    frames(1);

    EXPECT_EQ(namesOf(parent.transform().children()), (std::vector<std::string>{"c0", "c3", "c6"}));
    EXPECT_EQ(namesOf(engine.activeScene()->roots()), (std::vector<std::string>{"parent", "r0", "r2", "r4"}));
    EXPECT_EQ(children[6]->transform().siblingIndex(), 2);
    EXPECT_FALSE(grandchildRef);
    // Parent, three children and three roots remain of the fifteen objects made.
    EXPECT_EQ(engine.objectCount(), 7u);
}

TEST_F(Destroying, SearchesSeeOnlyWhatIsLeftAsObjectsGoInAnyOrder) {
    std::vector<engine::GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        auto& object = engine.createObject(name);
        object.addComponent<Marker>();
        object.setTag("Traffic");
        objects.push_back(&object);
    }
    for (std::size_t i : {0u, 3u, 4u}) engine.destroyImmediate(*objects[i]);  // first, middle, last

    std::vector<std::string> marked;
    for (auto* m : engine.findAll<Marker>()) marked.push_back(m->gameObject().name());
    // Sorted first, because the test does not fix the order in which a search returns its finds.
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<std::string>{"b", "c"}));
    auto traffic = namesOf(engine.findAllWithTag("Traffic"));
    std::sort(traffic.begin(), traffic.end());
    EXPECT_EQ(traffic, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(engine.findObject("c"), objects[2]);
    EXPECT_EQ(engine.findObject("d"), nullptr);
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST_F(Destroying, ADestroyedObjectCannotJoinAParentOrTakeChildren) {
    testing_support::LogCapture log;
    auto& live = engine.createObject("live");
    auto& gone = engine.createObject("gone");
    auto& orphan = engine.createObject("orphan");
    engine.destroyImmediate(gone);
    // The reference can still be used here because the object's memory outlasts destroyImmediate
    // until the frame ends. Both calls must be refused, one error logged for each, with neither
    // tree changed.
    gone.transform().setParent(&live.transform());
    orphan.transform().setParent(&gone.transform());
    EXPECT_EQ(live.transform().childCount(), 0);
    EXPECT_EQ(orphan.transform().parent(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    frames(1);  // gone's memory is freed here: nothing may point at it
    EXPECT_EQ(engine.findObject("orphan"), &orphan);
}

class Tags : public testing_support::EngineTest {
protected:
    // Runs once before the suite's tests; the builder itself runs later, when a test loads the
    // scene by name.
    static void SetUpTestSuite() {
        engine::registerScene("tagged_level", [](engine::Scene&) { engine::createObject("cone").setTag("Obstacle"); });
    }
};

TEST_F(Tags, SearchFollowsRetaggingActivityCopiesDestroysAndLoads) {
    auto& car = engine.createObject("car");
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    car.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &car);
    // An inactive object keeps its tag but is not found by it until it is active again.
    car.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    car.setActive(true);

    auto& copy = engine.instantiate(car);
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
    // Both objects bore the old tag, so the search must now move on to the copy instead of still
    // answering with car.
    car.setTag("Wreck");
    EXPECT_EQ(engine.findWithTag("Player"), &copy);
    EXPECT_EQ(engine.findWithTag("Wreck"), &car);
    engine.destroy(copy);
    frames(1);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);

    engine.keepAcrossLoads(car);
    engine.loadSceneNow("tagged_level");
    EXPECT_NE(engine.findWithTag("Obstacle"), nullptr);
    EXPECT_EQ(engine.findWithTag("Wreck"), &car);  // kept across the load
    engine::registerScene("empty_level", [](engine::Scene&) {});
    // Loading drops the cone, which was not kept, so its tag must find nothing.
    engine.loadSceneNow("empty_level");
    EXPECT_EQ(engine.findWithTag("Obstacle"), nullptr);
    EXPECT_EQ(engine.findWithTag("Untagged"), nullptr);
}

}  // namespace

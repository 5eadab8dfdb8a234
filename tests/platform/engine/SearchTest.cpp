/*
 * Looks up objects and components by type, tag, name, path and family. Searches through the engine
 * pass over inactive objects unless told otherwise, while child paths from a transform still see
 * them. The component classes are empty, as only their types matter.
 */
#include "EngineFixture.h"

namespace {

class Vehicle : public engine::Component {};
class Truck : public Vehicle {
public:
    using Base = Vehicle;
};
class Other : public engine::Component {};

using Search = testing_support::EngineTest;

TEST_F(Search, ByTypeFindsDerivedClassesAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(engine.find<Vehicle>(), nullptr);
    auto& hidden = engine.createObject("hidden");
    auto& hiddenDerived = hidden.addComponent<Truck>();
    hidden.setActive(false);
    engine.createObject("other").addComponent<Other>();
    EXPECT_EQ(engine.find<Vehicle>(), nullptr);
    EXPECT_EQ(engine.find<Vehicle>(true), &hiddenDerived);

    auto& shown = engine.createObject("shown").addComponent<Truck>();
    // The hidden Truck was created earlier but is skipped, so the active one is the answer.
    EXPECT_EQ(engine.find<Vehicle>(), &shown);
    EXPECT_EQ(engine.find<Truck>(), &shown);
    EXPECT_EQ(engine.findAll<Vehicle>(true).size(), 2u);
    engine.destroyImmediate(shown.gameObject());
    EXPECT_EQ(engine.find<Vehicle>(), nullptr);
}

TEST_F(Search, ByTagNameAndChildPath) {
    auto& root = engine.createObject("Root_eu");
    auto& items = engine.createObject("AdditionalItems", &root.transform());
    auto& deep = engine.createObject("Truck", &items.transform());
    deep.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &deep);
    EXPECT_EQ(engine.findObject("Truck"), &deep);
    EXPECT_EQ(engine.findObject("Root_eu/AdditionalItems/Truck"), &deep);
    EXPECT_EQ(root.transform().find("AdditionalItems/Truck"), &deep.transform());
    EXPECT_EQ(root.transform().find("AdditionalItems/Nope"), nullptr);

    // Switching off the parent is enough to hide "Truck" from tag and name searches, though its
    // own active setting was not changed.
    items.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_EQ(engine.findObject("Truck"), nullptr);
    EXPECT_EQ(root.transform().find("AdditionalItems/Truck"), &deep.transform());  // paths see inactive children
    // "Truck" is only an object's name here; no Vehicle component was added, so even a search that
    // includes inactive children finds none.
    EXPECT_EQ(root.getComponentInChildren<Vehicle>(true), nullptr);
}

TEST_F(Search, ComponentsOnAnObjectAndItsFamily) {
    auto& parent = engine.createObject("p");
    auto& base = parent.addComponent<Truck>();
    auto& child = engine.createObject("c", &parent.transform());
    auto& other = child.addComponent<Other>();
    EXPECT_EQ(parent.getComponent<Vehicle>(), &base);
    EXPECT_EQ(parent.getComponentInChildren<Other>(), &other);
    EXPECT_EQ(child.getComponentInParent<Vehicle>(), &base);
    // Looks at the object itself only, unlike the parent search above, which climbs to the Truck
    // on "p".
    EXPECT_EQ(child.getComponent<Vehicle>(), nullptr);
}

}  // namespace

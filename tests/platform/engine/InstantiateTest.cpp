/*
 * Checks that instantiate copies an object with its children, components and settings, and that
 * references inside the copied tree are turned to the copies. A component can take part in two
 * ways: Car overrides remapReferences by hand, while Driver lists its references in describe. The
 * tests build an original, copy it, then look up the copied parts by child position and compare
 * their addresses with those of the original.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

// Shared by Wheel and Car, so a test that counts wakes sets it to 0 first.
int wakes = 0;

class Wheel : public engine::Component {
public:
    float radius = 0.3f;
    void awake() override { ++wakes; }
};

class Car : public engine::Component {
public:
    engine::Ref<Wheel> wheel;
    int speed = 0;
    void awake() override { ++wakes; }
    // Without this the copied Car would keep pointing at the original's wheel.
    void remapReferences(const engine::ReferenceRemap& remap) override { remap.remap(wheel); }
};

// Declares its references in describe and has no remapReferences of its own.
class Driver : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&Driver::seat);
        c.reference(&Driver::door);
        c.reference(&Driver::garage);
    }
    engine::Ref<Wheel> seat;                 // a component elsewhere in the tree
    engine::Ref<engine::GameObject> door;    // an object elsewhere in the tree
    engine::Ref<engine::GameObject> garage;  // outside the tree
};

// Adds no describe of its own; naming Base is what brings Driver's declared references along.
class Trucker : public Driver {
public:
    using Base = Driver;
};

using Instantiate = testing_support::EngineTest;

TEST_F(Instantiate, CopiesTheTreeWithItsComponentsAndRemapsInnerReferences) {
    wakes = 0;
    auto& original = engine.createObject("car");
    original.setTag("Traffic");
    original.setLayer(8);
    original.transform().setLocalPosition({1, 2, 3});
    auto& car = original.addComponent<Car>();
    car.speed = 90;
    auto& wheelObject = engine.createObject("wheel", &original.transform());
    auto& wheel = wheelObject.addComponent<Wheel>();
    wheel.radius = 0.5f;
    car.wheel = &wheel;
    EXPECT_EQ(wakes, 2);

    auto& copy = engine.instantiate(original);
    // The two copied components wake once each during instantiate, on top of the two originals.
    EXPECT_EQ(wakes, 4);
    EXPECT_EQ(copy.name(), "car(Clone)");
    EXPECT_EQ(copy.tag(), "Traffic");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().localPosition(), (engine::Vec3{1, 2, 3}));
    auto* copiedCar = copy.getComponent<Car>();
    ASSERT_NE(copiedCar, nullptr);
    EXPECT_NE(copiedCar, &car);
    EXPECT_EQ(copiedCar->speed, 90);
    ASSERT_EQ(copy.transform().childCount(), 1);
    auto* copiedWheel = copy.transform().child(0)->gameObject().getComponent<Wheel>();
    ASSERT_NE(copiedWheel, nullptr);
    EXPECT_EQ(copiedWheel->radius, 0.5f);
    EXPECT_EQ(copiedCar->wheel.get(), copiedWheel);
    EXPECT_EQ(car.wheel.get(), &wheel);
}

TEST_F(Instantiate, DeclaredReferencesPointIntoTheCopyAndOnesOutsideTheTreeStay) {
    auto& garage = engine.createObject("garage");
    auto& car = engine.createObject("car");
    auto& cab = engine.createObject("cab", &car.transform());
    auto& seat = engine.createObject("seat", &car.transform()).addComponent<Wheel>();
    auto& door = engine.createObject("door", &cab.transform());
    auto& driver = cab.addComponent<Driver>();
    auto& trucker = cab.addComponent<Trucker>();  // declared by its base
    // The cast gives both list elements the type Driver*, which the braced list needs to deduce
    // one type.
    for (Driver* d : {&driver, static_cast<Driver*>(&trucker)}) {
        d->seat = &seat;
        d->door = &door;
        d->garage = &garage;
    }

    auto& copy = engine.instantiate(car);
    // Children keep their order in the copy: cab was made first and is child 0, seat is child 1,
    // and door is the cab's own child 0.
    engine::GameObject& copiedCab = copy.transform().child(0)->gameObject();
    auto* copiedSeat = copy.transform().child(1)->gameObject().getComponent<Wheel>();
    engine::GameObject& copiedDoor = copiedCab.transform().child(0)->gameObject();
    // The search by base type finds the Trucker as well, hence two results on one object.
    for (Driver* d : copiedCab.getComponents<Driver>()) {
        EXPECT_EQ(d->seat.get(), copiedSeat);
        EXPECT_EQ(d->door.get(), &copiedDoor);
        EXPECT_EQ(d->garage.get(), &garage);
    }
    EXPECT_EQ(copiedCab.getComponents<Driver>().size(), 2u);
    EXPECT_EQ(driver.seat.get(), &seat);  // the original keeps its own
    EXPECT_EQ(trucker.door.get(), &door);
}

TEST_F(Instantiate, AnInactiveTemplateGivesInactiveUnwokenCopiesUnderTheGivenParent) {
    wakes = 0;
    auto& pool = engine.createObject("pool");
    auto& original = engine.createObject("template");
    original.setActive(false);
    original.addComponent<Wheel>();
    EXPECT_EQ(wakes, 0);
    auto& copy = engine.instantiate(original, &pool.transform());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), &pool.transform());
    EXPECT_EQ(wakes, 0);
    // The copy took over the inactive state, so its wake was held back until this call.
    copy.setActive(true);
    EXPECT_EQ(wakes, 1);
}

}  // namespace

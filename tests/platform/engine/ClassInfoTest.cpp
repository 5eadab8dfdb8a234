#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

std::vector<std::string> heard;

// Three levels: Car replaces one of Vehicle's handlers, SportsCar adds one and keeps Car's.
class Vehicle : public engine::Component {
public:
    static void describe(engine::ClassInfo<Vehicle>& c) {  // typed for its own class
        c.order(-20);
        c.message("OnHorn", &Vehicle::OnHorn);
        c.message("OnCrash", &Vehicle::OnCrash);
        c.routine("Flash", &Vehicle::Flash);
    }

protected:
    void OnHorn() { heard.push_back("vehicle:horn"); }
    void OnCrash() { heard.push_back("vehicle:crash"); }
    engine::Routine Flash() {
        heard.push_back("vehicle:flash");
        co_return;
    }
};

class Car : public Vehicle {
public:
    using Base = Vehicle;
    static void describe(auto& c) {
        c.message("OnCrash", &Car::OnCrashHard);
        c.message("OnGear", &Car::OnGear);
    }

private:
    void OnCrashHard() { heard.push_back("car:crash"); }
    void OnGear(int gear) { heard.push_back("car:gear " + std::to_string(gear)); }
};

class SportsCar : public Car {
public:
    using Base = Car;
    static void describe(auto& c) { c.message("OnBoost", &SportsCar::OnBoost); }

private:
    void OnBoost() { heard.push_back("sports:boost"); }
};

// No describe of its own: Vehicle's, typed for Vehicle, serves it.
class Van : public Vehicle {
public:
    using Base = Vehicle;
};

// A describe that cannot take the class's ClassInfo does not compile (it used to be skipped).
class Stray : public engine::Component {
public:
    static void describe(engine::ClassInfo<Vehicle>&) {}
};
class Unnamed : public Vehicle {};  // forgot `using Base`: Vehicle's typed describe cannot take it
static_assert(engine::Describable<SportsCar> && engine::Describable<Van>);
static_assert(!engine::Describable<Stray> && !engine::Describable<Unnamed>);

using ClassInfoTest = testing_support::EngineTest;

TEST_F(ClassInfoTest, AClassKeepsItsBasesHandlersRoutinesAndOrderAndItsOwnDescribeAddsOrReplaces) {
    auto& object = engine.createObject("cars");
    object.addComponent<Vehicle>();
    object.addComponent<Car>();
    object.addComponent<SportsCar>();
    object.addComponent<Van>();
    struct Case {
        const char* message;
        engine::MessageArg arg;
        std::vector<std::string> expected;  // from Vehicle, Car, SportsCar, Van in turn
    };
    const std::vector<Case> cases = {
        {"OnHorn", {}, {"vehicle:horn", "vehicle:horn", "vehicle:horn", "vehicle:horn"}},
        {"OnCrash", {}, {"vehicle:crash", "car:crash", "car:crash", "vehicle:crash"}},
        {"OnGear", engine::MessageArg(3), {"car:gear 3", "car:gear 3"}},
        {"OnBoost", {}, {"sports:boost"}},
    };
    for (const auto& c : cases) {
        heard.clear();
        engine::send(object, c.message, c.arg);
        EXPECT_EQ(heard, c.expected) << c.message;
    }

    heard.clear();
    for (std::size_t i = 0; i < object.componentSlots(); ++i)
        EXPECT_TRUE(object.componentAt(i)->startRoutine("Flash"));
    EXPECT_EQ(heard, std::vector<std::string>(4, "vehicle:flash"));
    EXPECT_EQ(engine::classInfo<SportsCar>().executionOrder(), -20);
    EXPECT_EQ(engine::classInfo<Van>().executionOrder(), -20);
    EXPECT_EQ(engine::classInfo<SportsCar>().name(), "(anonymous namespace)::SportsCar");
}

}  // namespace

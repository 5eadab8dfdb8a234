/*
 * Checks the manager's table of vehicles: how cars enter it, what it answers about their wheels
 * and physics interface, and how they leave it. Cars from the fixture are registered during the
 * first step, while other objects are added by hand. The failing lookups are checked through the
 * captured log, and the last test follows the single shared instance as a second manager comes and
 * goes.
 */
#include "VehicleFixture.h"
#include "LogCapture.h"
#include "core/Asserts.h"

using engine::Vec3;

namespace {

#ifdef NDEBUG
// The number of assertion failures that OneInstance expects from a second manager: none in a build
// with NDEBUG, one otherwise.
constexpr int kAssertionsPerFailure = 0;
#else
constexpr int kAssertionsPerFailure = 1;
#endif

// Another vehicle model: only its interface is registered.
class BoatModel : public engine::Component, public IVehiclePhysics {
public:
    // The type and the constant answers below only satisfy the interface; the tests use nothing
    // but the object's address.
    VehicleType Type() const override { return VehicleType::WaterRacing; }
    float Mass() const override { return 1; }
    Vec3 Velocity() const override { return {}; }
    float CurrentSpeed() const override { return 0; }
    float Gravity() const override { return 0; }
    const QRT::Math::QRTMatrix4x4& Transform() const override { return QRT::Math::QRTMatrix4x4::identity; }
    bool IsOnGround() const override { return false; }
    float AerodynamicDragCoeff() const override { return 0; }
    float AerodynamicDownforceCoeff() const override { return 0; }
    float LongitudinalFrictionCoeff() const override { return 0; }
    float LateralFrictionCoeff() const override { return 0; }
    float BestSteeringAngle() const override { return 0; }
    float MaxSteeringAngle() const override { return 0; }
};

using VehiclesManagerTest = testing_support::VehicleTest;

TEST_F(VehiclesManagerTest, RegistersVehiclesOnceAndPlacesTheirAxles) {
    auto& object = car();
    steps(1);
    auto* model = object.getComponent<VehiclePhysicsSimple>();
    ASSERT_TRUE(manager->HasVehicle(object));
    EXPECT_EQ(manager->GetVehicleInterface(object), model);
    // Each axle point is the middle of its wheel pair: x is (-0.8 + 0.8) / 2 = 0, and z is 1.2 in
    // front and -1.2 behind.
    EXPECT_EQ(model->frontPoint, Vec3(0, -0.5f, 1.2f));
    EXPECT_EQ(model->rearPoint, Vec3(0, -0.5f, -1.2f));
    EXPECT_EQ(manager->GetWheelLocalPosition(object, 3), Vec3(0.8f, -0.5f, -1.2f));
    const WheelRay& wheels = *object.getComponent<WheelRay>();
    const engine::Quat turn = object.transform().rotation();
    // The local position is the fixed mounting point, but the world position also counts the
    // spring: the wheel sits its displacement below that point along the car's own up axis, and is
    // then turned and moved with the car.
    const Vec3 hanging = Vec3(0.8f, -0.5f, -1.2f) - Vec3::up() * wheels.GetWheel(3).displacement;
    const Vec3 expected = object.transform().position() + turn * hanging;
    testing_support::expectNear(manager->GetWheelWorldPosition(object, 3), expected, 1e-4f);

    manager->AddVehicle(object);  // again: still one entry
    // One removal has to be enough, which would not hold if the second AddVehicle had made another
    // entry.
    manager->RemoveVehicle(object);
    EXPECT_FALSE(manager->HasVehicle(object));
}

TEST_F(VehiclesManagerTest, UnknownVehiclesAndOtherModels) {
    testing_support::LogCapture log;
    auto& stranger = engine.createObject("Stranger");
    EXPECT_FALSE(manager->HasVehicle(stranger));
    EXPECT_EQ(manager->GetVehicleInterface(stranger), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Stranger\" is not a registered vehicle"));
    // Adding an object without vehicle physics is refused with an error in the log and leaves the
    // table as it was.
    manager->AddVehicle(stranger);
    EXPECT_FALSE(manager->HasVehicle(stranger));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Stranger\" has no vehicle physics"));

    auto& boat = engine.createObject("Boat");
    auto& model = boat.addComponent<BoatModel>();
    manager->AddVehicle(boat);
    EXPECT_EQ(manager->GetVehicleInterface(boat), &model);
    steps(1);  // not stepped: nothing to step it with
    EXPECT_TRUE(manager->HasVehicle(boat));
}

TEST_F(VehiclesManagerTest, ADestroyedVehicleLeavesTheTables) {
    auto& object = car();
    steps(1);
    engine.destroy(object);
    // Stepping on after the destruction runs the world without the car. A new car of the same name
    // must then register as usual.
    steps(2);
    EXPECT_EQ(engine.findObject("Car"), nullptr);
    auto& other = car();
    steps(1);
    EXPECT_TRUE(manager->HasVehicle(other));
}

TEST_F(VehiclesManagerTest, OneInstance) {
    EXPECT_EQ(VehiclesManager::Instance(), manager);
    int failures = 0;
    // Counts failures in place of the handler that was set before, which is put back before the
    // checks.
    auto previous = QRT::Core::Asserts::SetFailureHandler([&](std::string_view) { ++failures; });
    auto& second = engine.createObject("MoreVehicles").addComponent<VehiclesManager>();
    QRT::Core::Asserts::SetFailureHandler(std::move(previous));
    EXPECT_EQ(failures, kAssertionsPerFailure);
    EXPECT_EQ(VehiclesManager::Instance(), &second);  // the last to wake
    engine.destroyImmediate(second.gameObject());
    // The first manager still exists but does not become the instance again once the second has
    // gone.
    EXPECT_EQ(VehiclesManager::Instance(), nullptr);
}

}  // namespace

/*
 * Builds traffic trucks around a racing car and checks how a truck lifts the car, swaps it for
 * another vehicle, clears the lane behind itself and poses in the garage. The ramp tests move the
 * truck relative to the car and run its update by hand, so the outcome can be read at once.
 * Placement and garage display are driven by engine messages sent by name, with frames or seconds
 * stepped where the result needs time. The transform and garage tests depend on shared tutorial
 * and unlocking state, which they set before sending the message that reads it.
 */
#include <gtest/gtest.h>

#include "../vehicle/CarWorld.h"
#include "game/traffic/ChangeCarBehaviour.h"
#include "data/UnlockingManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/RotationAround.h"
#include "game/traffic/TruckBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using car_testing::CarTest;
using engine::Vec3;

// A truck of the traffic on a lane with a ramp at its back, and, for a transform truck, its
// change trigger and the models it can carry.
class Trucks : public CarTest {
protected:
    // The car ends up on lane 2, the default lane of Truck() as well, so a truck shares the car's
    // lane unless a test asks otherwise.
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
        Seconds(1);
        PutOnLane(2);
    }

    // Assembles the truck while it is inactive and activates it last, so its type, placeholder,
    // trigger and models are all in place when it wakes.
    TruckBehaviour& Truck(TruckType type, int lane = 2) {
        auto& object = engine.createObject("TruckNormal_1_0", &level->Root());
        object.setActive(false);
        object.addComponent<engine::BoxCollider>(Vec3{2.6f, 3.4f, 9});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
        object.addComponent<OpponentKinematics>();
        auto& truck = object.addComponent<TruckBehaviour>();
        truck.truckType = type;
        if (type == TruckType::Transform) {
            engine.createObject("carPlaceholder", &object.transform()).transform().setLocalPosition({0, 1, -1});
            auto& trigger = engine.createObject("changeCarTrigger", &object.transform());
            trigger.addComponent<ChangeCarBehaviour>();
            // Fills all five vehicle slots, so whichever vehicle the truck picks has a model. The
            // models stay inactive under the level, apart from the truck.
            for (auto* ref : {&truck.bigFootRef, &truck.tankRef, &truck.firetruckRef, &truck.ufoRef, &truck.planeRef}) {
                auto& model = engine.createObject("Model", &level->Root());
                model.setActive(false);
                *ref = &model;
            }
        }
        object.setActive(true);
        frames(1);
        truckLane = lane;
        return truck;
    }

    // The truck `ahead` metres in front of the car, on its lane (the traffic car may have left it).
    void PlaceAhead(TruckBehaviour& truck, float ahead) {
        truck.getComponent<OpponentKinematics>()->SetCurrentLane(truckLane);
        // The distance counts from the car's body: with the car at z 100, 5 puts the truck at 105
        // and -1 puts it at 99, behind the car.
        truck.transform().setPosition({LaneX(truckLane), 0, Body().position().z + ahead});
        // Updating directly lets the truck judge this exact distance, before a simulation step can
        // move the car on.
        truck.update();
    }

    // Read by PlaceAhead. Truck() overwrites it, so a test that wants another lane later must
    // change it after building the truck.
    int truckLane = 2;

    bool BodySolid(TruckBehaviour& truck) { return truck.getComponent<engine::Collider>()->enabled(); }
};

// The car stays on lane 2, so a truckLane of 3 is the wrong-lane case, and a negative distance
// means the car has already passed.
struct EntryCase {
    const char* name;
    float ahead;
    int truckLane;
    bool lifted;
};

// Trucks already brings the gtest fixture base, so just the parameter interface is added;
// TestWithParam would bring in a second one.
class RampEntries : public Trucks, public testing::WithParamInterface<EntryCase> {};

// One flag settles all the outcomes: lift, started jump, passable body and a single mission event
// go together or not at all. The table shows both ends of the window are open: 6.9 lifts, while 7
// and 0 do not.
TEST_P(RampEntries, OnlyACarOnTheTrucksLaneLessThan7MetresBehindIsLifted) {
    TruckBehaviour& truck = Truck(TruckType::Normal, GetParam().truckLane);
    PlaceAhead(truck, GetParam().ahead);
    EXPECT_EQ(Car().IsLifting(), GetParam().lifted);
    EXPECT_EQ(truck.JumpStarted(), GetParam().lifted);
    EXPECT_EQ(BodySolid(truck), !GetParam().lifted);  // the car passes through the truck's body
    EXPECT_EQ(log->count("OnGenericMissionEvent"), GetParam().lifted ? 1 : 0);
}

// The last argument names the cases. gtest needs these names unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RampEntries,
                         testing::Values(EntryCase{"Inside", 5, 2, true}, EntryCase{"JustInside", 6.9f, 2, true},
                                         EntryCase{"AtTheWindowsEnd", 7, 2, false},
                                         EntryCase{"Level", 0, 2, false}, EntryCase{"OtherLane", 5, 3, false},
                                         EntryCase{"Ahead", -2, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trucks, ACarChangingLanesOrDeadOrOverAnExplodedTruckIsNotLifted) {
    TruckBehaviour& truck = Truck(TruckType::Normal);
    engine::send(Car().gameObject(), "OnRightInputDown");
    // Two steps are enough to begin the lane change but not to finish it, which the assertion on
    // the two lanes confirms.
    Steps(2);
    engine::send(Car().gameObject(), "OnRightInputUp");
    ASSERT_NE(Car().PrevLane(), Car().CurrentLane());
    // The truck follows the car to its new lane, so a lane mismatch cannot be what prevents the
    // lift.
    truckLane = Car().CurrentLane();
    PlaceAhead(truck, 5);
    EXPECT_FALSE(Car().IsLifting());

    // Lets the lane change finish, so that the second half tests the exploded truck and not a car
    // still between lanes.
    Seconds(2);
    ASSERT_EQ(Car().PrevLane(), Car().CurrentLane());
    truck.getComponent<OpponentKinematics>()->SetIsExploded(true);
    PlaceAhead(truck, 5);
    EXPECT_FALSE(Car().IsLifting());
}

TEST_F(Trucks, ATurboTrucksRampCountsTheRedTruckAndTheAnnouncerCallsIt) {
    PlaceAhead(Truck(TruckType::Turbo), 5);
    ASSERT_TRUE(Car().IsLifting());
    // Comparing whole vectors also fixes the order and rules out extra missions.
    EXPECT_EQ(log->missions, (std::vector<MissionType>{MissionType::Jump, MissionType::OverRedTruck}));
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::TruckTurbo));
}

// Once the car is ahead of the truck the truck is solid again and its ramp can lift the car anew.
TEST_F(Trucks, TheRampResetsOnceTheCarIsAheadAndLiftsTheCarAgain) {
    TruckBehaviour& truck = Truck(TruckType::Normal);
    PlaceAhead(truck, 5);
    ASSERT_TRUE(truck.JumpStarted());
    // Still inside the window, so a truck that forgot its running entry would be free to start
    // another.
    PlaceAhead(truck, 3);
    EXPECT_TRUE(truck.JumpStarted());  // no second entry while the first runs
    PlaceAhead(truck, -1);
    EXPECT_FALSE(truck.JumpStarted());
    EXPECT_TRUE(BodySolid(truck));
    // The truck resets before the car has landed. Without this wait, the last check could pass on
    // the first lift still being in progress.
    FramesUntil([&] { return !Car().IsLifting() && !Car().IsJumping(); }, 600);
    PutOnLane(2);
    PlaceAhead(truck, 4);
    EXPECT_TRUE(Car().IsLifting());
}

// A truck placed again carries the copy it kept of its vehicle: placing trucks makes no new objects.
TEST_F(Trucks, ATransformTruckPlacedAgainCarriesTheCopyItKept) {
    tutorial->SetTutorialActive(true);  // the tutorial's trucks carry the bigfoot
    TruckBehaviour& truck = Truck(TruckType::Transform);
    engine::send(truck.gameObject(), "OnReset");
    // A Ref rather than a plain pointer, because it turns empty if the object is destroyed. The
    // checks below therefore also prove that the copy survived.
    const engine::Ref<engine::GameObject> first = truck.FakeCar();
    ASSERT_TRUE(first);
    // Counted after the first placement, so the copy is already included and a second one would
    // raise the number.
    const int children = truck.transform().childCount();
    engine::send(truck.gameObject(), "OnReset");
    frames(1);
    EXPECT_EQ(truck.FakeCar(), first.get());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(truck.transform().childCount(), children);
    tutorial->SetTutorialActive(false);
}

TEST_F(Trucks, ATransformTruckCarriesItsVehicleAndTheTriggerSwapsTheLiftedCarOnce) {
    tutorial->SetTutorialActive(true);  // the tutorial's trucks carry the bigfoot
    TruckBehaviour& truck = Truck(TruckType::Transform);
    engine::send(truck.gameObject(), "OnReset");
    EXPECT_EQ(truck.CarOverTruckType(), TrasformType::Bigfoot);
    EXPECT_EQ(truck.getComponent<engine::Rigidbody>()->mass(), 100000);
    ASSERT_NE(truck.FakeCar(), nullptr);
    EXPECT_EQ(truck.FakeCar()->transform().parent(), &truck.transform());
    EXPECT_NE(truck.FakeCarPosition(), Vec3::zero());
    tutorial->SetTutorialActive(false);

    auto& change = *truck.transform().find("changeCarTrigger")->gameObject().getComponent<ChangeCarBehaviour>();
    // The handler is called directly, so the touch does not depend on the colliders overlapping. A
    // touch by a car that is not lifting must leave the trigger armed for a later one.
    change.onTriggerEnter(*Car().getComponent<engine::Collider>());  // on the road: no swap
    EXPECT_TRUE(change.TriggerActive());
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::None);

    PlaceAhead(truck, 5);
    ASSERT_TRUE(Car().IsLifting());
    // Keeps hold of the car that is touched, since Car() is asked afresh after the swap and the
    // transformation must be read from the original.
    PlayerKinematics& roadCar = Car();
    change.onTriggerEnter(*roadCar.getComponent<engine::Collider>());
    EXPECT_FALSE(change.TriggerActive());
    EXPECT_EQ(roadCar.TransformInto(), TrasformType::Bigfoot);
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::Bigfoot);
    frames(1);
    EXPECT_EQ(truck.FakeCar(), nullptr);  // the swapped-in vehicle takes the model's place

    change.onTriggerEnter(*Car().getComponent<engine::Collider>());  // a second touch does nothing
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::Bigfoot);
    engine::send(truck.gameObject(), "OnReset");
    EXPECT_TRUE(change.TriggerActive());  // armed again at the next placement
}

// What a traffic car behind a truck hears.
class LaneOrders : public engine::Component {
public:
    // Binds the message name to the private handler, which is how an order sent by name reaches
    // it.
    static void describe(auto& c) { c.message("ChangeLaneForRoadWorks", &LaneOrders::ChangeLaneForRoadWorks); }
    // A count rather than a flag, so a repeated order shows up as 2 and a later placement that
    // gives none leaves it unchanged.
    int orders = 0;

private:
    void ChangeLaneForRoadWorks() { ++orders; }
};

// Half a second after its placement a truck sends the first car behind it out of the lane;
// another truck behind stays.
TEST_F(Trucks, HalfASecondAfterItsPlacementATruckClearsTheCarBehindItsRamp) {
    TruckBehaviour& truck = Truck(TruckType::Normal);
    auto behind = [&](bool isTruck) -> LaneOrders& {
        auto& car = engine.createObject("TrafficVehicle_1_0", &level->Root());
        // The centre is raised by half the height of 1.5, so the box spans from 0 to 1.5 above the
        // car's origin.
        car.addComponent<engine::BoxCollider>(Vec3{2, 1.5f, 4}).setCenter({0, 0.75f, 0});
        auto& body = car.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
        car.addComponent<OpponentKinematics>().SetIsTruck(isTruck);
        return car.addComponent<LaneOrders>();
    };
    LaneOrders& near = behind(false);
    LaneOrders& far = behind(false);
    frames(1);
    // Placed as the spawn manager places: moved, then told "OnReset".
    auto place = [&] {
        // With the player at z 100, the truck stands at 250, the near car at 220 and the far one
        // at 190. Both cars are behind the truck on its lane, and the near one is met first.
        const float z = Body().position().z + 150;
        truck.getComponent<engine::Rigidbody>()->setPosition({LaneX(2), 0, z});
        near.getComponent<engine::Rigidbody>()->setPosition({LaneX(2), 0, z - 30});
        far.getComponent<engine::Rigidbody>()->setPosition({LaneX(2), 0, z - 60});
        engine::send(truck.gameObject(), "OnReset");
    };
    place();
    // The checks fall at 0.4 and 0.6 seconds, on either side of the half-second mark, so an order
    // that comes too early fails as well as one that comes too late.
    Seconds(0.4f);
    EXPECT_EQ(near.orders, 0);
    Seconds(0.2f);
    EXPECT_EQ(near.orders, 1);
    EXPECT_EQ(far.orders, 0);  // only the first car the ray meets

    // Now the first vehicle behind is a truck. It gets no order and also screens the far car, so
    // both counts stay as they were.
    near.gameObject().getComponent<OpponentKinematics>()->SetIsTruck(true);
    place();
    Seconds(0.6f);
    EXPECT_EQ(near.orders, 1);
    EXPECT_EQ(far.orders, 0);
}

// Adds the parts the garage display acts on: a body to hide, a shadow, stop lights and a turret.
class DisplayTruck : public Trucks {
protected:
    void SetUp() override {
        Trucks::SetUp();
        display = &Truck(TruckType::Transform);
        engine::GameObject& object = display->gameObject();
        // Two renderers with separate materials let the tests tell hiding the body from hiding the
        // shadow.
        for (const char* part : {"Cab", "veh_shadow"})
            engine.createObject(part, &object.transform())
                .addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(),
                                                            std::make_shared<engine::render::Material>());
        engine.createObject("lights_stop", &object.transform());
        // Attached to the tank's source model, not to the truck, so the displayed model must bring
        // the turret along.
        engine.createObject("tank_turret", &display->tankRef->transform());
        display->fakeUfoShadowMat = std::make_shared<engine::render::Material>();
    }
    // The lock is set before the message, because the display is arranged in response to the
    // message. The type travels as an int.
    void Show(TrasformType type, bool locked) {
        UnlockingManager::Instance().GetSpecialCarData(type)->locked = locked;
        engine::send(display->gameObject(), "InitializeTruckForGarage", static_cast<int>(type));
    }
    bool BodyShown() const { return Part("Cab").getComponent<engine::render::MeshRenderer>()->enabled(); }
    // The name must belong to a part made in SetUp, as the result of the search is used without a
    // check.
    engine::GameObject& Part(const char* name) const { return display->transform().find(name)->gameObject(); }
    TruckBehaviour* display = nullptr;
};

TEST_F(DisplayTruck, ALockedTankStandsAloneEnlargedWithItsTurretSwinging) {
    Show(TrasformType::Tank, true);
    engine::GameObject* model = display->FakeCar();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(BodyShown());
    EXPECT_TRUE(Part("veh_shadow").getComponent<engine::render::MeshRenderer>()->enabled());
    EXPECT_FALSE(Part("lights_stop").activeSelf());
    EXPECT_EQ(model->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    // The fixture gives the turret no RotationAround, so finding one shows that the display added
    // it.
    const auto* turret = model->transform().find("tank_turret")->gameObject().getComponent<RotationAround>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->type, RotationAround::RotationType::ABClassic);
    // 335 degrees is the same heading as -25, so the two ends lie 25 degrees to either side of
    // straight ahead.
    EXPECT_EQ(turret->ABAngles, (std::vector<float>{25, 335}));
    EXPECT_TRUE(turret->RotateY && !turret->RotateX && !turret->RotateZ);
}

TEST_F(DisplayTruck, AnUnlockedVehicleRidesOnTheTruckAndALockedUfosShadowIsGivenBack) {
    auto* shadow = Part("veh_shadow").getComponent<engine::render::MeshRenderer>();
    // Taken before the first display, since showing the locked ufo replaces the shadow's material.
    const auto own = shadow->sharedMaterial();
    Show(TrasformType::Ufo, true);
    const engine::Ref<engine::GameObject> ufo = display->FakeCar();
    EXPECT_EQ(shadow->sharedMaterial(), display->fakeUfoShadowMat);
    EXPECT_NEAR(display->FakeCar()->transform().localPosition().y, 2.5f, 1e-4f);
    // Reuses the same truck, so this display has to undo what the locked one changed: body,
    // lights, shadow and model.
    Show(TrasformType::Bigfoot, false);
    frames(1);
    EXPECT_TRUE(BodyShown());
    EXPECT_TRUE(Part("lights_stop").activeSelf());
    EXPECT_EQ(shadow->sharedMaterial(), own);
    EXPECT_EQ(Part("veh_shadow").transform().localScale(), (Vec3{1, 1, 1}));
    // This offset differs from the placeholder's (0, 1, -1), so the ride position is not simply
    // the placeholder's.
    EXPECT_EQ(display->FakeCar()->transform().localPosition(), (Vec3{0, 1.47f, -2.2f}));
    EXPECT_EQ(display->FakeCar()->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(display->CarOverTruckType(), TrasformType::Bigfoot);
    EXPECT_FALSE(ufo);  // the ufo's model is gone
}

}  // namespace

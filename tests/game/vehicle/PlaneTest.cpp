/*
 * Checks the plane the player's car turns into: what its guns hit, the rhythm of their bursts, the
 * bobbing of its model and the size of its shadow. The gun and model tests first dress the plane
 * template and then take the vehicle, after which the guns are read from the current car. Shots
 * are counted through the sparks they leave when they hit nothing, so the burst tests keep the
 * lane empty. The shadow test builds small planes of its own and needs no vehicle change.
 */
#include <gtest/gtest.h>

#include "SpecialVehicleWorld.h"
#include "game/vehicle/PlaneBehaviour.h"
#include "game/vehicle/PlaneShadowScaling.h"

namespace {

using special_testing::ObjectType;

class Plane : public special_testing::SpecialVehicleTest {
protected:
    // The plane template with its model, two gun flashes and bursts of three shots.
    PlaneBehaviour& Dress(float fireRate = 0.1f) {
        // Changes the template, so call this before TakeVehicle; afterwards use Guns() to reach
        // the component on the car in play.
        engine::GameObject& plane = Template(CarId::Plane);
        auto& model = engine.createObject("PlayerCar", &plane.transform());
        auto& guns = plane.addComponent<PlaneBehaviour>();
        // Two muzzles still make one shot: the tests expect one spark effect for each shot, not
        // one for each muzzle.
        for (int i = 0; i < 2; ++i) guns.fireMuzzles.emplace_back(&engine.createObject("GunMuzzle", &model.transform()));
        guns.fireRate = fireRate;
        guns.rafficTime = 0.35f;
        guns.rafficPauseTime = 0.5f;
        return guns;
    }
    PlaneBehaviour& Guns() const { return *Car().getComponent<PlaneBehaviour>(); }
    int Sparks() const { return static_cast<int>(Effects(ObjectType::SparksPlane).size()); }

    // A still box in the plane's lane, ahead of it.
    engine::GameObject& Obstacle(float ahead, const char* layer) {
        auto& box = engine.createObject("Box", &level->Root());
        box.setLayer(LayerNames::NameToLayer(layer));
        box.transform().setPosition({Body().position().x, 0, CarZ() + ahead});
        // The centre is raised by half the height, so the box stands on the road from 0 to 2 m.
        box.addComponent<engine::BoxCollider>(engine::Vec3{2, 2, 1}).setCenter({0, 1, 0});
        return box;
    }
};

struct ShotCase {
    const char* name;
    int laneStep;     // of the target from the plane's lane
    float ahead;      // of the target
    const char* obstacle;  // a box on this layer 5 m before the target, or none
    bool destroyed;
    bool sparks;
};

TEST_F(Plane, AShotDestroysTheFirstTrafficCarAheadWithinItsReachOrSparksOnTheRoad) {
    const ShotCase cases[] = {
        {"a car in the lane within reach", 0, 20, nullptr, true, false},
        {"a car beyond reach", 0, 40, nullptr, false, true},
        {"a car in the next lane", 1, 20, nullptr, false, true},
        {"a pick-up is shot through", 0, 20, "Bonus", true, false},
        {"a block of the road is shot through", 0, 20, "Blocks", true, false},
        {"anything else stops the shot", 0, 20, "Default", false, false},
    };
    // A negative fire rate keeps the guns quiet, so the direct call to ShotRaycast is the only
    // shot in each case.
    Dress(-1);
    TakeVehicle(TrasformType::Plane);
    for (const ShotCase& shot : cases) {
        SCOPED_TRACE(shot.name);
        effects->clear();
        log->missions.clear();
        OpponentKinematics& car = PlaceCar(Car().CurrentLane() + shot.laneStep, shot.ahead);
        // With the target at 20 m the box stands at 15 m, between the plane and the car.
        engine::GameObject* obstacle = shot.obstacle ? &Obstacle(shot.ahead - 5, shot.obstacle) : nullptr;
        Steps(1);
        const int before = Heard(car).destroyed;  // a pooled car may have been shot in an earlier case
        Guns().ShotRaycast();
        EXPECT_EQ(Heard(car).destroyed - before, shot.destroyed ? 1 : 0);
        EXPECT_EQ(Sparks(), shot.sparks ? 1 : 0);
        if (shot.sparks) {
            // A shot that meets nothing leaves its sparks at the end of its reach, not at the car
            // it missed.
            EXPECT_NEAR(Effects(ObjectType::SparksPlane).front().offset.z, Guns().shotDistance, 1e-4f);
        }
        // One destroyed car counts for two missions, and the comparison fixes their order as well.
        const std::vector<MissionType> missions = shot.destroyed
            ? std::vector<MissionType>{MissionType::DestroyCarsWithPlane, MissionType::DestroyTraffic}
            : std::vector<MissionType>{};
        EXPECT_EQ(log->missions, missions);
        // Gives the car back to the pool and removes the box, so that neither stands in the way of
        // the next case's shot.
        pool->NotifyDestroyingParent(car.gameObject(), ObjectType::TrafficVehicle);
        if (obstacle) engine::destroy(*obstacle);
        Steps(1);
    }
}

TEST_F(Plane, TheGunsFireBurstsOfShotsWithPausesBetweenThem) {
    Dress();
    TakeVehicle(TrasformType::Plane);
    Seconds(0.45f);
    EXPECT_EQ(Sparks(), 3);  // at 0.1, 0.2 and 0.3 s of the burst
    EXPECT_FALSE(Guns().Bursting());
    // 0.85 s in all: the burst of 0.35 s and the pause of 0.5 s have just passed, and the next
    // shot is still one fire interval away.
    Seconds(0.4f);
    EXPECT_EQ(Sparks(), 3);
    Seconds(0.5f);
    EXPECT_GT(Sparks(), 3);
}

TEST_F(Plane, WithTheDefaultFireRateOrOnlyVerticalMovementNothingFires) {
    Dress(-1);
    TakeVehicle(TrasformType::Plane);
    Seconds(2);
    EXPECT_EQ(Sparks(), 0);
    EXPECT_LT(Guns().FireRateTimer(), 0);
    // With a valid rate set, only the vertical movement flag can still hold the fire, so the
    // second half tests that flag alone.
    Guns().fireRate = 0.1f;
    Guns().SetOnlyVerticalMovement(true);
    Seconds(2);
    EXPECT_EQ(Sparks(), 0);
}

TEST_F(Plane, TheModelBobsBetweenItsStartAndTwiceFactorOverSpeedAbove) {
    Dress();
    TakeVehicle(TrasformType::Plane);
    engine::Transform& model = *Car().transform().find("PlayerCar");
    const float start = model.localPosition().y;
    // At 0.02 s a step, 79 steps are 1.58 s, close to pi / 2. The 78 steps after them bring the
    // total to 3.14 s, a whole period, and the model back to its start.
    Steps(79);  // half a period of pi / 2 s
    EXPECT_NEAR(model.localPosition().y - start, 1.2f, 0.03f);
    Steps(78);
    EXPECT_NEAR(model.localPosition().y - start, 0, 0.03f);
}

TEST_F(Plane, TheShadowShrinksWithTheModelsHeightDownToNothing) {
    struct Case {
        float referenceHeight, height, scale;
    };
    // The scales follow 1.5 - height / (2 x reference): at reference 4 a height of 4 gives 1 and
    // 12 gives 0. At 20 the result would be -1 and is held at 0; a reference of 0 keeps 1.5
    // instead of dividing by zero.
    const Case cases[] = {{4, 0, 1.5f}, {4, 4, 1}, {4, 12, 0}, {4, 20, 0}, {0, 8, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reference " << c.referenceHeight << " height " << c.height);
        auto& plane = engine.createObject("Plane", &level->Root());
        // Kept inactive until the model's height and the reference are set, so that the shadow
        // starts with both in place.
        plane.setActive(false);
        auto& model = engine.createObject("PlayerCar", &plane.transform());
        model.transform().setLocalPosition({0, c.height, 0});
        auto& shadow = engine.createObject("veh_shadow", &plane.transform()).addComponent<PlaneShadowScaling>();
        shadow.referenceHeight = c.referenceHeight;
        plane.setActive(true);
        frames(1);
        EXPECT_NEAR(shadow.transform().localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(shadow.transform().localScale().z, c.scale, 1e-4f);
        engine::destroy(plane);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game/run/RunWorld.h"
#include "content/cars/CarTemplates.h"
#include "content/environments/Materials.h"
#include "content/traffic/TrafficTemplates.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/physics/Collider.h"
#include "data/UnlockingManager.h"
#include "game/vehicle/BigfootRotation.h"
#include "game/vehicle/FlyingBehaviour.h"
#include "game/vehicle/PlayerFx.h"
#include "game/vehicle/PlayerShadow.h"
#include "platform/render/ParticleSystem.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "game/vehicle/UfoTrigger.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

struct VehicleCase {
    TrasformType type;
    CarId carId;
};

// A race whose special vehicles are the real templates.
class SpecialVehicleRun : public run_testing::RunTest, public testing::WithParamInterface<VehicleCase> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        const std::vector<engine::GameObject*> vehicles = BuildSpecialVehicleTemplates();
        for (std::size_t i = 0; i < vehicles.size(); ++i) gameplay->carsList[i + 1] = vehicles[i];
        MoveGateTo(100000);
        StartRace();
        Seconds(1);
    }

    // Hands the vehicle over as a transform truck does.
    void TakeVehicle(const VehicleCase& vehicle) {
        Car().SetTransformInto(vehicle.type);
        engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
        ASSERT_EQ(Car().carId, vehicle.carId);
    }
};

// Each special vehicle's template handed over in a run: it drives and uses its power for its
// time, then the road car comes back.
class SpecialVehicleHandOver : public SpecialVehicleRun {
protected:

    float Expected(CarId carId) const {
        const UnlockingManager::SpecialCarData* data = UnlockingManager::Instance().GetSpecialCarData(carId);
        return gameplay->specialCarTime + gameplay->specialCarDeltaTime * static_cast<float>(data ? data->level : 0);
    }
    void Hold(const char* down) { engine::send(Car().gameObject(), down); }

    // Runs the vehicle until the road car is back; true when its power showed meanwhile.
    bool DriveUntilGivenBack(CarId carId, float& seconds) {
        bool powerSeen = false;
        int frameCount = 0;
        for (; gameplay->IsSpecialCarActive() && frameCount < 60 * 30; ++frameCount) {
            if (frameCount == 30 && carId == CarId::Tank) Hold("OnRightInputDown");
            if (frameCount == 31 && carId == CarId::Tank) Hold("OnRightInputUp");
            if (frameCount == 30 && carId == CarId::Firetruck) Hold("OnRightInputDown");
            frames(1);
            if (gameplay->IsSpecialCarActive()) powerSeen = powerSeen || PowerShows(carId);
        }
        seconds = static_cast<float>(frameCount) / 60.0f;
        return powerSeen;
    }

    bool PowerShows(CarId carId) const {
        switch (carId) {
            case CarId::Bigfoot: return Car().transform().find("PlayerCar/BigfootBody") != nullptr;
            case CarId::Tank: return camera->IsShaking();  // a shell was fired
            case CarId::Firetruck: {
                const engine::Transform* cannon = Car().transform().find("PlayerCar/WaterCannon");
                return cannon && SpecialVehiclePowers::YawMeasure(cannon->rotation()) > 5;
            }
            case CarId::Ufo:
            case CarId::Plane: {
                const FlyingBehaviour* flight = Car().getComponent<FlyingBehaviour>();
                const bool flying = flight && flight->state == FlyingBehaviour::FlyingStates::Flying &&
                                    Car().transform().position().y == flight->flyingHeight;
                if (carId == CarId::Ufo) return flying && Car().gameObject().getComponentInChildren<UfoTrigger>() != nullptr;
                bool flash = false;
                for (const engine::Transform* part : Car().transform().find("PlayerCar")->children())
                    flash = flash || (part->gameObject().name() == "GunMuzzle" && part->gameObject().activeSelf());
                return flying && flash;
            }
            default: return false;
        }
    }
};

TEST_P(SpecialVehicleHandOver, DrivesWithItsPowerForItsTimeAndTheRoadCarComesBack) {
    const VehicleCase vehicle = GetParam();
    const CarId roadCar = Car().carId;
    TakeVehicle(vehicle);
    if (HasFatalFailure()) return;
    engine::Ref<engine::GameObject> vehicleObject = &Car().gameObject();
    EXPECT_EQ(gameplay->CurrentSpecialCar(), vehicle.carId);

    float seconds = 0;
    EXPECT_TRUE(DriveUntilGivenBack(vehicle.carId, seconds));
    EXPECT_NEAR(seconds, Expected(vehicle.carId), 0.15f);
    EXPECT_EQ(Car().carId, roadCar);
    EXPECT_EQ(engine::findWithTag("Player"), &Car().gameObject());
    EXPECT_EQ(gameplay->CurrentSpecialCar(), CarId::None);
    frames(1);
    EXPECT_FALSE(vehicleObject);  // destroyed
    Seconds(1);
    EXPECT_GT(Car().Speed(), 1);  // and the road car drives on
}

// Each vehicle's shadow stays on the road under it, also in flight, and the plane's shrinks with
// its height; the bigfoot's wheels spin and its body rolls as the car yaws.
TEST_P(SpecialVehicleHandOver, ItsShadowStaysOnTheRoadAndTheBigfootRollsOnItsSpinningWheels) {
    const VehicleCase vehicle = GetParam();
    Car().SetTransformInto(vehicle.type);
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    ASSERT_EQ(Car().carId, vehicle.carId);
    engine::Transform* shadow = Car().transform().find("veh_shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_NE(shadow->gameObject().getComponent<PlayerShadow>(), nullptr);
    EXPECT_EQ(Car().getComponent<PlayerFx>()->shadow.get(), &shadow->gameObject());
    frames(1);
    const float groundScale = shadow->localScale().x;
    engine::Transform* wheel = Car().transform().find("PlayerCar/Wheel");
    const engine::Quat wheelAtStart = wheel ? wheel->localRotation() : engine::Quat::identity();

    Seconds(2);
    ASSERT_TRUE(gameplay->IsSpecialCarActive());
    if (vehicle.carId == CarId::Ufo || vehicle.carId == CarId::Plane) {
        EXPECT_GT(Car().transform().position().y, 3);
    }
    EXPECT_NEAR(shadow->position().y, 0.02f, 0.01f);
    EXPECT_NEAR(shadow->position().z, Car().transform().position().z, 3);
    if (vehicle.carId == CarId::Plane) {
        EXPECT_LT(shadow->localScale().x, groundScale * 0.8f);
    }
    if (vehicle.carId == CarId::Bigfoot) {
        ASSERT_NE(wheel, nullptr);
        EXPECT_NE(wheel->localRotation(), wheelAtStart);
        // Yawed by 10 degrees, the body rolls by about 5.5 the other way round the road.
        engine::Transform* body = Car().transform().find("PlayerCar/BigfootBody");
        ASSERT_NE(body, nullptr);
        auto* tilt = body->gameObject().getComponent<BigfootRotation>();
        ASSERT_NE(tilt, nullptr);
        EXPECT_EQ(tilt->playerRef.get(), &Car().gameObject());
        Car().transform().setRotation(engine::Quat::angleAxis(10, engine::Vec3::up()));
        tilt->fixedUpdate();
        EXPECT_NEAR(std::remainder(body->localEulerAngles().z, 360.0f), 5.5f, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, SpecialVehicleHandOver,
                         testing::Values(VehicleCase{TrasformType::Bigfoot, CarId::Bigfoot},
                                         VehicleCase{TrasformType::Tank, CarId::Tank},
                                         VehicleCase{TrasformType::Firetruck, CarId::Firetruck},
                                         VehicleCase{TrasformType::Ufo, CarId::Ufo},
                                         VehicleCase{TrasformType::Plane, CarId::Plane}),
                         [](const testing::TestParamInfo<VehicleCase>& info) {
                             return std::string(carIdName(info.param.carId));
                         });

// The vehicles against real traffic cars, placed by the spawn manager from the pools the road's
// templates fill.
class SpecialVehicleOnTraffic : public SpecialVehicleRun {
protected:
    void SetUp() override {
        templates.setActive(false);
        SpecialVehicleRun::SetUp();
        auto& poolsObject = engine.createObject("Pools");
        pools = &poolsObject.addComponent<DurvantObjectsPool>();
        pools->poolList = TrafficPoolKinds(templates.transform(), materials);
        pools->AddNewItems({});
    }

    // A real traffic car `ahead` metres in front of the player's car, in the lane, as the spawn
    // manager places one. It keeps its lane: one car in five is drawn to change lane near the player.
    OpponentKinematics& TrafficCar(int lane, float ahead) {
        const float offset = ahead - DurvantSpawnManager::kSpawnAhead;
        OpponentKinematics* car = spawner->SpawnObject(SpawnableObjectClass(ObjectType::TrafficVehicle, 1, 0, 0, 0, 0),
                                                       1, 0, lane, {OpponentKinematics::LaneX(lane), 0, offset});
        EXPECT_NE(car, nullptr);
        car->minChangeLaneDistance = car->maxChangeLaneDistance = 0;  // a car drawn to change lane never comes close enough
        return *car;
    }
    float Ahead(const OpponentKinematics& car) const {
        return car.transform().position().z - Car().transform().position().z;
    }

    Materials materials;
    engine::GameObject& templates = engine.createObject("Templates");
    DurvantObjectsPool* pools = nullptr;
};

TEST_F(SpecialVehicleOnTraffic, TheFiretrucksHoseKnocksACarOffTheRoad) {
    TakeVehicle({TrasformType::Firetruck, CarId::Firetruck});
    Seconds(0.5f);
    OpponentKinematics& car = TrafficCar(Car().CurrentLane(), 25);
    const int coins = gameplay->CoinsCollected();
    ASSERT_TRUE(FramesUntil([&] { return car.IsWandering(); }, 60 * 5));
    EXPECT_FALSE(car.IsExploded());  // it rolls free first
    ASSERT_TRUE(FramesUntil([&] { return car.IsExploded(); }, 60 * 5));
    EXPECT_GT(std::fabs(car.transform().position().x), OpponentKinematics::kWanderingEdge);
    Seconds(1);  // the coins fly to the counter
    EXPECT_GE(gameplay->CoinsCollected() - coins, car.CoinsForCrashSpecial());
}

TEST_F(SpecialVehicleOnTraffic, TheUfosBeamTakesACarAndSwallowsIt) {
    TakeVehicle({TrasformType::Ufo, CarId::Ufo});
    const FlyingBehaviour* flight = Car().getComponent<FlyingBehaviour>();
    ASSERT_TRUE(FramesUntil([&] { return flight->state == FlyingBehaviour::FlyingStates::Flying; }, 60 * 5));
    OpponentKinematics& car = TrafficCar(Car().CurrentLane(), 5);
    engine::Ref<engine::GameObject> object = &car.gameObject();
    const int coins = gameplay->CoinsCollected();
    ASSERT_TRUE(FramesUntil([&] { return car.IsExploded(); }, 60 * 5));  // trapped: out of play
    EXPECT_TRUE(car.getComponent<engine::Collider>()->isTrigger());
    // Lifted into the ufo, it is paid and put out of sight behind, then cleared from the road.
    EXPECT_TRUE(FramesUntil([&] { return !object || !object->activeInHierarchy() || Ahead(car) < -200; }, 60 * 5));
    Seconds(1);
    EXPECT_GE(gameplay->CoinsCollected() - coins, car.CoinsForCrashSpecial());
}

// The tank's shot destroys a car on the side it is fired to; the shot broadcast under the level
// root reaches the placed cars, which are not under it, through the spawn manager.
TEST_F(SpecialVehicleOnTraffic, TheTanksShotDestroysACarOnThatSideAndReachesTheCarsInItsArea) {
    TakeVehicle({TrasformType::Tank, CarId::Tank});
    Seconds(0.5f);
    OpponentKinematics& right = TrafficCar(3, 30);
    OpponentKinematics& left = TrafficCar(0, 35);
    const int coins = gameplay->CoinsCollected();
    engine::send(Car().gameObject(), "OnRightInputDown");
    frames(1);
    engine::send(Car().gameObject(), "OnRightInputUp");
    ASSERT_TRUE(FramesUntil([&] { return right.IsExploded(); }, 60 * 3));
    EXPECT_FALSE(left.IsExploded());
    Seconds(1);
    EXPECT_GE(gameplay->CoinsCollected() - coins, right.CoinsForCrashSpecial());

    OpponentKinematics& inArea = TrafficCar(4, 40);
    frames(1);
    engine::send(inArea.gameObject(), "OnTankShotAreaEnter");
    engine::broadcast(level->gameObject(), "OnTankShot", true);
    EXPECT_TRUE(inArea.IsExploded());
    EXPECT_FALSE(left.IsExploded());
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game/run/RunWorld.h"
#include "content/cars/CarTemplates.h"
#include "data/UnlockingManager.h"
#include "game/vehicle/BigfootRotation.h"
#include "game/vehicle/FlyingBehaviour.h"
#include "game/vehicle/PlayerFx.h"
#include "game/vehicle/PlayerShadow.h"
#include "platform/render/ParticleSystem.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "game/vehicle/UfoTrigger.h"

namespace {

struct VehicleCase {
    TrasformType type;
    CarId carId;
};

// Each special vehicle's template handed over in a run, as a transform truck does: it drives and
// uses its power for its time, then the road car comes back.
class SpecialVehicleHandOver : public run_testing::RunTest, public testing::WithParamInterface<VehicleCase> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        const std::vector<engine::GameObject*> vehicles = BuildSpecialVehicleTemplates();
        for (std::size_t i = 0; i < vehicles.size(); ++i) gameplay->carsList[i + 1] = vehicles[i];
        MoveGateTo(100000);
        StartRace();
        Seconds(1);
    }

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
    Car().SetTransformInto(vehicle.type);
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    ASSERT_EQ(Car().carId, vehicle.carId);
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

}  // namespace

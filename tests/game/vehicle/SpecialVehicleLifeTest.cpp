#include <gtest/gtest.h>

#include "SpecialVehicleWorld.h"
#include "data/UnlockingManager.h"
#include "game/vehicle/FlyingBehaviour.h"

namespace {

using special_testing::SpecialVehicleTest;

class SpecialVehicleLife : public SpecialVehicleTest {
protected:
    // Seconds of master time until the car is a road car again.
    float VehicleLeft() {
        int frameCount = 0;
        while (gameplay->IsSpecialCarActive() && frameCount < 60 * 30) {
            frames(1);
            ++frameCount;
        }
        return static_cast<float>(frameCount) / 60.0f;
    }
};

// The booster hands the vehicle over where the car stands, which may be the origin of the road.
TEST_F(SpecialVehicleLife, TheBoostersVehicleAtTheRoadsOriginIsTimedAndGivenBack) {
    Body().setPosition(engine::Vec3::zero());
    Car().transform().setPosition(engine::Vec3::zero());
    TruckBehaviour::randomTruckFromInAppPage = TrasformType::Bigfoot;
    engine::send(gameplay->gameObject(), "OnEquipBooster", BoosterType::SpecialCar);
    gameplay->RandomSpecialCar();
    gameplay->SetStartWithSpecialCar(false);
    ASSERT_EQ(Car().carId, CarId::Bigfoot);
    EXPECT_NEAR(VehicleLeft(), gameplay->specialCarTime + gameplay->specialCarBoostTime, 0.1f);
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
}

// A flyer climbs at once; the car that replaces it is told the flight has ended.
TEST_F(SpecialVehicleLife, AFlyerTakesOffAndTheCarThatReplacesItHearsTheFlightEnd) {
    Template(CarId::Ufo).addComponent<FlyingBehaviour>();
    TakeVehicle(TrasformType::Ufo);
    FlyingBehaviour& flight = *Car().getComponent<FlyingBehaviour>();
    EXPECT_EQ(flight.state, FlyingBehaviour::FlyingStates::TakeOff);
    Seconds(3);
    EXPECT_EQ(flight.state, FlyingBehaviour::FlyingStates::Flying);
    EXPECT_FLOAT_EQ(Car().transform().position().y, flight.flyingHeight);
    VehicleLeft();
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    EXPECT_FALSE(gameplay->MagnetActive());
}

class ForcedChoice : public SpecialVehicleTest {
protected:
    void Unlock(std::initializer_list<CarId> cars) {
        UnlockingManager& unlocking = UnlockingManager::Instance();
        unlocking.Load();
        for (CarId car : UnlockingManager::vehicleOrder) unlocking.GetSpecialCarData(car)->locked = true;
        for (CarId car : cars) unlocking.BuySpecialCar(car);
        spawner->ResetAvailableSpecialVehicles();
    }
    int Drawn(TrasformType type, int draws) {
        int count = 0;
        for (int i = 0; i < draws; ++i) count += spawner->GetNextSpecialVehicles() == type ? 1 : 0;
        return count;
    }
};

// With one vehicle unlocked the forced share has no other vehicle to share with: (100 - p) / 0.
TEST_F(ForcedChoice, ALoneUnlockedVehicleIsCarriedWhateverTheMissionAsks) {
    Unlock({CarId::Ufo});
    spawner->MoreSpecialVehiclesActivated(TrasformType::Ufo);
    EXPECT_EQ(Drawn(TrasformType::Ufo, 50), 50);
    spawner->MoreSpecialVehiclesActivated(TrasformType::Tank);  // locked
    EXPECT_EQ(Drawn(TrasformType::Ufo, 50), 50);
    EXPECT_EQ(spawner->AvailableSpecialVehicles().size(), 1u);
}

}  // namespace

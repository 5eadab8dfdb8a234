// The debug operations exist in debug builds only.
#ifndef NDEBUG

#include <gtest/gtest.h>

#include "RunWorld.h"
#include "game/run/CheatsManager.h"

namespace {

// Fixture with the race already one second old when a test calls a cheat. The reward page is
// created before the race so that it can be shown later, and the gate is moved out to 10000 so
// that no checkpoint comes up during a test.
class Cheats : public run_testing::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        engine.createObject("RewardPage").addComponent<UIPage>();
        MoveGateTo(10000);
        StartRace();
        Seconds(1);
    }
    // Seconds of master time until the car is a road car again.
    float VehicleLeft() {
        // The cap of 60 * 30 frames ends the loop after 30 s of play, so a vehicle that stays
        // active gives 30 instead of hanging the test.
        int frameCount = 0;
        while (gameplay->IsSpecialCarActive() && frameCount < 60 * 30) {
            frames(1);
            ++frameCount;
        }
        return static_cast<float>(frameCount) / 60.0f;
    }
};

struct CheatCase {
    CarId car;
    bool magnet;
    int flights;
};

class VehicleCheats : public Cheats, public testing::WithParamInterface<CheatCase> {};

TEST_P(VehicleCheats, PutTheCarIntoTheVehicleUntilItsTimeRunsOut) {
    const CheatCase& c = GetParam();
    switch (c.car) {
        case CarId::Bigfoot: gameplay->BigfootCheat(); break;
        case CarId::Tank: gameplay->TankCheat(); break;
        case CarId::Firetruck: gameplay->FiretruckCheat(); break;
        case CarId::Ufo: gameplay->UfoCheat(); break;
        // Plane lands here, as would a car without its own case, which then fails the check of
        // CurrentSpecialCar.
        default: gameplay->PlaneCheat(); break;
    }
    EXPECT_TRUE(gameplay->IsSpecialCarActive());
    EXPECT_EQ(gameplay->CurrentSpecialCar(), c.car);
    EXPECT_EQ(Car().carId, c.car);
    EXPECT_EQ(gameplay->MagnetActive(), c.magnet);
    EXPECT_EQ(CarLog().flights, c.flights);
    EXPECT_EQ(log->count("OnGenericMissionEvent"), 0);  // no mission event, unlike a truck's vehicle
    // VehicleLeft itself runs the vehicle's time out, so the check for the road car has to come
    // after it.
    EXPECT_NEAR(VehicleLeft(), gameplay->specialCarTime, 0.2f);
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
}

INSTANTIATE_TEST_SUITE_P(EachVehicle, VehicleCheats,
                         testing::Values(CheatCase{CarId::Bigfoot, false, 0}, CheatCase{CarId::Tank, true, 0},
                                         CheatCase{CarId::Firetruck, true, 0}, CheatCase{CarId::Ufo, false, 1},
                                         CheatCase{CarId::Plane, true, 1}));

TEST_F(Cheats, SkipToRewardSwapsAVehicleBackAndShowsTheRewardPageWithFixedValues) {
    gameplay->TankCheat();
    // Taken after the tank cheat, because the score is expected to grow by 40000 from here while
    // the coins are expected to be exactly 2000.
    const int score = shared->InterfaceDistanceScore();
    // Raised first, so that finding it lowered proves SkipToReward did it.
    uiRoot->SetMissionPageFromIngameFlag(true);
    engine.createObject("Cheats").addComponent<CheatsManager>().SkipToReward();
    EXPECT_FALSE(uiRoot->IsMissionPageFromIngameFlag());
    EXPECT_FALSE(gameplay->IsSpecialCarActive());
    EXPECT_EQ(Car().carId, CarId::Car_1_europe);
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Offgame);
    EXPECT_EQ(gameplay->CoinsCollected(), 2000);
    EXPECT_EQ(shared->InterfaceDistanceScore(), score + 40000);
    EXPECT_EQ(ui->ActivePageName(), "RewardPage");
}

}  // namespace

#endif

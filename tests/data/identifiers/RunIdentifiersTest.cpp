/*
 * Pins the numbers, names and conversions of the car and environment identifiers, so that
 * reordering or renaming a value is noticed. Cars are checked by walking the values from 0 to
 * Plane, environments by converting to an index and back. Lane directions are compared with a
 * table per environment.
 */
#include <gtest/gtest.h>

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"

TEST(RunIdentifiers, CarNamesMatchTheirValues) {
    EXPECT_EQ(carIdName(CarId::Car_3_oriental), "Car_3_oriental");
    EXPECT_EQ(static_cast<int>(CarId::Car_5_muscle), 22);
    EXPECT_EQ(carIdFromName("Car_1_american"), CarId::Car_1_american);
    EXPECT_EQ(carIdFromName("Plane"), CarId::Plane);
    EXPECT_EQ(carIdFromName("car_1_american"), std::nullopt);
    // Relies on the values running from 0 to Plane without gaps, each with a name of its own; two
    // cars sharing a name would fail the round trip.
    for (int value = 0; value <= static_cast<int>(CarId::Plane); ++value) {
        EXPECT_EQ(carIdFromName(carIdName(static_cast<CarId>(value))), static_cast<CarId>(value));
    }
}

TEST(RunIdentifiers, SpecialCarsAreTheFiveVehicles) {
    int special = 0;
    for (int value = 0; value <= static_cast<int>(CarId::Plane); ++value) {
        if (IsSpecialCar(static_cast<CarId>(value))) ++special;
    }
    // Counting over the whole range also catches an ordinary car wrongly marked as special.
    EXPECT_EQ(special, 5);
    EXPECT_TRUE(IsSpecialCar(CarId::Firetruck));
    EXPECT_FALSE(IsSpecialCar(CarId::None));
    EXPECT_FALSE(IsSpecialCar(CarId::Car_1_europe));
    // Road cars form one block that ends at Car_5_muscle, value 22; the - 1 is there because the
    // first car is counted too.
    EXPECT_EQ(static_cast<int>(firstRoadCar) + availableCarsNumber - 1, static_cast<int>(CarId::Car_5_muscle));
}

TEST(EnvironmentIdentifiers, LocationIndexConversions) {
    EXPECT_EQ(EnvironmentIdx(Environments::Europe), 0);
    EXPECT_EQ(EnvironmentIdx(Environments::Asia), 1);
    EXPECT_EQ(EnvironmentIdx(Environments::NY), 2);
    EXPECT_EQ(EnvironmentIdx(Environments::USA), 3);
    EXPECT_EQ(EnvironmentIdx(Environments::None), -1);
    for (const Environments env : {Environments::Europe, Environments::NY, Environments::USA, Environments::Asia}) {
        EXPECT_EQ(EnvironmentFromIdx(EnvironmentIdx(env)), env);
    }
    EXPECT_EQ(EnvironmentFromIdx(0), Environments::Europe);
    // Indices outside 0 to 3 fall back to Europe, so None, whose index is -1, does not survive a
    // round trip.
    EXPECT_EQ(EnvironmentFromIdx(7), Environments::Europe);
    EXPECT_EQ(EnvironmentFromIdx(-1), Environments::Europe);
}

TEST(EnvironmentIdentifiers, WrongWayLanes) {
    const struct {
        Environments env;
        std::array<bool, 5> wrongWay;
    } cases[] = {
        {Environments::Europe, {false, false, false, false, false}},
        {Environments::NY, {false, false, false, false, false}},
        {Environments::USA, {true, true, false, false, false}},
        {Environments::Asia, {false, false, false, true, true}},
    };
    for (const auto& c : cases) {
        for (int lane = 0; lane < 5; ++lane) {
            EXPECT_EQ(IsInWrongDirection(c.env, lane), c.wrongWay[static_cast<std::size_t>(lane)])
                << "environment " << static_cast<int>(c.env) << " lane " << lane;
        }
    }
}

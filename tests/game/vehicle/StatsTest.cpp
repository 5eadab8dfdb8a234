/*
 * Checks how upgrade levels turn into driving values. The profile's level is raised to the
 * template's minimum, then placed on the record's range, where level 0 is the low end and level 10
 * the high end. Profile and template have to be edited before the car is created, since the tests
 * read the finished values from the car.
 */
#include <gtest/gtest.h>

#include "CarWorld.h"

namespace {

using car_testing::CarTest;

// The shipped "player" record: acceleration 14..26, max speed 137..223, resistance 0.6..1, turbo 259..346.
struct StatCase {
    int stored;   // every level in the profile
    int minimum;  // every minimum of the template
    int level;    // the level the car drives at
    float acceleration, maxSpeed, turboSpeed;
};

class Stats : public CarTest, public testing::WithParamInterface<StatCase> {};

TEST_P(Stats, ComeFromTheProfilesLevelsRaisedToTheTemplatesMinimums) {
    const StatCase& c = GetParam();
    auto& limits = defaultCar->addComponent<PlayerGameData>();
    limits.carName = "Car_1_europe";
    // One minimum is used for the four stats, so a single expected level covers them.
    limits.minAcceleration = limits.minMaxSpeed = limits.minResistance = limits.minTurboSpeed = c.minimum;
    PlayerPersistentData::PlayerData* record = PlayerPersistentData::Instance().GetPlayerData(CarId::Car_1_europe);
    ASSERT_NE(record, nullptr);
    // Written through the pointer into the profile itself; the same record is read again at the
    // end to see the raised levels.
    record->acceleration = record->maxSpeed = record->resistance = record->turboSpeed = c.stored;

    // Builds the car after the levels and minimums are in place.
    gameplay->CreatePlayerCarByRef(defaultCar, nullptr);
    frames(2);
    EXPECT_FLOAT_EQ(Car().ForwardAcceleration(), c.acceleration);
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), c.maxSpeed);
    EXPECT_FLOAT_EQ(Car().TurboSpeed(), c.turboSpeed);
    for (int level : {record->acceleration, record->maxSpeed, record->resistance, record->turboSpeed})
        EXPECT_EQ(level, c.level);  // the profile keeps the raised levels
}

// Values lie on a straight line: level 4 gives 14 + 12 * 4 / 10 = 18.8. Stored 1 with minimum 3
// drives at 3. Level 12 is not cut to 10 but runs on past the range, to 14 + 12 * 1.2 = 28.4.
INSTANTIATE_TEST_SUITE_P(Table, Stats,
                         testing::Values(StatCase{0, 0, 0, 14, 137, 259}, StatCase{10, 0, 10, 26, 223, 346},
                                         StatCase{4, 1, 4, 18.8f, 171.4f, 293.8f},
                                         StatCase{1, 3, 3, 17.6f, 162.8f, 285.1f},
                                         StatCase{12, 1, 12, 28.4f, 240.2f, 363.4f}),
                         [](const testing::TestParamInfo<StatCase>& info) {
                             // Test names must be unique, so no two rows may share both the stored
                             // level and the minimum.
                             return "Stored" + std::to_string(info.param.stored) + "Min" +
                                    std::to_string(info.param.minimum);
                         });

// A frontal hit weakens the car for its resistance time: 0.6 s at level 0, 0.76 s at level 4.
TEST_F(CarTest, TheResistanceLevelSetsHowLongAHitWeakensTheCar) {
    auto& limits = defaultCar->addComponent<PlayerGameData>();
    PlayerPersistentData::Instance().GetPlayerData(CarId::Car_1_europe)->resistance = 4;
    // With a minimum of 0 the stored level 4 stands as it is.
    limits.minResistance = 0;
    StartRacing();
    Seconds(1);
    Contact({0, 0, -1});
    ASSERT_TRUE(Car().IsOnCollisionEffect());
    // 0.76 s is 38 steps of 0.02 s. After 37 the hit still counts and after 39 it is over; step 38
    // itself is left untested, as rounding could tip it either way. At level 0 it would have ended
    // after 30.
    Steps(37);
    EXPECT_TRUE(Car().IsOnCollisionEffect());
    Steps(2);
    EXPECT_FALSE(Car().IsOnCollisionEffect());
}

TEST_F(CarTest, SpecialVehiclesDriveTheirOwnRecordAtLevelZero) {
    StartRacing();
    // The type is set before the event that makes the change, and Car() is then asked again,
    // because a different vehicle is being driven.
    Car().SetTransformInto(TrasformType::Tank);
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    frames(2);
    EXPECT_EQ(Car().carId, CarId::Tank);
    EXPECT_FLOAT_EQ(Car().ForwardAcceleration(), 18);
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 198);
    EXPECT_FLOAT_EQ(Car().TurboSpeed(), 295);
}

class ShortRanges : public CarTest {
protected:
    // Replaces the player record with one that mixes single numbers and ranges.
    run_testing::ConfigEdits Edits() const override {
        return {{"player", R"(acceleration="20" max_speed="40,60" resistance="1" turbo_speed="80,90" side_acceleration="90")"}};
    }
};

TEST_F(ShortRanges, ARangeOfOneNumberIsThatNumberAtEveryLevel) {
    StartRacing();
    Seconds(1);
    EXPECT_FLOAT_EQ(Car().GetDataFromPlayerDataIndex(PlayerKinematics::PlayerDataType::Acceleration, 7), 20);
    // Halfway along 40 to 60 at level 5; the single acceleration stays 20 even at level 7.
    EXPECT_FLOAT_EQ(Car().GetDataFromPlayerDataIndex(PlayerKinematics::PlayerDataType::MaxSpeed, 5), 50);
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 40);
}

}  // namespace

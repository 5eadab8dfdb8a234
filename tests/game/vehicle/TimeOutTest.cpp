/*
 * Runs the player's car out of time and checks what the stop leaves behind: flags, speed, score
 * and best distance. SetUp starts a race and lets it run for two seconds, so a test begins with a
 * car under way. Time ends either by setting the gameplay clock almost to zero or by sending
 * OnTimeEnded to the car, and Stopped() then steps frames until the car counts as dead. The later
 * tests leave that path by a checkpoint, a reset or a resurrection.
 */
#include <gtest/gtest.h>

#include "CarWorld.h"

namespace {

using car_testing::CarTest;

class TimeOut : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
        Seconds(2);
    }
    // Allows 60 * 5 = 300 frames, so a car that never comes to rest fails the caller's assertion
    // instead of looping for ever.
    bool Stopped() { return FramesUntil([&] { return Car().PlayerIsDead(); }, 60 * 5); }
};

TEST_F(TimeOut, TheCarBrakesToAStopThatEndsTheRunAndKeepsTheBestDistance) {
    gameplay->SetGameplayTime(0.05f);
    ASSERT_TRUE(FramesUntil([&] { return Car().PlayerIsStopping(); }, 60));
    EXPECT_LT(Car().ForwardAcceleration(), 0);
    ASSERT_TRUE(Stopped());
    EXPECT_FALSE(Car().PlayerIsStopping());
    EXPECT_GT(Car().ForwardAcceleration(), 0);
    EXPECT_EQ(Car().Speed(), 0);
    EXPECT_EQ(Body().constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(log->count("PlayerIsDead"), 1);
    EXPECT_EQ(FlyerText(), Text("timeout"));
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::TimeEnd));
    EXPECT_GT(Car().Distance(), 20);
    EXPECT_EQ(gameplay->CurrentRunScore(), static_cast<int>(Car().Distance()));
    // The product is cut to an int after the multiplication: at 40 m the score is 40 and the best
    // is 26, from 26.67.
    EXPECT_EQ(PlayerPersistentData::Instance().GetBestMeters(), static_cast<int>(Car().Distance() * 0.6666667f));
}

TEST_F(TimeOut, ADistanceOf1000StoresABestOf666AndAScoreOf1000) {
    // Freezing the body keeps the physics from moving it, so the distance is exactly 1024 - 24 =
    // 1000.
    Body().setConstraints(engine::RigidbodyConstraints::FreezeAll);
    Body().setPosition({0, 0, 24});
    engine::send(Car().gameObject(), "RaceStarted");  // the race starts from z = 24
    Body().setPosition({0, 0, 1024});
    frames(2);
    ASSERT_EQ(Car().Distance(), 1000);
    engine::send(Car().gameObject(), "OnTimeEnded");
    Steps(1);
    ASSERT_TRUE(Car().PlayerIsDead());
    EXPECT_EQ(gameplay->CurrentRunScore(), 1000);
    EXPECT_EQ(PlayerPersistentData::Instance().GetBestMeters(), 666);
}

TEST_F(TimeOut, ACheckpointCrossedWhileBrakingLetsTheCarGoOnAtFullAcceleration) {
    engine::send(Car().gameObject(), "OnTimeEnded");
    Seconds(0.3f);
    // Taken after 0.3 s of braking, this is the speed that the car must exceed again once the
    // checkpoint has cancelled the stop.
    const float braked = Car().Speed();
    engine::send(Car().gameObject(), "OnCheckpointEnter");
    EXPECT_FALSE(Car().PlayerIsStopping());
    EXPECT_GT(Car().ForwardAcceleration(), 0);
    Seconds(0.2f);
    EXPECT_GT(Car().Speed(), braked);
    Seconds(3);
    EXPECT_FALSE(Car().PlayerIsDead());
}

// Above its target, inside the band where it coasts, a stopping car used to coast for ever.
TEST_F(TimeOut, ACarFasterThanItsTargetStillBrakesToAStop) {
    engine::broadcast(level->gameObject(), "ActivateTruckTurbo", true);
    Seconds(1);
    // 38 / 3.6 is about 10.56, so the car must be doing more than 18.56 before time ends, or the
    // case would not be reached.
    ASSERT_GT(Car().Speed(), 38 / 3.6f + 8);
    engine::send(Car().gameObject(), "OnTimeEnded");
    EXPECT_FALSE(Car().SlipstreamOn());
    EXPECT_TRUE(Stopped());
}

TEST_F(TimeOut, OnResetClearsTheDeadAndStoppingFlagsWithoutStartingARun) {
    engine::send(Car().gameObject(), "OnTimeEnded");
    ASSERT_TRUE(Stopped());
    engine::send(Car().gameObject(), "OnReset");
    EXPECT_FALSE(Car().PlayerIsDead());
    EXPECT_FALSE(Car().PlayerIsStopping());
    EXPECT_EQ(Car().Distance(), 0);
    EXPECT_EQ(Car().Speed(), 0);
}

TEST_F(TimeOut, AResurrectedCarDrivesOnFromWhereItStopped) {
    engine::send(Car().gameObject(), "OnTimeEnded");
    ASSERT_TRUE(Stopped());
    // Baseline for the last check: a resurrection carries the distance on, whereas OnReset puts it
    // back to zero.
    const float stoppedAt = Car().Distance();
    engine::send(gameplay->gameObject(), "OnSaveMeTimePressed", 10);
    Seconds(1);
    EXPECT_FALSE(Car().PlayerIsDead());
    EXPECT_GT(Car().Speed(), 5);
    EXPECT_GT(Car().Distance(), stoppedAt);
}

}  // namespace

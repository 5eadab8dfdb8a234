/*
 * Measures how the car's forward speed follows its target in the various driving states. A test
 * puts the car into a state by message or setter, sets the body's velocity, runs one physics step
 * of 0.02 s and compares the change with acceleration times 0.02. Body velocities and Speed() are
 * in m/s, while CurrentSpeed() gives the target in km/h, so the two must not be mixed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CarWorld.h"

namespace {

using car_testing::CarTest;

// The shipped data at level 0: max speed 137 km/h, turbo 259 km/h, acceleration 14 m/s²; the draft adds 8 km/h.
constexpr float k = PlayerKinematics::ToMetersPerSecs;
// Roughly 38, 72 and 40 m/s.
constexpr float kMaxSpeed = 137 * k, kTurboSpeed = 259 * k, kDraftSpeed = (137 + 8) * k;

class Speed : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
        // The tests start from a car that has already been driving for two seconds, not from the
        // race start itself.
        Seconds(2);
    }
    // The change of forward speed over one physics step from `vz`.
    float ChangeFrom(float vz) {
        // Overwrites the whole velocity, so sideways motion and earlier speed do not matter. From
        // 5 m/s at 14 m/s² the step ends at 5.28 and the result is 0.28.
        Body().setVelocity({0, 0, vz});
        Steps(1);
        return Body().velocity().z - vz;
    }
};

struct TargetCase {
    const char* name;
    // Takes the base fixture because Targets is declared later; the table casts it back.
    std::function<void(Speed&)> begin;
    float target;
    float acceleration;  // of the last step below the target, m/s²
};

// The public wrappers give the table's lambdas access to fixture members that are protected. The
// cast to Targets is valid because the tests that run these lambdas are Targets objects.
class Targets : public Speed, public testing::WithParamInterface<TargetCase> {
public:
    void ActivateTurbo() { gameplay->ActivateTurbo(); }
    void StartTruckTurbo() { engine::broadcast(level->gameObject(), "ActivateTruckTurbo", true); }
    void StartDraft() { Car().SetDraftOn(true); }
};

TEST_P(Targets, TheCarSettlesOnItsSpeedTarget) {
    GetParam().begin(*this);
    // Long enough to arrive: 14 m/s² over this time and the two seconds of set-up could give 49
    // m/s, above the 40 of the draft, and 75 m/s² gives 112, above the turbo's 72.
    Seconds(1.5f);
    EXPECT_GE(Car().Speed(), GetParam().target - 0.01f);
    // at most one step's acceleration above, then coasting
    EXPECT_LE(Car().Speed(), GetParam().target + GetParam().acceleration * 0.02f + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Targets,
    testing::Values(TargetCase{"Plain", [](Speed&) {}, kMaxSpeed, 14},
                    TargetCase{"Turbo", [](Speed& s) { static_cast<Targets&>(s).ActivateTurbo(); }, kTurboSpeed, 75},
                    TargetCase{"SlipstreamBoost", [](Speed& s) { static_cast<Targets&>(s).StartTruckTurbo(); },
                               kTurboSpeed, 75},
                    TargetCase{"Draft", [](Speed& s) { static_cast<Targets&>(s).StartDraft(); }, kDraftSpeed, 14}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// Three bands around the target: below it the car gains 0.28 m/s a step, up to 10 m/s above it
// nothing changes, and from 10 m/s above it loses 1.5 m/s a step.
TEST_F(Speed, BelowTheTargetTheCarAcceleratesAboveItCoastsAndFarAboveItSlowsHard) {
    EXPECT_NEAR(ChangeFrom(5), 14 * 0.02f, 1e-4f);
    EXPECT_NEAR(ChangeFrom(kMaxSpeed + 9), 0, 1e-4f);
    EXPECT_NEAR(ChangeFrom(kMaxSpeed + 10), -75 * 0.02f, 1e-4f);
}

TEST_F(Speed, TheBoostsAccelerateHarderAndTheirLastQuarterAimsAtTheNormalTarget) {
    engine::send(Car().gameObject(), "OnSlipstreamActive", true);
    // Five m/s above the normal target is still far below the boosted one, so the car accelerates.
    // Once the boost aims at the normal target, the same speed falls in the coast band.
    EXPECT_NEAR(ChangeFrom(kMaxSpeed + 5), 75 * 0.02f, 1e-4f);
    engine::send(Car().gameObject(), "OnTurboUpdate", 0.24f);
    EXPECT_TRUE(Car().SlipstreamOn());
    EXPECT_NEAR(ChangeFrom(kMaxSpeed + 5), 0, 1e-4f);  // in the coast band of the normal target
}

TEST_F(Speed, TheHelpingHandPushesTheSpeedBackUpForItsTime) {
    Car().SetKeepSpeedTimer(2);
    EXPECT_NEAR(ChangeFrom(5), 75 * 0.02f, 1e-4f);
    Seconds(2);
    // -1 is the value of a timer that is not running.
    EXPECT_EQ(Car().KeepSpeedTimer(), -1);
    EXPECT_NEAR(ChangeFrom(5), 14 * 0.02f, 1e-4f);
}

TEST_F(Speed, AFrontalHitLeavesATenthOfTheAccelerationForTheResistanceTime) {
    // The normal points against the driving direction, which makes this a frontal hit. The next
    // step then gains 0.028 m/s instead of 0.28.
    Contact({0, 0, -1});
    EXPECT_NEAR(ChangeFrom(5), 0.1f * 14 * 0.02f, 1e-4f);
}

TEST_F(Speed, TheSpeedTargetGrowsUpToTheDatasCap) {
    // An increase this large passes 147 km/h within 0.2 s and reaches the cap in the two seconds
    // after it; the exact 288 shows that growth is clamped.
    Car().maxSpeedInc = 100;
    Seconds(0.2f);
    EXPECT_GT(Car().CurrentSpeed(), 137 + 10);
    Seconds(2);
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 288);  // limitMaxSpeed
}

TEST_F(Speed, TheAlternativeSlipstreamModeDraftsAtTheDraftsOwnAcceleration) {
    PlayerPersistentData::Instance().alternativeSlipstreamModeActive = true;
    Car().SetDraftOn(true);
    EXPECT_NEAR(ChangeFrom(5), Draft().draftAcceleration * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(Draft().draftAcceleration, 5);  // from the configuration
    // In the normal mode this message would bring 75 m/s²; here the step still gains 0.1 m/s.
    engine::send(Car().gameObject(), "OnSlipstreamActive", true);
    EXPECT_NEAR(ChangeFrom(5), Draft().draftAcceleration * 0.02f, 1e-4f);  // only a turbo is faster here
}


TEST_F(Speed, OverlappingMudLowersTheTargetOnceAndLeavingItAllGivesItBack) {
    engine::send(Car().gameObject(), "OnEnterCentralMud");
    // Two entries stand for two overlapping patches. The target drops once, to 109.6, and the
    // first exit must not restore it, because one patch is still under the car.
    engine::send(Car().gameObject(), "OnEnterCentralMud");
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 137 * 0.8f);
    EXPECT_TRUE(camera->IsShaking());
    Steps(5);
    EXPECT_TRUE(Car().IsOnDirt());
    EXPECT_NE(Body().rotation(), engine::Quat::identity());  // the car shakes in the mud
    engine::send(Car().gameObject(), "OnExitCentralMud");
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 137 * 0.8f);
    engine::send(Car().gameObject(), "OnExitCentralMud");
    EXPECT_FLOAT_EQ(Car().CurrentSpeed(), 137);
    EXPECT_FALSE(camera->IsShaking());
    // The target changes with the message itself, but the dirt flag and the body's height are read
    // after a physics step.
    Steps(1);
    EXPECT_FALSE(Car().IsOnDirt());
    EXPECT_EQ(Body().position().y, 0);
}

// Rolled back more than 2 m behind its last hit, the car loses a fifth of its backward speed a step.
TEST_F(Speed, ACarRollingBackBehindItsLastHitSlowsItsRoll) {
    Contact({0, 0, -1});
    Body().setVelocity({0, 0, -20});
    const float hitAt = Car().Distance();
    // Waits until the car is past the 2 m limit, with half a metre to spare.
    ASSERT_TRUE(FramesUntil([&] { return Car().Distance() < hitAt - 2.5f; }, 60));
    const float before = Body().velocity().z;
    Steps(1);
    // The weakened acceleration is added first and the sum is then cut by a fifth: -10 m/s would
    // become 0.8 * (-10 + 0.028), about -7.98.
    EXPECT_NEAR(Body().velocity().z, 0.8f * (before + 0.1f * 14 * 0.02f), 0.05f);
}

}  // namespace

/*
 * Turns a bare object with RotationAround and reads the angle back, once for a swing between two
 * end angles, once for a loop about a pivot and once for a swing that was given no end angles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "game/traffic/RotationAround.h"
#include "platform/engine/Engine.h"

namespace {

using engine::Vec3;

class Rotator : public testing_support::EngineTest {
protected:
    RotationAround& Part() {
        auto& object = engine.createObject("Part");
        return object.addComponent<RotationAround>();
    }
    // Euler angles are read as 0 to 360; this maps 335 to -25, so the two sides of a swing can be
    // compared.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

struct SwingCase {
    float a, speed;
};

class Swings : public Rotator, public testing::WithParamInterface<SwingCase> {};

// A turret with {25, 335} swings between -25 and +25 degrees, a cannon with {15, 345} between -15 and +15.
TEST_P(Swings, BetweenMinusAAndPlusA) {
    auto& part = Part();
    part.type = RotationAround::RotationType::ABClassic;
    part.RotateX = false;
    part.RotateY = true;
    part.ABAngles = {GetParam().a, 360 - GetParam().a};
    part.speed = GetParam().speed;
    float low = 0, high = 0;
    // 500 steps are 10 s. At 25 degrees a second that is 250 degrees of travel, two and a half
    // times there and back between -25 and 25.
    for (int i = 0; i < 500; ++i) {
        frames(1, 0.02);
        const float angle = Signed(part.transform().localEulerAngles().y);
        low = std::min(low, angle);
        high = std::max(high, angle);
    }
    // A swing may turn round up to one step away from its end angle, 0.5 degrees at speed 25.
    const float step = GetParam().speed * 0.02f;
    EXPECT_NEAR(high, GetParam().a, step + 0.01f);
    EXPECT_NEAR(low, -GetParam().a, step + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, Swings, testing::Values(SwingCase{25, 25}, SwingCase{15, 35}));

TEST_F(Rotator, ALoopTurnsAboutItsPivotWhichStaysInPlace) {
    auto& part = Part();
    part.RotateX = false;
    part.RotateZ = true;
    part.speed = 800;
    part.Pivot = {0, 1, 0};
    const Vec3 centre = part.transform().localPosition() + part.transform().localRotation() * part.Pivot;
    // 800 degrees a second for 0.02 s make 16 degrees.
    part.RotationStep(0.02f);
    EXPECT_NEAR(Signed(part.transform().localEulerAngles().z), 16, 1e-3f);
    const Vec3 after = part.transform().localPosition() + part.transform().localRotation() * part.Pivot;
    EXPECT_NEAR(engine::distance(after, centre), 0, 1e-5f);
    // On a radius of 1, 16 degrees move the part by about 0.28.
    EXPECT_GT(part.transform().localPosition().length(), 0.1f);  // the part swung round the pivot
}

TEST_F(Rotator, ASwingWithoutEndAnglesStandsStill) {
    auto& part = Part();
    part.type = RotationAround::RotationType::ABClassic;
    frames(10, 0.02);
    EXPECT_EQ(part.transform().localRotation(), engine::Quat::identity());
}

}  // namespace

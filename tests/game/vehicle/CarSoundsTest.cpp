/*
 * Checks what follows the car's motion and messages: the engine's pitch and volume, the one-shot
 * sounds, the shadow, the wheels and a rolling chassis part. The fixture hangs its parts on
 * defaultCar before the race starts, and after StartRacing the tests look them up again through
 * Car(). They then set the body's speed or rotation, or send a message, run a short frame or a
 * single fixedUpdate, and read the result from the audio source, transform or renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "CarWorld.h"
#include "game/vehicle/BigfootRotation.h"
#include "game/vehicle/PlayerShadow.h"
#include "game/vehicle/PlayerSounds.h"
#include "game/vehicle/PlayerWheelsRotation.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using car_testing::CarTest;
using engine::Vec3;

// The road car with its engine, two hit clips and a turbo clip, a shadow and a wheel.
class CarSounds : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        auto& sounds = defaultCar->addComponent<PlayerSounds>();
        sounds.engineClip = run_testing::Clip("engine", 1);
        sounds.hits = {run_testing::Clip("hit0", 1), run_testing::Clip("hit1", 1)};
        sounds.turboStartClip = run_testing::Clip("turbo", 1);
        auto& shadow = engine.createObject("veh_shadow", &defaultCar->transform());
        shadow.transform().setLocalPosition({0.1f, -0.5f, 0.3f});
        shadow.addComponent<PlayerShadow>().playerRef = defaultCar;
        shadow.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), nullptr);
        auto& wheel = engine.createObject("Wheel", &defaultCar->transform());
        wheel.addComponent<PlayerWheelsRotation>().playerRef = defaultCar->getComponent<PlayerKinematics>();
    }

    PlayerSounds& Sounds() const { return *Car().getComponent<PlayerSounds>(); }
    engine::audio::AudioSource& Engine() const { return *Sounds().EngineSource(); }
    engine::GameObject& Part(const char* name) const { return Car().transform().find(name)->gameObject(); }

    // The car at a forward speed for one frame without a physics step.
    void AtSpeed(float speed) {
        // A frame of 0.001 s is far shorter than a 0.02 s physics step, so the speed set here is
        // still the body's speed when the sounds read it.
        Body().setVelocity({0, 0, speed});
        frames(1, 0.001);
    }
};

struct PitchCase {
    float speed;
    float pitch;
};

class EnginePitch : public CarSounds, public testing::WithParamInterface<PitchCase> {};

TEST_P(EnginePitch, FollowsTheSpeedBetweenHalfAnd2Point4) {
    StartRacing();
    // Half a second of driving gives the engine time to start. AtSpeed overwrites the speed
    // afterwards, so how fast the car got by then doesn't matter.
    Seconds(0.5f);
    ASSERT_TRUE(Engine().isPlaying());  // it started by itself once the car moved
    AtSpeed(GetParam().speed);
    EXPECT_NEAR(Engine().pitch(), GetParam().pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, EnginePitch,
                         testing::Values(PitchCase{0, 0.5f}, PitchCase{10, 0.65f}, PitchCase{60, 1.4f},
                                         PitchCase{126.6f, 2.399f}, PitchCase{200, 2.4f}, PitchCase{-20, 0.5f}));

// A living car at 60 has pitch 1.4 (see the table), so 0.5 here comes from the death and not from
// the speed.
TEST_F(CarSounds, ADeadCarsEngineKeepsPlayingAtItsLowestPitch) {
    StartRacing();
    Seconds(0.5f);
    Car().SetPlayerIsDead(true);
    AtSpeed(60);
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_FLOAT_EQ(Engine().pitch(), 0.5f);
}

// The copy is made without StartRacing, so no run has set its volume yet. The second pause comes
// after the swap message and silences the engine at once, yet the volume returns later without
// another message.
TEST_F(CarSounds, TheEnginesVolumeStaysAtZeroUntilTheRunOrASwapSetsIt) {
    auto& copy = engine.instantiate(*defaultCar, &level->Root());
    copy.setActive(true);
    frames(1);
    PlayerSounds& scene = *copy.getComponent<PlayerSounds>();
    EXPECT_EQ(scene.EngineSource()->volume(), 0);
    engine::send(scene.gameObject(), "OnPausePlayerEngine");
    engine::send(scene.gameObject(), "OnChangePlayerCar");
    EXPECT_EQ(scene.EngineSource()->volume(), 1);
    EXPECT_EQ(scene.EngineSource()->pitch(), 0.5f);
    engine::send(scene.gameObject(), "OnPausePlayerEngine");
    EXPECT_EQ(scene.EngineSource()->volume(), 0);
    frames(70);  // the swap's delay brings the volume back
    EXPECT_EQ(scene.EngineSource()->volume(), 1);
}

TEST_F(CarSounds, ThreeOneShotsOverlapAFourthIsDroppedAndBothHitClipsArePicked) {
    StartRacing();
    auto random = std::make_shared<car_testing::ScriptedRandom>();
    // One queued number for each hit that finds a free source, which makes the choice of clips
    // repeatable. The empty queue at the end shows that all three were drawn.
    random->ranges = {7, 4, 9};
    Sounds().random = random;
    for (int i = 0; i < 4; ++i) engine::send(Car().gameObject(), "PlayPlayerSound", PlayerSoundsType::Hit);
    std::set<std::string> clips;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Sounds().OneShotSource(i)->isPlaying());
        clips.insert(Sounds().OneShotSource(i)->clip()->name());
    }
    EXPECT_EQ(clips, (std::set<std::string>{"hit0", "hit1"}));
    EXPECT_EQ(Sounds().OneShotSource(2)->clip()->name(), "hit1");
    EXPECT_TRUE(random->ranges.empty());
}

TEST_F(CarSounds, ATurboStartPlaysTheTurboClip) {
    StartRacing();
    // Switching the turbo off must leave the first source idle; otherwise the check after the
    // slipstream message could pass on a clip that was already playing.
    engine::send(Car().gameObject(), "OnTurboActive", false);
    EXPECT_FALSE(Sounds().OneShotSource(0)->isPlaying());
    engine::send(Car().gameObject(), "OnSlipstreamActive", true);
    EXPECT_EQ(Sounds().OneShotSource(0)->clip()->name(), "turbo");
    EXPECT_TRUE(Sounds().OneShotSource(0)->isPlaying());
}

TEST_F(CarSounds, AFlyingCarKeepsItsShadowOnTheRoadTurnedOnlyWithItsHeading) {
    StartRacing();
    Body().setPosition({0, 5, Body().position().z});
    Body().setRotation(engine::Quat::fromEuler({0, 15, 0}));
    frames(1, 0.001);
    const engine::Transform& shadow = Part("veh_shadow").transform();
    // A plain child of the car would hang at 5 - 0.5 = 4.5. The shadow keeps its sideways and
    // lengthwise offset from the car, but not the car's height.
    EXPECT_NEAR(shadow.position().y, -0.5f, 1e-3f);
    EXPECT_NEAR(shadow.localPosition().x, 0.1f, 1e-4f);
    EXPECT_NEAR(shadow.localPosition().z, 0.3f, 1e-4f);
    Body().setRotation(engine::Quat::fromEuler({20, 15, 5}));  // nose up and rolled: the shadow only turns
    frames(1, 0.001);
    const Vec3 euler = shadow.eulerAngles();
    EXPECT_NEAR(euler.y, 15, 0.01f);
    // Shifts the wrap-around away from zero, as an angle just below 0 may be read as nearly 360:
    // 359.999 becomes 720.499, then 0.499, then -0.001, which is within the tolerance.
    EXPECT_NEAR(std::fmod(euler.x + 360.5f, 360) - 0.5f, 0, 0.01f);
    EXPECT_NEAR(std::fmod(euler.z + 360.5f, 360) - 0.5f, 0, 0.01f);
    auto* renderer = Part("veh_shadow").getComponent<engine::render::MeshRenderer>();
    engine::send(Part("veh_shadow"), "ActivateShadow", false);
    EXPECT_FALSE(renderer->enabled());
    engine::send(Part("veh_shadow"), "ActivateShadow", true);  // still heard while hidden
    EXPECT_TRUE(renderer->enabled());
}

struct WheelCase {
    float radius;
    float degreesPerStep;  // at 10 m/s
};

class Wheels : public CarSounds, public testing::WithParamInterface<WheelCase> {};

// A radius of zero (or less) would divide the turn by zero: such a wheel stays still.
TEST_P(Wheels, TurnBySpeedOverRadius) {
    StartRacing();
    auto& wheel = *Part("Wheel").getComponent<PlayerWheelsRotation>();
    wheel.wheelRadius = GetParam().radius;
    Body().setVelocity({0, 0, 10});
    // The wheel may have turned since the race began. From identity, one fixedUpdate called by
    // hand leaves exactly one step's turn to compare.
    wheel.transform().setLocalRotation(engine::Quat::identity());
    wheel.fixedUpdate();
    const engine::Quat turned = wheel.transform().localRotation();
    ASSERT_TRUE(std::isfinite(turned.x) && std::isfinite(turned.w));
    const engine::Quat expected = engine::Quat::angleAxis(GetParam().degreesPerStep, Vec3::right());
    EXPECT_NEAR(turned.x, expected.x, 1e-4f);
    EXPECT_NEAR(turned.w, expected.w, 1e-4f);
}

// In one 0.02 s step at 10 m/s the car covers 0.2 m; over a radius of 0.5 m that is 0.4 rad, or
// about 22.9 degrees.
INSTANTIATE_TEST_SUITE_P(Table, Wheels,
                         testing::Values(WheelCase{0.5f, 0.02f * 10 / 0.5f * 57.29578f}, WheelCase{0, 0},
                                         WheelCase{-0.3f, 0}));

TEST_F(CarSounds, TheBigfootsPartRollsWithAboutHalfTheCarsYaw) {
    StartRacing();
    auto& part = engine.createObject("Chassis", &Car().transform());
    auto& roll = part.addComponent<BigfootRotation>();
    roll.playerRef = &Car().gameObject();
    roll.direction = -1;
    Body().setRotation(engine::Quat::angleAxis(10, Vec3::up()));
    roll.fixedUpdate();
    // The sine of half the 10 degree yaw is the y part of the car's rotation quaternion, about
    // 0.0872. Times 1.1 and 57.29578 it gives 5.49 degrees, and direction -1 turns the sign.
    const float expected = -1.1f * 57.29578f * std::sin(5 * 3.1415927f / 180);
    const engine::Quat local = part.transform().localRotation();
    const engine::Quat want = engine::Quat::angleAxis(expected, Vec3::forward());
    EXPECT_NEAR(local.z, want.z, 1e-4f);
    EXPECT_NEAR(local.w, want.w, 1e-4f);
    EXPECT_NEAR(expected, -5.49f, 0.01f);
}

}  // namespace

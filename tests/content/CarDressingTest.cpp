/*
 * Checks the dressing of the cars: the effects, sounds, shadow and wheels attached to each road
 * car template, and that they work once a car is raced. The first test only inspects the templates
 * and their references. The second hands one template to the run controller, waits for gameplay to
 * start, sends the start message and then looks at the running car.
 */
#include <gtest/gtest.h>

#include "../game/run/RunWorld.h"
#include "content/cars/CarTemplates.h"
#include "game/run/NeverendingPlayer.h"
#include "game/vehicle/PlayerFx.h"
#include "game/vehicle/PlayerShadow.h"
#include "game/vehicle/PlayerSounds.h"
#include "game/vehicle/PlayerWheelsRotation.h"
#include "platform/render/ParticleSystem.h"

namespace {

class CarDressing : public run_testing::RunTest {};

TEST_F(CarDressing, EveryRoadCarCarriesItsEffectsSoundsShadowAndTurningWheels) {
    for (engine::GameObject* car : BuildRoadCarTemplates()) {
        SCOPED_TRACE(car->name());
        const PlayerFx* fx = car->getComponent<PlayerFx>();
        ASSERT_NE(fx, nullptr);
        for (const auto* effect : {&fx->TurboExplosionRef, &fx->RearTurboBoostRef, &fx->FrontTurboBoostRef,
                                   &fx->RearDraftRef, &fx->FrontDraftRef, &fx->SlipStreamRef, &fx->LandExplosionRef,
                                   &fx->DirtDustRef})
            EXPECT_NE((*effect)->getComponent<engine::render::ParticleSystem>(), nullptr);
        EXPECT_TRUE(fx->ShieldRef && fx->BrokenShieldRef && fx->MagnetFxRef && fx->dirtLoopSound && fx->shadow);
        EXPECT_EQ(fx->blinkingParts.size(), 2u);
        const PlayerSounds* sounds = car->getComponent<PlayerSounds>();
        ASSERT_NE(sounds, nullptr);
        EXPECT_TRUE(sounds->engineClip && sounds->turboStartClip);
        EXPECT_EQ(sounds->hits.size(), 2u);
        // The shadow and the wheels point back at their own car; a reference to another template
        // would make them follow the wrong one.
        EXPECT_EQ(fx->shadow->getComponent<PlayerShadow>()->playerRef, car);
        int wheels = 0;
        for (const auto* wheel : car->getComponentsInChildren<PlayerWheelsRotation>(true)) {
            ++wheels;
            EXPECT_GT(wheel->wheelRadius, 0);
            EXPECT_EQ(wheel->playerRef, car->getComponent<PlayerKinematics>());
        }
        EXPECT_EQ(wheels, 4);
    }
}

TEST_F(CarDressing, ADressedCarRacesWithItsOwnEffectsAndWheelsAndItsEngineRunning) {
    engine::GameObject& cab = BuildCarTemplate(CarId::Car_1_american);
    // The follower has to go before the run controller gets the template, because the raced car is
    // made from it.
    engine.destroyImmediate(*cab.getComponent<NeverendingPlayer>());
    StartRun();
    gameplay->CreatePlayerCarByRef(&cab, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200));
    engine::send(Car().gameObject(), "OnStartRunning");
    Seconds(1);
    const PlayerFx& fx = *Car().getComponent<PlayerFx>();
    ASSERT_NE(fx.RearTurboBoost(), nullptr);
    // Two parents up from the effect is the car, so the effect hangs on an anchor and not on the
    // car itself. The next check finds exactly one child on that anchor, which rules out a second
    // copy.
    EXPECT_EQ(&fx.RearTurboBoost()->transform().parent()->parent()->gameObject(), &Car().gameObject());
    EXPECT_EQ(Car().transform().find("RearTurbo_pos")->childCount(), 1);
    EXPECT_FALSE(fx.RearTurboBoost()->gameObject().activeSelf());
    EXPECT_TRUE(Car().getComponent<PlayerSounds>()->EngineSource()->isPlaying());
    // Both lookups take the first wheel found, so the same wheel is compared with itself 0.1
    // seconds later.
    const engine::Quat before = Car().gameObject().getComponentInChildren<PlayerWheelsRotation>()->transform().localRotation();
    Seconds(0.1f);
    EXPECT_NE(Car().gameObject().getComponentInChildren<PlayerWheelsRotation>()->transform().localRotation(), before);
}

}  // namespace

/*
 * Drives the effects component of the car through messages and direct calls, then reads back
 * active flags, particle playback and parents. The fixture dresses defaultCar with switched-off
 * templates and marker nodes before StartRacing; the tests then look at the running car through
 * Car(). Looping or lasting effects are judged by whether their object is active, while bursts and
 * dust are judged by whether their particles play.
 */
#include <gtest/gtest.h>

#include <string>

#include "CarWorld.h"
#include "game/vehicle/PlayerFx.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using car_testing::CarTest;
using engine::GameObject;
using engine::render::ParticleSystem;

// The road car dressed with every effect, two blinking parts (and an empty entry), two tunnel
// lights and a mud loop; some effect nodes are missing, whose effects then hang on the car itself.
class CarEffects : public CarTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because defaultCar is dereferenced on the next line.
        CarTest::SetUp();
        GameObject& car = *defaultCar;
        // FrontDraft_pos is absent from this list, and the first test relies on that to find the
        // front draft directly under the car.
        for (const char* node : {"TurboExplosion_pos", "RearTurbo_pos", "FrontTurbo_pos", "RearDraft_pos", "Shield_pos",
                                 "PlayerCar", "DirtDust_pos"})
            engine.createObject(node, &car.transform());
        auto& fx = car.addComponent<PlayerFx>();
        fx.TurboExplosionRef = &Particles("TurboExplosion");
        fx.RearTurboBoostRef = &Particles("RearTurbo");
        fx.FrontTurboBoostRef = &Particles("FrontTurbo");
        fx.RearDraftRef = &Particles("RearDraft");
        fx.FrontDraftRef = &Particles("FrontDraft");
        fx.SlipStreamRef = &Particles("SlipStream");
        fx.LandExplosionRef = &Particles("LandExplosion");
        fx.DirtDustRef = &Particles("DirtDust");
        GameObject& shield = Template("Shield");
        // The shield's particles sit on a child, so switching the shield must reach down to them.
        // With playOnAwake off, a playing glow means that PlayerFx started it.
        engine.createObject("Glow", &shield.transform()).addComponent<ParticleSystem>().playOnAwake = false;
        fx.ShieldRef = &shield;
        fx.BrokenShieldRef = &Template("BrokenShield");
        fx.MagnetFxRef = &Template("Magnet");
        for (const char* name : {"Roof", "Bonnet"}) {
            GameObject& part = engine.createObject(name, &car.transform());
            part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), nullptr);
            fx.blinkingParts.emplace_back(&part);
        }
        // A null entry that blinking has to step over; RendererShown skips it too, so the full
        // count stays 2.
        fx.blinkingParts.emplace_back();
        for (int i = 0; i < 2; ++i) engine.createObject("TunnelLight", &car.transform()).setTag("TunnelLights");
        // A looping clip does not run out by itself, so silence in the mud test means that the
        // sound was stopped.
        auto& loop = car.addComponent<engine::audio::AudioSource>();
        loop.setClip(run_testing::Clip("mud", 1));
        loop.setLoop(true);
        fx.dirtLoopSound = &loop;
        // This object stands outside the car and is not handed to PlayerFx. It is left switched on
        // here, and the turbo test expects it off once the race has started.
        cameraFx = &engine.createObject("CameraTurboFX");
    }

    // Returns a parentless object that is already switched off, so a template does not show up as
    // a running effect.
    GameObject& Template(const std::string& name) {
        GameObject& object = engine.createObject(name);
        object.setActive(false);
        return object;
    }

    GameObject& Particles(const std::string& name) {
        GameObject& object = Template(name);
        auto& particles = object.addComponent<ParticleSystem>();
        // Without this, isPlaying could be true merely because the object was activated, and the
        // playback checks would prove nothing.
        particles.playOnAwake = false;
        particles.duration = 0.5f;
        return object;
    }

    // Set in SetUp and not owned by the fixture.
    GameObject* cameraFx = nullptr;

    // Looks the component up on the current car at each call; it dereferences without a check, so
    // the car must carry a PlayerFx.
    PlayerFx& Fx() const { return *Car().getComponent<PlayerFx>(); }
    // A null system counts as inactive, so a false result does not prove that the effect exists.
    // The flag is the object's own and ignores its parents.
    static bool Active(const ParticleSystem* particles) { return particles && particles->gameObject().activeSelf(); }
    // Counts the parts whose renderer is enabled. Blinking is measured on the renderer, not on the
    // active flag, and a non-null part must have a MeshRenderer.
    int RendererShown() const {
        int shown = 0;
        for (const auto& part : Fx().blinkingParts)
            if (part && part->getComponent<engine::render::MeshRenderer>()->enabled()) ++shown;
        return shown;
    }
};

TEST_F(CarEffects, AtTheStartEveryEffectIsOffAndEachHangsOnceUnderItsNode) {
    StartRacing();
    PlayerFx& fx = Fx();
    for (const ParticleSystem* switched : {fx.RearTurboBoost(), fx.FrontTurboBoost(), fx.RearDraft(), fx.FrontDraft(),
                                           fx.SlipStream()})
        EXPECT_FALSE(Active(switched));
    EXPECT_FALSE(fx.Shield()->activeSelf());
    EXPECT_FALSE(fx.BrokenShield()->activeSelf());
    EXPECT_FALSE(fx.MagnetFx()->activeSelf());
    EXPECT_FALSE(fx.DirtDust()->isPlaying());
    EXPECT_EQ(fx.RearTurboBoost()->transform().parent()->gameObject().name(), "RearTurbo_pos");
    EXPECT_EQ(fx.FrontDraft()->transform().parent(), &Car().transform());  // the car has no "FrontDraft_pos"
    // The instance carries the template's plain name, which is what lets a copied car recognise
    // it.
    EXPECT_EQ(fx.RearTurboBoost()->gameObject().name(), "RearTurbo");

    // A copy of the car finds its instances where they hang: none is made twice.
    GameObject& copy = engine.instantiate(Car().gameObject(), &level->Root());
    // One frame gives the copy's components the chance to set themselves up; a duplicate would be
    // made by then and raise the child count to 2.
    frames(1);
    const engine::Transform* node = copy.transform().find("RearTurbo_pos");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childCount(), 1);
    EXPECT_EQ(copy.getComponent<PlayerFx>()->RearTurboBoost()->transform().parent(), node);
}

TEST_F(CarEffects, TheTurboSwitchesBothBoostsAndTheCameraEffectAndItsStartExplodes) {
    StartRacing();
    GameObject* camera = cameraFx;
    EXPECT_FALSE(camera->activeSelf());
    engine::send(Car().gameObject(), "ActivateTurboFx", true);
    EXPECT_TRUE(Active(Fx().RearTurboBoost()));
    EXPECT_TRUE(Active(Fx().FrontTurboBoost()));
    EXPECT_TRUE(camera->activeSelf());
    // Switching the turbo effects and announcing the turbo are separate messages; the explosion is
    // checked after the second one.
    engine::send(Car().gameObject(), "OnTurboActive", true);
    EXPECT_TRUE(Fx().TurboExplosion()->isPlaying());
    engine::send(Car().gameObject(), "OnPlayerLand");
    EXPECT_TRUE(Fx().LandExplosion()->isPlaying());
}

// The scale is the expected local x scale of both shields: 1 leaves them visible, 0 shrinks them
// to nothing.
struct ShieldCase {
    CarId car;
    float scale;
};

class Shields : public CarEffects, public testing::WithParamInterface<ShieldCase> {};

TEST_P(Shields, AShieldSwitchedOffShowsTheBrokenShieldAndSpecialVehiclesShowNeither) {
    StartRacing();
    // The id is changed on the car that is already racing, so a scale of 0 can come about only if
    // ActivateShieldFx reads the id when it is called.
    Car().carId = GetParam().car;
    PlayerFx& fx = Fx();
    fx.ActivateShieldFx(true);
    // Even for a special vehicle the object becomes active; it is the zero scale that hides it.
    EXPECT_TRUE(fx.Shield()->activeSelf());
    EXPECT_FALSE(fx.BrokenShield()->activeSelf());
    ParticleSystem* glow = fx.Shield()->getComponentInChildren<ParticleSystem>(true);
    EXPECT_TRUE(glow->isPlaying());
    EXPECT_EQ(fx.Shield()->transform().localScale().x, GetParam().scale);
    fx.ActivateShieldFx(false);
    EXPECT_FALSE(fx.Shield()->activeSelf());
    EXPECT_TRUE(fx.BrokenShield()->activeSelf());
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_EQ(fx.BrokenShield()->transform().localScale().x, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Table, Shields,
                         testing::Values(ShieldCase{CarId::Car_1_europe, 1}, ShieldCase{CarId::Bigfoot, 0},
                                         ShieldCase{CarId::Tank, 0}, ShieldCase{CarId::Firetruck, 0},
                                         ShieldCase{CarId::Ufo, 0}, ShieldCase{CarId::Plane, 0}));

TEST_F(CarEffects, FalseBlinksToggleThePartsATrueBlinkShowsThem) {
    StartRacing();
    EXPECT_EQ(RendererShown(), 2);
    // From 2 shown parts, three false messages give 0, 2, 0. The odd count ends with the parts
    // hidden, so the true message that follows has something to bring back.
    for (int expected : {0, 2, 0}) {
        engine::send(Car().gameObject(), "ActivateBlink", false);
        EXPECT_EQ(RendererShown(), expected);
    }
    EXPECT_TRUE(Fx().BlinkingActive());
    engine::send(Car().gameObject(), "ActivateBlink", true);
    EXPECT_EQ(RendererShown(), 2);
    // A repeated true must not toggle: the parts stay shown.
    engine::send(Car().gameObject(), "ActivateBlink", true);
    EXPECT_EQ(RendererShown(), 2);
}

TEST_F(CarEffects, TheMudsDustStopsWhileTheCarStandsAndRestartsWhenItMovesOn) {
    StartRacing();
    Seconds(1);
    // The reference was set on defaultCar, yet it must lead to the source on the car being driven,
    // or the sound checks below would watch the wrong one.
    ASSERT_EQ(Fx().dirtLoopSound.get(), Car().getComponent<engine::audio::AudioSource>());
    engine::send(Car().gameObject(), "OnEnterCentralMud");
    EXPECT_TRUE(Fx().DirtDust()->isPlaying());
    EXPECT_TRUE(Fx().dirtLoopSound->isPlaying());
    // Kept so that the car can be released with the constraints it had while driving.
    const auto driving = Body().constraints();
    Body().setVelocity({0, 0, 0});
    // Zero velocity alone would not last, as the car accelerates again at the next step; freezing
    // the body keeps it standing.
    Body().setConstraints(engine::RigidbodyConstraints::FreezeAll);
    frames(2);
    EXPECT_FALSE(Fx().DirtDust()->isPlaying());
    EXPECT_FALSE(Fx().dirtLoopSound->isPlaying());
    Body().setConstraints(driving);
    // No second mud message is sent: regained speed alone has to restart the dust.
    Seconds(0.5f);
    EXPECT_TRUE(Fx().DirtDust()->isPlaying());
    engine::send(Car().gameObject(), "OnExitCentralMud");
    EXPECT_FALSE(Fx().DirtDust()->isPlaying());
}

TEST_F(CarEffects, InAsiaTheTunnelLightsOfARoadCarComeOnAndStayOn) {
    // The environment is chosen before the race starts, and the lights are checked right after it.
    environment->currentEnvironment = Environments::Asia;
    StartRacing();
    ASSERT_TRUE(Fx().LightsActive());
    GameObject& first = Car().transform().find("TunnelLight")->gameObject();
    EXPECT_TRUE(first.activeSelf());
    // Switching a light off by hand and finding it on a frame later shows that the lights are kept
    // on continuously, not just lit at the start.
    first.setActive(false);
    frames(1);
    EXPECT_TRUE(first.activeSelf());
}

TEST_F(CarEffects, ElsewhereTheTunnelLightsStayOff) {
    StartRacing();
    EXPECT_FALSE(Fx().LightsActive());
    // The fixture leaves the lights on, so finding this one off shows that it was switched off.
    EXPECT_FALSE(Car().transform().find("TunnelLight")->gameObject().activeSelf());
}

}  // namespace

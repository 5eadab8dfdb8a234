/*
 * Drives the real car behind placed vehicles, or along the central lane of the USA road, and
 * checks when a draft starts, chains and ends. Time advances mainly in single physics steps, so
 * the expected moments can be counted in steps of 0.02 s. The results are read from three places:
 * the draft component's own state, the combo in the shared score multiplier, and the OnDraft and
 * OnDraftEnd messages counted at the level root. The emitter nodes and templates must be in place
 * before the race starts, because the fixture later looks for the copies under the racing car.
 */
#include <gtest/gtest.h>

#include "CarWorld.h"

namespace {

using car_testing::CarTest;
using engine::render::ParticleSystem;

// The shipped slipstream entry: a draft lasts 2 s, a new vehicle must stay ahead 0.5 s.
constexpr float kDuration = 2, kWait = 0.5f;
// 0.5 s is 25 steps of 0.02 s; the other two are the step that takes the timer past 0 and the step
// that starts the draft.
constexpr int kStepsToStart = 27;  // the wait, counted down past 0, then the draft

class Drafts : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        engine.createObject("RearSlipstream_pos_1", &defaultCar->transform());
        engine.createObject("RearSlipstream_pos_2", &defaultCar->transform());
        MakeEmitterTemplates();
        StartRacing();
    }

    // Six inactive templates; the first, "Fx_Slipstream1", has the side emitters "fx_1" and "fx_2".
    void MakeEmitterTemplates() {
        // The order matters: slot type - 1 receives the template named with that type, and Emitted
        // finds the copies by that name.
        engine::Ref<engine::GameObject>* slots[] = {&gameplay->slipstreamFX_1, &gameplay->slipstreamFX_2,
                                                    &gameplay->slipstreamFX_3, &gameplay->slipstreamFX_4,
                                                    &gameplay->slipstreamFX_5, &gameplay->slipstreamFX_6};
        for (int type = 1; type <= 6; ++type) {
            auto& emitter = engine.createObject("Fx_Slipstream" + std::to_string(type));
            emitter.setActive(false);
            Emitter(emitter);
            if (type == 1)
                for (const char* side : {"fx_1", "fx_2"}) Emitter(engine.createObject(side, &emitter.transform()));
            *slots[type - 1] = &emitter;
        }
    }
    static void Emitter(engine::GameObject& object) {
        auto& system = object.addComponent<ParticleSystem>();
        system.playOnAwake = false;
        // The effect tests compare against these values: size 1 and speed 2 must come back
        // whenever the effect stops.
        system.startSpeed = 2;
        system.startSize = 1;
    }

    int Combo() const { return shared->ScoreDistanceMultiplier(); }
    int Drafted() const { return levelListener->count("OnDraft"); }
    int DraftEnds() const { return levelListener->count("OnDraftEnd"); }
    // The argument is the total since set-up, not a number of further drafts. It gives up after
    // 200 steps (4 s), and also fails if more drafts than asked for have been counted.
    bool DraftStarted(int drafts) {
        for (int i = 0; i < 200 && Drafted() < drafts; ++i) Steps(1);
        return Drafted() == drafts;
    }
    // The car's copy of an emitter type's template.
    ParticleSystem* Emitted(int type) {
        // Types 4 and 6 hang from the second node, the others from the first. The name is matched
        // by its beginning, so a suffix on the copy's name does no harm. The result is null when
        // the node or the copy isn't found.
        auto* node = Car().transform().find(type == 4 || type == 6 ? "RearSlipstream_pos_2" : "RearSlipstream_pos_1");
        if (node)
            for (engine::Transform* emitter : node->children())
                if (emitter->gameObject().name().starts_with("Fx_Slipstream" + std::to_string(type)))
                    return emitter->gameObject().getComponent<ParticleSystem>();
        return nullptr;
    }
};

TEST_F(Drafts, AVehicleKeptAheadGivesOneDraftThatEndsAfterItsDurationAndAgainAfterTheWait) {
    VehicleAhead(2, 8);
    Steps(kStepsToStart - 1);
    EXPECT_FALSE(Draft().IsInDraft());
    Steps(1);
    ASSERT_TRUE(Draft().IsInDraft());
    EXPECT_TRUE(Car().DraftOn());
    EXPECT_EQ(Drafted(), 1);
    EXPECT_EQ(Combo(), 1);
    EXPECT_EQ(gameplay->SlipstreamRunCount(), 1);
    // -1 means that no countdown is running: it begins only with the next step that still sees the
    // same vehicle.
    EXPECT_EQ(Draft().DraftTimer(), -1);
    Steps(1);
    EXPECT_FLOAT_EQ(Draft().DraftTimer(), kDuration - 0.02f);  // the same vehicle: the countdown runs

    // With the step above this makes 99 of the duration's 100 steps, so about 0.02 s is left. The
    // next two steps take the timer past 0 and end the draft.
    Steps(static_cast<int>(kDuration / 0.02f) - 2);
    EXPECT_TRUE(Draft().IsInDraft());
    Steps(2);
    EXPECT_FALSE(Draft().IsInDraft());
    EXPECT_FALSE(Car().DraftOn());
    EXPECT_EQ(DraftEnds(), 1);
    EXPECT_EQ(Combo(), 0);

    ASSERT_TRUE(DraftStarted(2));  // the same vehicle counts as new once the draft is over
    EXPECT_EQ(Combo(), 1);
}

// A new vehicle needs about 27 steps (0.54 s) to count, well within the 2 s a draft lasts, so each
// one extends the chain. The old vehicle is destroyed first so that the ray meets the new one.
TEST_F(Drafts, DifferentVehiclesWithinTheDurationChainTheComboAndStepUpTheEmitters) {
    for (int drafts = 1; drafts <= 3; ++drafts) {
        engine::GameObject& vehicle = VehicleAhead(2, 8);
        ASSERT_TRUE(DraftStarted(drafts));
        engine::destroy(vehicle);
        Steps(1);
    }
    EXPECT_EQ(Combo(), 3);
    // The level is -1 without an effect and 0 after the first draft, so three drafts give level 2.
    EXPECT_EQ(Draft().SlipstreamEffectLevel(), 2);
    EXPECT_EQ(Draft().PlayingEmitterTypes(), (std::vector<int>{1, 2}));
    ASSERT_NE(Emitted(1), nullptr);
    EXPECT_TRUE(Emitted(1)->isPlaying());
    // Both are 2.6 times the template's value: type 1's size goes from 1 to 2.6 and type 2's speed
    // from 2 to 5.2.
    EXPECT_FLOAT_EQ(Emitted(1)->startSize, 2 * 1.3f);
    EXPECT_FLOAT_EQ(Emitted(2)->startSpeed, 2 * 2.6f);
    EXPECT_FALSE(Emitted(5)->isPlaying());
    auto* side = Emitted(1)->transform().find("fx_1");
    EXPECT_FLOAT_EQ(side->localPosition().x, 0.65f);  // Europe
    EXPECT_FLOAT_EQ(Emitted(1)->transform().find("fx_2")->localPosition().x, -0.65f);

    Steps(static_cast<int>(kDuration / 0.02f) + 1);  // the chain runs out
    EXPECT_EQ(Combo(), 0);
    EXPECT_EQ(Draft().SlipstreamEffectLevel(), -1);
    EXPECT_FALSE(Emitted(1)->isPlaying());
    EXPECT_FLOAT_EQ(Emitted(1)->startSize, 1);  // the template's values again
    EXPECT_FLOAT_EQ(Emitted(2)->startSpeed, 2);
}

// A combo level and the emitter types that must play at it; an empty list means that none plays.
struct LevelCase {
    int level;
    std::vector<int> types;
};

class EffectLevels : public Drafts, public testing::WithParamInterface<LevelCase> {};

TEST_P(EffectLevels, EachLevelPlaysItsEmittersAndGivesBackTheTemplatesValues) {
    // The level stops below the combo maximum, so the maximum is raised to let the table reach
    // level 19. The first activation gives level 0, hence one call more than the level.
    shared->maxSlipstreamMultiplier = 20;
    for (int i = 0; i <= GetParam().level; ++i) Draft().ActivateSlipstreamEffect();
    EXPECT_EQ(Draft().SlipstreamEffectLevel(), GetParam().level);
    EXPECT_EQ(Draft().PlayingEmitterTypes(), GetParam().types);
    Draft().DeactivateSlipstreamEffect();
    // All six types are checked, not just those of the level, since the climb passes through lower
    // levels that changed other emitters.
    for (int type = 1; type <= 6; ++type) {
        EXPECT_FLOAT_EQ(Emitted(type)->startSize, 1) << "type " << type;
        EXPECT_FLOAT_EQ(Emitted(type)->startSpeed, 2) << "type " << type;
        EXPECT_FALSE(Emitted(type)->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLevels,
                         testing::Values(LevelCase{0, {1}}, LevelCase{3, {5}}, LevelCase{4, {5}}, LevelCase{6, {3}},
                                         LevelCase{7, {4}}, LevelCase{9, {1, 2, 6}}, LevelCase{12, {3, 4}},
                                         LevelCase{15, {}}, LevelCase{19, {}}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             // GoogleTest needs a unique name for each case, so a level may appear
                             // only once in the table.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(Drafts, TheEffectLevelStopsBelowTheComboMaximum) {
    // Unlimited, 20 activations would reach level 19.
    for (int i = 0; i < 20; ++i) Draft().ActivateSlipstreamEffect();
    EXPECT_EQ(Draft().SlipstreamEffectLevel(), shared->MaxComboIndex() - 1);
}

TEST_F(Drafts, ACollisionEndsTheDraftInTheSameStepWithTheComboReset) {
    VehicleAhead(2, 8);
    ASSERT_TRUE(DraftStarted(1));
    // The contact is handed to the car directly and no step follows, so the draft has to end
    // within that call.
    Contact({1, 0, 0});
    EXPECT_FALSE(Draft().IsInDraft());
    EXPECT_FALSE(Car().DraftOn());
    EXPECT_EQ(Combo(), 0);
    EXPECT_EQ(DraftEnds(), 1);
}

// A turbo ends the draft (the car's turbo start drops the combo); the draft's countdown waits
// for the turbo's end and then runs out.
TEST_F(Drafts, ATurboEndsTheDraftAndItsCountdownWaitsForTheTurbo) {
    engine::GameObject& vehicle = VehicleAhead(2, 8);
    ASSERT_TRUE(DraftStarted(1));
    // This step gets the countdown going; before it the timer is still -1 and there would be
    // nothing to hold during the turbo.
    Steps(1);
    ASSERT_GE(Draft().DraftTimer(), 0);
    gameplay->ActivateTurbo();
    // Without a vehicle ahead no new draft can start after the turbo and refill the timer.
    engine::destroy(vehicle);
    Steps(1);
    EXPECT_FALSE(Draft().IsInDraft());
    EXPECT_FALSE(Car().DraftOn());
    EXPECT_EQ(Combo(), 0);
    const float left = Draft().DraftTimer();
    ASSERT_TRUE(FramesUntil([&] { return !Car().TurboOn(); }, 60 * 10));
    EXPECT_FLOAT_EQ(Draft().DraftTimer(), left);
    Seconds(kDuration);
    EXPECT_EQ(Draft().DraftTimer(), -1);
}

// The ray goes straight along the road: aimed at the car's position plus (0, 1, 10), it leaned
// 12 degrees toward the edge in an outer lane at the road's start and missed the car in front.
TEST_F(Drafts, TheRayLooksStraightAheadInTheOuterLanes) {
    PutOnLane(4);
    VehicleAhead(3, 11);
    // Five steps more than a draft needs, so a ray that met the vehicle in the next lane would
    // have started one by now.
    Steps(kStepsToStart + 5);
    EXPECT_EQ(Drafted(), 0);
    VehicleAhead(4, 11);
    EXPECT_TRUE(DraftStarted(1));
}

TEST_F(Drafts, AgainstTheTrafficTheRayStartsThirtyMetresAhead) {
    environment->currentEnvironment = Environments::Asia;  // lanes 3 and 4 run against the traffic
    PutOnLane(4);
    Steps(1);
    ASSERT_TRUE(Car().WrongDirection());
    // At 10 m the vehicle is nearer than the ray's start and goes unnoticed. It stays there while
    // the one at 36 m, 6 m past the start, gives the draft.
    VehicleAhead(4, 10);
    Steps(kStepsToStart + 5);
    EXPECT_EQ(Drafted(), 0);
    VehicleAhead(4, 36);
    EXPECT_TRUE(DraftStarted(1));
}

TEST_F(Drafts, TheFirstLaneStepAfterADraftSendsTheComboFlyingTheOtherWay) {
    VehicleAhead(2, 8);
    ASSERT_TRUE(DraftStarted(1));
    EXPECT_TRUE(Draft().SlipstreamFlyierCanBeShown());
    // A step to the right must send the flyer left, to -1 on x. The flag is cleared with it, so a
    // further lane step doesn't show the combo again.
    engine::send(Car().gameObject(), "OnRightInputDown");
    Steps(1);
    EXPECT_TRUE(page->ComboFlyerShown());
    EXPECT_EQ(page->ComboFlyerDirection(), engine::Vec3(-1, 0, 0));
    EXPECT_FALSE(Draft().SlipstreamFlyierCanBeShown());
}

// ---- The central lane of the USA road

class UsaDraft : public Drafts {
protected:
    void SetUp() override {
        Drafts::SetUp();
        environment->currentEnvironment = Environments::USA;
    }
};

// No vehicle is placed here: the lane alone starts the draft, between 0.4 and 0.6 s. That is why
// the combo stays at 0 and the effect level at -1. Leaving the lane ends it.
TEST_F(UsaDraft, HalfASecondOnTheCentralLaneStartsADraftWithoutACombo) {
    Seconds(kWait - 0.1f);
    EXPECT_FALSE(Draft().IsInDraft());
    Seconds(0.2f);
    ASSERT_TRUE(Draft().DraftUSAActive());
    EXPECT_TRUE(Car().DraftOn());
    EXPECT_EQ(Drafted(), 1);
    EXPECT_EQ(Combo(), 0);
    EXPECT_EQ(Draft().SlipstreamEffectLevel(), -1);
    engine::send(Car().gameObject(), "OnRightInputDown");
    Steps(2);
    EXPECT_FALSE(Draft().IsInDraft());
    EXPECT_FALSE(Draft().DraftUSAActive());
    EXPECT_EQ(DraftEnds(), 1);
}

TEST_F(UsaDraft, ItRunsOutAfterItsTimeAndComesBackWhileTheCarStaysOnTheLane) {
    ASSERT_TRUE(DraftStarted(1));
    EXPECT_NEAR(Draft().DraftTimer(), 1.2f * kDuration, 0.03f);
    // The draft lasts 1.2 x 2 = 2.4 s and the check comes 0.1 s later. A second draft by then
    // shows that the car doesn't go through the 0.5 s wait again.
    Seconds(1.2f * kDuration + 0.1f);
    EXPECT_EQ(DraftEnds(), 1);
    EXPECT_EQ(Drafted(), 2);
    EXPECT_TRUE(Draft().IsInDraft());
}

TEST_F(UsaDraft, InTheMudTheCentralLaneStopsTheDraftInstead) {
    engine::send(Car().gameObject(), "OnEnterCentralMud");
    // Three times the usual wait, so a draft that was merely late would show up.
    Seconds(1.5f);
    EXPECT_EQ(Drafted(), 0);
    EXPECT_TRUE(Car().IsOnDirt());
}

TEST_F(UsaDraft, TheDraftStaysWhileTheComboBarShows) {
    ASSERT_TRUE(DraftStarted(1));
    // A central lane draft adds no combo itself, so the test raises it to bring up the bar. The
    // stop is then requested directly and must have no effect.
    shared->IncreaseScoreMultiplier();
    ASSERT_TRUE(page->IsComboBarActive());
    Draft().StopUSADraftAction();
    EXPECT_TRUE(Draft().DraftUSAActive());
}

}  // namespace

/*
 * Checks what contacts do to the player's car: lost speed, a push into another lane, sounds and
 * effects, and how boosts, the shield and collision protection change that. The fixture starts a
 * race and lets it run for 2 s before each test. Most tests then hand the car a made-up contact
 * normal or a message and read its speed, lane, body and the listeners' counts; two let real
 * colliders meet. Random draws are fixed beforehand wherever the side of a push matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CarWorld.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/EffectBehaviour.h"

namespace {

using car_testing::CarTest;

constexpr float kKept = 0.5f;    // the shipped speedReductionPerHit is 0.5
constexpr float kPushSpeed = 25;  // an impulse of 2500 on 100 kg

class Hits : public CarTest {
protected:
    // The base set-up must come first. The two seconds let the car get going, since a loss of
    // speed could not be seen on a standing car.
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
        Seconds(2);
    }
    int Sounds() const { return Heard().count("PlayPlayerSound"); }
    int DraftEnds() const { return levelListener->count("OnDraftEnd"); }
};

struct ContactCase {
    engine::Vec3 normal;
    bool frontal;
};

class ContactKinds : public Hits, public testing::WithParamInterface<ContactCase> {};

// |normal.x| of 0.9 and more is a side contact: sound only. Anything else is a frontal hit.
TEST_P(ContactKinds, AFrontalHitCostsSpeedAndALaneASideContactNothing) {
    // Set for the side contacts too: there the car must stay in lane 2 although a push is ready to
    // be drawn.
    random->ranges = {51};  // the push goes toward the higher lane index
    const float before = Car().Speed();
    Contact(GetParam().normal);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(DraftEnds(), 1);  // a running draft would end
    if (GetParam().frontal) {
        EXPECT_NEAR(Car().Speed(), before * kKept, 0.01f);
        EXPECT_FLOAT_EQ(Body().velocity().x, -kPushSpeed);  // away from the coming lane step
        EXPECT_EQ(gameplay->HitsRunCount(), 1);
        EXPECT_TRUE(Car().IsOnCollisionEffect());
    } else {
        EXPECT_FLOAT_EQ(Car().Speed(), before);
        EXPECT_EQ(gameplay->HitsRunCount(), 0);
        EXPECT_FALSE(Car().IsOnCollisionEffect());
    }
    // The impulse is there as soon as the contact returns; the lane is checked a step later.
    Steps(1);
    EXPECT_EQ(Car().CurrentLane(), GetParam().frontal ? 3 : 2);
}

// The second and third normals have length 1 and lie on either side of the limit, 0.89 and 0.9.
// The last two point to -x and show that the sign of x plays no part.
INSTANTIATE_TEST_SUITE_P(Table, ContactKinds,
                         testing::Values(ContactCase{{0, 0, -1}, true}, ContactCase{{0.89f, 0, -0.456f}, true},
                                         ContactCase{{0.9f, 0, -0.436f}, false}, ContactCase{{-1, 0, 0}, false},
                                         ContactCase{{-0.95f, 0, 0.312f}, false}));

struct PushCase {
    int lane;
    int draw;  // the random number in 1 to 100
    int pushedTo;
};

class Pushes : public Hits, public testing::WithParamInterface<PushCase> {};

// In the outer lanes there is only one way to go, whatever the draw. In lane 2 a draw of 50 or
// less leads to lane 1 and a higher one to lane 3. For a draw of 50 the body is first thrown at
// +25 along x, and then the car moves the other way, into lane 1.
TEST_P(Pushes, AFrontalHitPushesAwayFromTheLaneItSendsTheCarTo) {
    PutOnLane(GetParam().lane);
    random->ranges = {GetParam().draw};
    Contact({0, 0, -1});
    const float toward = GetParam().pushedTo > GetParam().lane ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(Body().velocity().x, -toward * kPushSpeed);
    // Long enough for the push to die down and the car to settle on the centre of its new lane.
    Seconds(8);
    EXPECT_EQ(Car().CurrentLane(), GetParam().pushedTo);
    EXPECT_NEAR(Body().position().x, LaneX(GetParam().pushedTo), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Table, Pushes,
                         testing::Values(PushCase{0, 1, 1}, PushCase{0, 99, 1}, PushCase{4, 99, 3}, PushCase{4, 1, 3},
                                         PushCase{2, 51, 3}, PushCase{2, 50, 1}),
                         [](const testing::TestParamInfo<PushCase>& info) {
                             // Test names must be unique within a suite and made of letters,
                             // digits and underscores; lane and draw together give that.
                             return "Lane" + std::to_string(info.param.lane) + "Draw" +
                                    std::to_string(info.param.draw);
                         });

// Takes the pools' "Spawn" of an effect.
class EffectSpawns : public engine::Component {
public:
    static void describe(auto& c) { c.message("Spawn", &EffectSpawns::Spawn); }
    std::vector<EffectBehaviour::EffectSpawnParameters> spawns;

private:
    // Keeps the parameters in order of arrival, so a test can check both how many spawns came and
    // what they asked for.
    void Spawn(EffectBehaviour::EffectSpawnParameters parameters) { spawns.push_back(parameters); }
};

class Effects : public Hits {
protected:
    using ObjectType = DurvantObjectsPool::ObjectType;

    void SetUp() override {
        Hits::SetUp();
        auto& object = engine.createObject("Pools");
        // The pools stay inactive until their list is filled, so that they do not start up with an
        // empty one. Each effect is a bare template that only records its spawns.
        object.setActive(false);
        auto& pools = object.addComponent<DurvantObjectsPool>();
        for (ObjectType type : {ObjectType::FrontCollision, ObjectType::SideCollision}) {
            auto& effectTemplate = engine.createObject("Effect");
            effectTemplate.setActive(false);
            effectTemplate.addComponent<EffectSpawns>();
            pools.poolList.push_back({type, {&effectTemplate}, 1});
        }
        object.setActive(true);
        pools.AddNewItems({});
    }
    // Reads the first object of the pool, so it sees only the spawns that this object received. A
    // pool without objects would make front() invalid, so SetUp has to fill it first.
    const std::vector<EffectBehaviour::EffectSpawnParameters>& Spawned(ObjectType type) {
        engine::GameObject* effect = engine::find<DurvantObjectsPool>()->PoolOf(type)->pool.front().Object();
        return effect->getComponent<EffectSpawns>()->spawns;
    }
};

// The crash shows ahead of the car, a side contact on the side it came from; both follow the car.
TEST_F(Effects, AFrontalHitShowsAheadOfTheCarAndASideContactOnItsSide) {
    Contact({0, 0, -1});
    ASSERT_EQ(Spawned(ObjectType::FrontCollision).size(), 1u);
    const auto& crash = Spawned(ObjectType::FrontCollision).front();
    EXPECT_EQ(crash.spawnTransform.get(), &Car().gameObject());
    EXPECT_NEAR(crash.offset.z, 1.5f, 1e-3f);
    EXPECT_NEAR(crash.offset.y, 1, 1e-3f);
    EXPECT_TRUE(crash.parent);
    // Waits out the half second in which a further hit would be ignored.
    Seconds(0.6f);
    // The normal points away from the other car, so an x of 0.95 means a contact on the car's -x
    // side, and the effect is expected at x -1.
    Contact({0.95f, 0, 0.3f});  // from the -x side
    ASSERT_EQ(Spawned(ObjectType::SideCollision).size(), 1u);
    EXPECT_EQ(Spawned(ObjectType::SideCollision).front().offset, engine::Vec3(-1, 1, 0));
}

TEST_F(Hits, ASecondHitWithinHalfASecondIsIgnoredEntirely) {
    Contact({0, 0, -1});
    Seconds(0.3f);
    Contact({0, 0, -1});
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(DraftEnds(), 1);
    EXPECT_EQ(gameplay->HitsRunCount(), 1);
    // Now 0.55 s after the first hit but only 0.25 s after the ignored one. The sound below shows
    // that an ignored hit does not start the half second again.
    Seconds(0.25f);
    Contact({1, 0, 0});
    EXPECT_EQ(Sounds(), 2);
}

// The turbo and the slipstream boost keep the speed, and their hits start no rate limit.
TEST_F(Hits, InABoostAHitSoundsButCostsNothing) {
    for (bool turbo : {true, false}) {
        if (turbo) gameplay->ActivateTurbo();
        else engine::send(Car().gameObject(), "OnSlipstreamActive", true);
        Seconds(0.5f);
        const float before = Car().Speed();
        const int sounds = Sounds();
        Contact({0, 0, -1});
        // Far less than half a second, so both sounds are heard only if the first hit started no
        // limit.
        Seconds(0.1f);
        Contact({0, 0, -1});
        EXPECT_EQ(Sounds(), sounds + 2) << (turbo ? "turbo" : "slipstream");
        EXPECT_GE(Car().Speed(), before - 0.01f);
        EXPECT_EQ(Car().CurrentLane(), 2);
        EXPECT_FALSE(Car().IsOnCollisionEffect());
        // Ends the turbo of the first round, so that the second round tests the slipstream alone.
        engine::send(Car().gameObject(), "OnTurboActive", false);
    }
}

// ---- Shield

TEST_F(Hits, UnderTheShieldAFrontalHitOnlyTellsTheOtherCarAndASideContactOnlySounds) {
    engine::send(Car().gameObject(), "OnShieldActive", true);
    EXPECT_TRUE(Heard().shieldFx);
    const float before = Car().Speed();
    Contact({0, 0, -1});
    EXPECT_EQ(obstacle->getComponent<car_testing::CarListener>()->count("OnPlayerWithShieldCollison"), 1);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(gameplay->HitsRunCount(), 0);
    // Follows the frontal hit without a pause, so its sound also shows that a hit taken by the
    // shield starts no rate limit.
    Contact({1, 0, 0});
    EXPECT_EQ(Sounds(), 1);
    EXPECT_FLOAT_EQ(Car().Speed(), before);
    Steps(1);
    EXPECT_EQ(Car().CurrentLane(), 2);
}

// The shield's infinite mass is the physics layer's own: the mass comes back, even after a second shield.
TEST_F(Hits, TheShieldMakesTheMassInfiniteAndGivesBackTheCarsOwn) {
    engine::send(Car().gameObject(), "OnShieldActive", true);
    EXPECT_TRUE(std::isinf(Body().mass()));
    // Switched on while the mass is already infinite: if the car stored its mass again here, it
    // would later get back infinity instead of 100.
    engine::send(Car().gameObject(), "OnShieldActive", true);
    engine::send(Car().gameObject(), "OnShieldActive", false);
    EXPECT_FLOAT_EQ(Body().mass(), 100);
    engine::send(Car().gameObject(), "OnShieldActive", false);  // a swap hands over "no shield"
    EXPECT_FLOAT_EQ(Body().mass(), 100);
}

// A heavy car running into the shielded car from behind does not push it; unshielded it would.
TEST_F(Hits, TrafficCannotPushAShieldedCar) {
    // The round without the shield is the control: it proves that the truck really hits hard
    // enough to push the car.
    for (bool shield : {true, false}) {
        engine::send(Car().gameObject(), "OnShieldActive", shield);
        Seconds(1);
        auto& truck = engine.createObject("Truck", &level->Root());
        truck.transform().setPosition(Body().position() - engine::Vec3{0, 0, 6});
        truck.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        auto& body = truck.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setMass(1000);
        body.setConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
        // Ten times the car's mass and 20 m/s faster, so it closes the gap well within the 30
        // steps.
        body.setVelocity({0, 0, Car().Speed() + 20});
        float fastest = 0;
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            fastest = std::max(fastest, Car().Speed());
            // Arithmetic with an infinite mass can end in NaN, which would spread through the
            // positions, so each step is checked.
            ASSERT_TRUE(std::isfinite(Body().position().z));
        }
        // 137 km/h is about 38.06 m/s. The shielded car must stay below 38.56, while the other
        // must be pushed beyond 43.06.
        if (shield) EXPECT_LT(fastest, 137 / 3.6f + 0.5f);
        else EXPECT_GT(fastest, 137 / 3.6f + 5);
        engine::destroy(truck);
        frames(1);
    }
}

// The unshielded hit comes first and changes the velocity by -6 along x and -3.5 along z. The
// velocity is then read anew, so the shielded hit is measured by itself and must change nothing.
TEST_F(Hits, AShooterPushesAsideAndBackButNotThroughTheShield) {
    PutOnLane(0);
    engine::Vec3 before = Body().velocity();
    engine::send(Car().gameObject(), "OnShooterDamage");
    EXPECT_NEAR(Body().velocity().x - before.x, -6, 1e-3f);
    EXPECT_NEAR(Body().velocity().z - before.z, -3.5f, 1e-3f);
    engine::send(Car().gameObject(), "OnShieldActive", true);
    before = Body().velocity();
    engine::send(Car().gameObject(), "OnShooterDamage");
    EXPECT_EQ(Body().velocity(), before);
}

TEST_F(Hits, TheShieldBoosterEquipsTheRunAndShieldsTheCar) {
    engine::send(Car().gameObject(), "OnEquipBooster", BoosterType::Shield);
    EXPECT_TRUE(gameplay->boosterEquipped);
    EXPECT_TRUE(Car().ShieldOn());
    // A booster of another kind must not take the shield away.
    engine::send(Car().gameObject(), "OnEquipBooster", BoosterType::DoubleCoins);
    EXPECT_TRUE(Car().ShieldOn());
}

// With the shield and the turbo boosters the boost button shields the car, the turbo removes the
// shield and its end brings the shield back.
TEST_F(Hits, TheBoostButtonsTurboTakesTheShieldsPlaceUntilItEnds) {
    // Broadcast from the level, so that the boosters reach the objects below it and not just the
    // car.
    engine::broadcast(level->gameObject(), "OnEquipBooster", BoosterType::Shield);
    engine::broadcast(level->gameObject(), "OnEquipBooster", BoosterType::Turbo);
    ASSERT_TRUE(Car().ShieldOn());
    PlayerInputs::Instance()->TurboBoost();
    EXPECT_TRUE(Car().TurboOn());
    EXPECT_FALSE(Car().ShieldOn());
    EXPECT_FALSE(gameplay->StartWithTurbo());
    // Gives the turbo 600 frames to end; if it runs on, the test stops here instead of checking
    // the shield too early.
    ASSERT_TRUE(FramesUntil([&] { return !Car().TurboOn(); }, 60 * 10));
    EXPECT_TRUE(Car().ShieldOn());
}

// ---- Collision protection and trucks

TEST_F(Hits, CollisionProtectionLetsTheCarThroughForItsTimeButATurboKeepsIt) {
    auto* collider = Car().getComponent<engine::Collider>();
    Car().OnCollisionProtectionActivation(true);
    // A trigger reports overlaps but does not collide, which is how the car gets through others.
    EXPECT_TRUE(collider->isTrigger());
    // Looks 0.1 s before and 0.1 s after the end of the protection, so its length is pinned down
    // without relying on a single frame.
    Seconds(gameplay->CollisionProtectionTime() - 0.1f);
    EXPECT_TRUE(collider->isTrigger());
    Seconds(0.2f);
    EXPECT_FALSE(collider->isTrigger());

    gameplay->ActivateTurbo();
    // Switching the protection off during a turbo must leave the collider a trigger, or the
    // boosted car would hit things again.
    Car().OnCollisionProtectionActivation(false);
    EXPECT_TRUE(collider->isTrigger());
}

struct TruckCase {
    int lane;
    int stepTo;  // -1: none running
    int after;
};

class TruckSides : public Hits, public testing::WithParamInterface<TruckCase> {};

// With a lane change running, the car goes back to the lane it came from: 2 to 3 ends in 2. With
// none running it moves to a neighbouring lane, from 0 to 1 or from 4 to 3. The lane changes with
// the message itself, before any step.
TEST_P(TruckSides, ATrucksSideSendsTheCarBack) {
    PutOnLane(GetParam().lane);
    if (GetParam().stepTo >= 0) {
        // The control is pressed and not released, so it would still count as held after the
        // collision.
        engine::send(Car().gameObject(), GetParam().stepTo > GetParam().lane ? "OnRightInputDown" : "OnLeftInputDown");
        Steps(1);
        ASSERT_EQ(Car().CurrentLane(), GetParam().stepTo);
    }
    engine::send(Car().gameObject(), "OnTruckLateralcollision");
    EXPECT_EQ(Car().CurrentLane(), GetParam().after);
    Steps(1);
    EXPECT_EQ(Car().CurrentLane(), GetParam().after);  // the held control was dropped
}

INSTANTIATE_TEST_SUITE_P(Table, TruckSides,
                         testing::Values(TruckCase{0, -1, 1}, TruckCase{1, -1, 2}, TruckCase{2, -1, 1},
                                         TruckCase{4, -1, 3}, TruckCase{2, 3, 2}, TruckCase{2, 1, 2}),
                         [](const testing::TestParamInfo<TruckCase>& info) {
                             // The 1 is added because a minus sign is not allowed in a test name:
                             // To0 stands for no lane change, To4 for one into lane 3.
                             return "Lane" + std::to_string(info.param.lane) + "To" +
                                    std::to_string(info.param.stepTo + 1);
                         });

// ---- A real crash

TEST_F(Hits, ACarDrivingIntoAParkedObstacleLosesSpeedAndIsPushedALaneAside) {
    // A draw of 10 sends the car to the lower lane, from 2 to 1.
    random->ranges = {10};
    obstacleCollider();
    obstacle->transform().setPosition({LaneX(2), 0, Body().position().z + 15});
    float speed = 0;  // before the hit (the obstacle ahead is drafted first)
    // The speed is stored on each frame until the hit is counted, so it ends up as the last value
    // before the crash. A value taken at the start would miss what the car gained on the way.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (gameplay->HitsRunCount() == 1) return true;
            speed = Car().Speed();
            return false;
        },
        60 * 3));
    EXPECT_NEAR(Car().Speed(), speed * kKept, 0.01f);
    // Time to change lanes and drive on; the checks below show that the car did not stay stuck
    // behind the obstacle.
    Seconds(6);
    EXPECT_EQ(Car().CurrentLane(), 1);
    EXPECT_GT(Body().position().z, obstacle->transform().position().z + 2);  // past it
}

}  // namespace

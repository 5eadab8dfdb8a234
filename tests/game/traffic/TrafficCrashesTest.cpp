/*
 * Checks what a crash sets off beyond the car itself: mission reports, destruction ids,
 * achievements, coins, pooled effects and the special rules of the ufo, plane, firetruck, tank,
 * turbo and shield. A test places a car, runs a frame, clears or reads the recorders and then
 * triggers the event, so that just its consequences are compared. The mission log is a vector,
 * which makes the order of the reports part of the expectation. Tests about effects create the
 * pools first, because the cars take their sparks and cracks from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedRandom.h"
#include "TrafficCarWorld.h"
#include "game/traffic/ExplosionTriggerBehaviour.h"
#include "platform/physics/Collider.h"

namespace {

using traffic_testing::TrafficCarTest;
using ObjectType = DurvantObjectsPool::ObjectType;

// Lets a list be written inside a test macro: the preprocessor would split a bare braced list at
// its commas, while the parentheses of a call keep it together as one argument.
std::vector<MissionType> Missions(std::initializer_list<MissionType> list) { return list; }

// One contact and the reports it must produce. The missions are listed in the order in which they
// have to arrive.
struct ReportCase {
    const char* name;
    int lane;
    engine::Vec3 normal;
    bool asia;
    std::vector<MissionType> missions;
    bool destroyed;  // reported with its id and credited to the achievements
};

// What a contact with the player tells the missions, the destruction report and the achievements.
TEST_F(TrafficCarTest, AContactWithThePlayerReportsToTheMissionsAndADestructionIsCredited) {
    // A car pushed at the road's edge reports twice: lane 0 with a normal of -1 gives
    // MoveAwayTraffic for the push, then DestroyTraffic for the crash, and its id 7 is logged. The
    // same push in the middle of the road ends after the first report.
    const ReportCase cases[] = {
        {"side push in a middle lane", 2, {1, 0, 0}, false, Missions({MissionType::MoveAwayTraffic}), false},
        {"crushed in the edge lane", 0, {-1, 0, 0}, false,
         Missions({MissionType::MoveAwayTraffic, MissionType::DestroyTraffic}), true},
        {"rear bump", 2, {0, 0, 1}, false, Missions({MissionType::BumpOnTraffic}), false},
        {"head-on in a wrong-way lane", 4, {0, 0, -1}, true,
         Missions({MissionType::BumpOnTraffic, MissionType::DestroyTraffic}), false},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        environment->currentEnvironment = c.asia ? Environments::Asia : Environments::Europe;
        OpponentKinematics& car = TrafficCar(c.lane, 30);
        car.vehicleId = 7;
        frames(1);
        // Emptied after the car's first frame, so that the logs hold nothing but what the contact
        // below produces.
        log->missions.clear();
        log->destroyedCars.clear();
        progression.events.clear();
        Contact(car, c.normal);
        EXPECT_EQ(log->missions, c.missions);
        EXPECT_EQ(log->destroyedCars, c.destroyed ? std::vector<int>{7} : std::vector<int>{});
        // The wrong-way smash is credited too, though it sends no id of its own.
        const bool credited = c.destroyed || car.IsExploded();
        EXPECT_EQ(progression.Count(AchievementType::DESTROY_VEHICLE_EASY), credited ? 1 : 0);
        EXPECT_EQ(progression.Count(AchievementType::DESTROY_VEHICLE_MEDIUM), credited ? 1 : 0);
        engine::destroy(car.gameObject());
        frames(1);
    }
}

TEST_F(TrafficCarTest, HitEffectsComeFromTheSideOrBackAtMostEveryHalfSecond) {
    DurvantObjectsPool& pools = EffectPools();
    spawner->SetRandom(std::make_unique<ScriptedRandom>());
    OpponentKinematics& car = TrafficCar(2, 30);
    frames(1);
    // The normal is that of a rear hit, but the contact point lies 1.5 metres in front of the
    // car's centre, and the point decides here.
    Contact(car, {0, 0, 1}, 1.5f);  // ahead of the centre: no effects at all
    EXPECT_EQ(Taken(pools, ObjectType::Sparks), 0);
    Seconds(2);  // the swerve is over
    Contact(car, {0, 0, 1}, -2);
    EXPECT_EQ(Taken(pools, ObjectType::Sparks), 1);
    EXPECT_EQ(Taken(pools, ObjectType::Explosion), 1);
    EXPECT_EQ(Taken(pools, ObjectType::Smoke), 1);
    // The pool holds two explosions, so the loop looks for the one that is taken.
    for (const auto& entry : pools.PoolOf(ObjectType::Explosion)->pool) {
        if (!entry.isFree) {
            EXPECT_EQ(entry.Object()->transform().parent(), &car.transform());  // attached to the car
        }
    }
    Seconds(0.2f);
    Contact(car, {1, 0, 0});  // too soon after the last effects
    // A second Sparks is still free in the pool of two, so a count that stays at 1 means that none
    // was asked for.
    EXPECT_EQ(Taken(pools, ObjectType::Sparks), 1);
    // The car was bumped and pushed but never destroyed, so the big explosion stays in its pool.
    EXPECT_EQ(Taken(pools, ObjectType::CarExplosion), 0);
}

// Runs the same encounter once with each vehicle; the branches at the end of the test hold what
// differs between them.
class FlyingThroughTraffic : public TrafficCarTest, public testing::WithParamInterface<CarId> {};

// Entered by the ufo a car is swallowed: paid, put out of sight behind, no explosion and no
// report; the plane flies through it and only counts it.
TEST_P(FlyingThroughTraffic, TheUfoSwallowsACarItEntersAndThePlaneOnlyCountsIt) {
    const CarId carId = GetParam();
    // The vehicle has to be chosen before the event is sent, because the event carries just a
    // position and the swap takes the vehicle from the player's car.
    Car().SetTransformInto(carId == CarId::Ufo ? TrasformType::Ufo : TrasformType::Plane);
    engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
    frames(2);
    // Stops the test if the swap did not happen, since the checks below would then describe the
    // normal car.
    ASSERT_EQ(gameplay->CurrentSpecialCar(), carId);
    OpponentKinematics& car = TrafficCar(1, 20);
    frames(1);
    const int coins = Coins();
    const float z = car.transform().position().z;
    car.onTriggerEnter(*Car().getComponent<engine::Collider>());
    EXPECT_EQ(progression.specialKills, std::vector<CarId>{carId});
    // The number reported with the vehicle equals the lane the car was placed in: 1 here, and 3 in
    // the turbo test.
    EXPECT_EQ(progression.specialWrongLane, (std::vector<std::pair<CarId, int>>{{carId, 1}}));
    EXPECT_FALSE(car.IsExploded());
    EXPECT_TRUE(log->destroyedCars.empty());
    if (carId == CarId::Ufo) {
        EXPECT_EQ(Coins() - coins, car.CoinsForCrashSpecial());
        // The car stood about 20 metres ahead of the player, so 300 metres back puts it far
        // behind, where it is out of sight without having exploded.
        EXPECT_NEAR(car.transform().position().z, z - 300, 1);
        EXPECT_EQ(CarLog().swallowed, std::vector<engine::GameObject*>{&car.gameObject()});
    } else {
        EXPECT_EQ(Coins(), coins);
        EXPECT_NEAR(car.transform().position().z, z, 1);
    }
}

// The generator names the two runs after their vehicle instead of an index. GoogleTest accepts
// just letters, digits and underscores in such a name.
INSTANTIATE_TEST_SUITE_P(Vehicles, FlyingThroughTraffic, testing::Values(CarId::Ufo, CarId::Plane),
                         [](const testing::TestParamInfo<CarId>& info) { return std::string(carIdName(info.param)); });

TEST_F(TrafficCarTest, DrivenThroughInATurboACarCountsForTheTurboMissions) {
    gameplay->ActivateTurbo();
    OpponentKinematics& car = TrafficCar(3, 20);
    frames(1);
    // Cleared after the turbo has started, so that a report caused by the start itself cannot get
    // into the comparison.
    log->missions.clear();
    car.onTriggerEnter(*Car().getComponent<engine::Collider>());
    EXPECT_EQ(log->missions, Missions({MissionType::DestroyCarsInTurbo, MissionType::DestroyTraffic}));
    // An assertion that ends the test, because the next check reads element 0.
    ASSERT_EQ(progression.turboWrongLane.size(), 1u);
    EXPECT_EQ(progression.turboWrongLane[0],
              std::make_pair(static_cast<std::int32_t>(MissionType::DestroyCarsInTurboWrongLane), 3));
    EXPECT_TRUE(car.IsExploded());
}

TEST_F(TrafficCarTest, TheShieldTakesTheCarItHitsAndIsSpent) {
    Collect(ObjectType::BonusShield);
    frames(1);
    // Without this check the final one could pass merely because the shield was never on.
    ASSERT_TRUE(Car().ShieldOn());
    OpponentKinematics& car = TrafficCar(2, 10);
    frames(1);
    const int coins = Coins();
    engine::send(car.gameObject(), "OnPlayerWithShieldCollison", Car().getComponent<engine::Collider>());
    EXPECT_TRUE(car.IsExploded());
    // A car lost to the shield pays the normal coins, not the special ones that a weapon earns.
    EXPECT_EQ(Coins() - coins, car.CoinsForCrashNormal());
    EXPECT_FALSE(Car().ShieldOn());

    // A shield still on when the player leaves a car is spent on it too.
    Collect(ObjectType::BonusShield);
    frames(1);
    ASSERT_TRUE(Car().ShieldOn());
    OpponentKinematics& other = TrafficCar(3, 10);
    frames(1);
    // The exit is delivered without an entry before it: leaving a car is enough to use up the
    // shield.
    other.onTriggerExit(*Car().getComponent<engine::Collider>());
    EXPECT_FALSE(Car().ShieldOn());
}

TEST_F(TrafficCarTest, AHosedCarCountsAtOnceAndPaysWhenItLeavesTheRoad) {
    OpponentKinematics& car = TrafficCar(3, 15);
    frames(1);
    log->missions.clear();
    const int coins = Coins();
    engine::send(car.gameObject(), "OnFiretruckHit");
    engine::send(car.gameObject(), "OnFiretruckHit");  // the stream stays on it: counted once
    EXPECT_TRUE(car.IsWandering());
    EXPECT_EQ(log->missions, Missions({MissionType::DestroyTraffic}));
    EXPECT_EQ(progression.specialKills, std::vector<CarId>{CarId::Firetruck});
    EXPECT_EQ(progression.Count(AchievementType::DESTROY_VEHICLE_EASY), 1);
    // No coins yet: the hit is credited to missions, kills and achievements at once, but the
    // payment waits until the car has exploded.
    EXPECT_EQ(Coins(), coins);
    FramesUntil([&] { return car.IsExploded(); }, 300);
    EXPECT_TRUE(car.IsExploded());
    // Lane 3 lies right of the centre, so the car has to leave on the side of positive x, beyond
    // kWanderingEdge.
    EXPECT_GT(car.transform().position().x, OpponentKinematics::kWanderingEdge);  // pushed to its own side
    EXPECT_EQ(Coins() - coins, car.CoinsForCrashSpecial());
    // The achievement counts this car twice, once for the hit and once for the explosion at the
    // edge, while the coins are paid a single time.
    EXPECT_EQ(progression.Count(AchievementType::DESTROY_VEHICLE_EASY), 2);
}

TEST_F(TrafficCarTest, ACarInTheUfosBeamIsOutOfPlayAndWeightless) {
    OpponentKinematics& car = TrafficCar(2, 80);  // far enough that the player does not reach it
    frames(1);
    engine::send(car.gameObject(), "OnTrappedByUfo");
    EXPECT_TRUE(car.IsExploded());
    // As a trigger the car no longer gives solid contacts, so nothing can bump it while it hangs
    // in the beam.
    EXPECT_TRUE(car.getComponent<engine::Collider>()->isTrigger());
    const float height = car.transform().position().y;
    Seconds(0.5f);
    EXPECT_NEAR(car.transform().position().y, height, 0.01f);
    EXPECT_NEAR(car.OpponentRigidbody()->velocity().length(), 0, 0.01f);
}

// A shot at a car in one lane. `right` is the side the tank fires to, and `inside` says whether
// the car has entered the shot area before.
struct ShotCase {
    int lane;
    bool right;
    bool inside;
    bool hit;
};

// The spawn manager relays the tank's shot to the cars it placed; a shot hits its own side of the
// area, never the central lane.
TEST_F(TrafficCarTest, TheTanksShotHitsTheCarsInItsAreaOnItsSide) {
    DurvantObjectsPool& pools = EffectPools();
    // A shot to the right hits lanes 3 and 4 and one to the left hits lane 0. Lane 2 is missed
    // from both sides, and the last row shows that the right side alone is not enough for a car
    // outside the area.
    const ShotCase cases[] = {{4, true, true, true},  {3, true, true, true},   {2, true, true, false},
                              {1, true, true, false}, {0, false, true, true},  {2, false, true, false},
                              {3, false, true, false}, {4, true, false, false}};
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << (c.right ? " right" : " left"));
        OpponentKinematics& car = TrafficCar(c.lane, 40);
        frames(1);
        if (c.inside) engine::send(car.gameObject(), "OnTankShotAreaEnter");
        const int coins = Coins();
        const int cracks = Taken(pools, ObjectType::AsphaltCrack);
        engine::send(car.gameObject(), "OnTankShot", c.right);
        EXPECT_EQ(car.IsExploded(), c.hit);
        EXPECT_EQ(Coins() - coins, c.hit ? car.CoinsForCrashSpecial() : 0);
        EXPECT_EQ(Taken(pools, ObjectType::AsphaltCrack) - cracks, c.hit ? 1 : 0);
        engine::send(car.gameObject(), "OnTankShotAreaExit");
        engine::destroy(car.gameObject());
        // The pool has two cracks and three rows take one, so without the pause the first two hits
        // would still hold both when lane 0 is shot at.
        Seconds(2.1f);  // the cracks go back
    }
}

TEST_F(TrafficCarTest, TunnelLightsShineOnlyInAsia) {
    for (const Environments place : {Environments::Asia, Environments::Europe}) {
        environment->currentEnvironment = place;
        OpponentKinematics& car = TrafficCar(1, 40);
        auto& lamp = engine.createObject("TunnelLight", &car.transform());
        car.tunnelLights.emplace_back(&lamp);
        // The lamp is attached after the car has become active, so the reset is what has to switch
        // it for the current environment.
        car.OnReset();
        EXPECT_EQ(lamp.activeSelf(), place == Environments::Asia);
        engine::destroy(car.gameObject());
        frames(1);
    }
}

TEST_F(TrafficCarTest, TheDeadFlagLastsUntilTheNextResetAndALaneNudgeStaysOnTheRoad) {
    OpponentKinematics& car = TrafficCar(4, 40);
    engine::send(car.gameObject(), "OnDead");
    EXPECT_TRUE(car.PlayerIsDead());
    car.OnReset();
    EXPECT_FALSE(car.PlayerIsDead());
    // True moves one lane up and false one lane down. From lane 4 the move up has no lane to go to
    // and is dropped, then the move down gives 3.
    engine::send(car.gameObject(), "OnChangeLane", true);
    EXPECT_EQ(car.CurrentLane(), 4);
    engine::send(car.gameObject(), "OnChangeLane", false);
    EXPECT_EQ(car.CurrentLane(), 3);
}

TEST_F(TrafficCarTest, AnAssetTriggerAsksThePlayersCarForDebris) {
    auto& asset = engine.createObject("Billboard");
    asset.addComponent<engine::BoxCollider>().setTrigger(true);
    auto& trigger = asset.addComponent<ExplosionTriggerBehaviour>();
    auto& other = engine.createObject("Other");
    auto& otherCollider = other.addComponent<engine::BoxCollider>();
    // An ordinary collider comes first, to show that the trigger tells the player's car from other
    // objects and does not answer to every entry.
    trigger.onTriggerEnter(otherCollider);
    EXPECT_EQ(CarLog().debris, 0);
    trigger.onTriggerEnter(*Car().getComponent<engine::Collider>());
    EXPECT_EQ(CarLog().debris, 1);
}

}  // namespace

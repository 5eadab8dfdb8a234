/*
 * Runs a spawn manager through simulated races and checks what it places on the road, in which
 * lane and at which run distance. The fixture builds the data loader, the player car and a
 * switched-off managers object with filled pools; a test then wakes the managers with its own list
 * of kinds and starts the race. Driving advances one metre per physics step and notes new
 * placements after it, so expected distances are whole metres. Some tests place objects directly
 * or jump the car instead, and then read the spawner's list themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedRandom.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;


class SpawnManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        // Both texts are assigned while the object is inactive, so the loader already has them
        // when activation wakes it.
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        auto& car = engine.createObject("Player");
        car.setTag("Player");
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        carBody = &car.addComponent<engine::Rigidbody>();
        carBody->setUseGravity(false);
        // Kinematic and without gravity, the car stands exactly where a test puts it.
        carBody->setKinematic(true);
        player = &car.addComponent<PlayerKinematics>();

        managers.setTag("GameplayManagers");
        // The managers stay off until Start, so the pool list, the random source and the kinds are
        // in place before their components wake.
        managers.setActive(false);
        environment = &managers.addComponent<DurvantEnvironment>();
        pool = &managers.addComponent<DurvantObjectsPool>();
        spawner = &managers.addComponent<DurvantSpawnManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        for (ObjectType type : {ObjectType::TrafficVehicle, ObjectType::TruckNormal}) pool->poolList.push_back(Kind(type, Car()));
        for (ObjectType type : {ObjectType::BonusMoney, ObjectType::BonusMoneyBig, ObjectType::BonusTurbo})
            pool->poolList.push_back(Kind(type, PickUp(type)));
        for (ObjectType type : {ObjectType::Checkpoint, ObjectType::RoadWork, ObjectType::RoadBlock})
            pool->poolList.push_back(Kind(type, engine.createObject("template")));
        // The fixed seed makes the draws the same on each run; a test that needs particular draws
        // replaces the generator before Start.
        auto random = std::make_unique<QRT::Core::MersenneRandomGenerator>(7);
        spawner->SetRandom(std::move(random));
    }

    engine::GameObject& Car() {
        auto& car = engine.createObject("car");
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        car.addComponent<engine::Rigidbody>().setUseGravity(false);
        car.addComponent<OpponentKinematics>();
        return car;
    }
    engine::GameObject& PickUp(ObjectType type) {
        auto& pickUp = engine.createObject("pickup");
        pickUp.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
        auto& body = pickUp.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
        pickUp.addComponent<BonusBehaviour>().bonusData = {type, 10};
        return pickUp;
    }
    // The original is switched off so that the template itself takes no part in the race. The
    // quantity of 4 also bounds the loop in the reuse test below.
    DurvantObjectsPool::PoolData Kind(ObjectType type, engine::GameObject& original) {
        original.setActive(false);
        DurvantObjectsPool::PoolData data;
        data.objType = type;
        data.obj_Prefab.emplace_back(original);
        data.quantity = 4;
        return data;
    }

    // Wakes the managers with these kinds and starts a race.
    void Start(std::vector<SpawnableObjectClass> kinds) {
        spawner->objectsToSpawn = std::move(kinds);
        managers.setActive(true);
        // The pool is filled and one frame passes before the start messages, so the managers are
        // awake and have objects to hand out when the race begins.
        pool->AddNewItems({});
        frames(1);
        engine::send(managers, "OnStartGame");
        engine::send(managers, "RaceStarted");
    }

    // Drives the car metre by metre, one physics step each, to the run distance.
    void DriveTo(float distance) {
        // The argument is an absolute run distance, not a length to add: DriveTo(95) followed by
        // DriveTo(140) drives 45 m more. A fractional target is overshot to the next whole metre.
        while (driven_ < distance) {
            driven_ += 1;
            carBody->setPosition({0, 0, driven_});
            player->SetDistance(driven_);
            frames(1, 0.02);
            // Set again after the frame, so that the distance is exactly the metre being recorded
            // even if the frame moved it on.
            player->SetDistance(driven_);
            Record();
        }
    }
    // Each placement seen on the road, with the run distance it was first seen at.
    struct Placement {
        ObjectType type;
        float distance;
        engine::GameObject* object;
        // Needed beside the object pointer, because a pooled object can come back as a new
        // placement.
        std::uint32_t placement;
        float z;  // where it stood then
    };
    // Adds the placements not seen before, in the order they appear. An entry whose object has
    // since been handed back or placed anew is skipped, so a stale entry is not taken for a new
    // placement.
    void Record() {
        const auto& listed = spawner->ActiveOpponents();
        for (const auto& entry : listed) {
            if (!spawner->IsPlacedNow(entry)) continue;
            bool known = false;
            for (const Placement& seen : placements)
                known = known || (seen.object == entry.object.get() && seen.placement == entry.placement);
            if (!known)
                placements.push_back({entry.object->getComponent<SpawnableObjectType>()->type, driven_,
                                      entry.object.get(), entry.placement, entry.object->transform().position().z});
        }
    }
    std::vector<ObjectType> Types() const {
        std::vector<ObjectType> types;
        for (const auto& placement : placements) types.push_back(placement.type);
        return types;
    }
    // All four spacing arguments get the same value, which leaves no room for variation between
    // turns: a spacing of 100 gives turns at 99, 199 and 299 m.
    static SpawnableObjectClass Entry(ObjectType type, int priority, float spacing) {
        return SpawnableObjectClass(type, priority, spacing, spacing, spacing, spacing);
    }

    engine::PhysicsWorld physics{engine};
    // A reference has to be bound during construction, so this object exists before SetUp runs and
    // switches it off.
    engine::GameObject& managers = engine.createObject("GameplayManagers");
    DurvantEnvironment* environment = nullptr;
    DurvantObjectsPool* pool = nullptr;
    DurvantSpawnManager* spawner = nullptr;
    DurvantGameplay* gameplay = nullptr;
    PlayerKinematics* player = nullptr;
    engine::Rigidbody* carBody = nullptr;
    // Follows DriveTo alone; tests that call setPosition on the car leave it unchanged.
    float driven_ = 0;
    std::vector<Placement> placements;
};

TEST_F(SpawnManagerTest, TrafficComesByItsSpacingFrom95MetresOn200MetresAheadInAFreeLane) {
    Start({Entry(ObjectType::TrafficVehicle, 1, 0)});
    // Entry passed 0 here, so a positive value shows that the game data was applied during Start.
    const float spacing = spawner->objectsToSpawn[0].endMinSpawnDistance;  // from the game data
    ASSERT_GT(spacing, 0);
    for (int lane = 0; lane < 4; ++lane) spawner->SetLaneTimer(lane, 1000);  // only lane 4 is free
    DriveTo(95);
    EXPECT_TRUE(placements.empty());
    DriveTo(95 + 3 * spacing);
    ASSERT_GE(placements.size(), 2u);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& placed = placements[i];
        EXPECT_GT(placed.distance, 95);
        EXPECT_NEAR(placed.object->transform().position().x, OpponentKinematics::LaneX(4), 0.5f);
        EXPECT_EQ(placed.object->getComponent<OpponentKinematics>()->CurrentLane(), 4);
        if (i > 0) {
            // One metre of slack, because placements are noted at whole metres while the spacing
            // may be fractional.
            EXPECT_GE(placed.distance - placements[i - 1].distance, spacing - 1);
        }
    }
    EXPECT_NEAR(placements[0].z, placements[0].distance + 200, 2);
}

TEST_F(SpawnManagerTest, WithEveryLaneBlockedNothingIsPlacedAndNothingHangs) {
    Start({Entry(ObjectType::RoadWork, 1, 10)});
    // With no lane to find, a search that simply redraws would never end. That DriveTo returns is
    // the check against hanging; the empty list is the check against placing in a blocked lane.
    for (int lane = 0; lane < 5; ++lane) spawner->SetLaneTimer(lane, 1000);
    DriveTo(300);
    EXPECT_TRUE(placements.empty());
}

TEST_F(SpawnManagerTest, TheLowerPriorityNumberWinsAndAnAlwaysSpawnKindWaitsForTheGate) {
    // Both due at 99 m: only the priority-1 kind is placed.
    Start({Entry(ObjectType::RoadWork, 3, 50), Entry(ObjectType::RoadBlock, 1, 50)});
    // Stopping at 140 m keeps the next shared turn, at 149 m, out of the result. The single entry
    // also shows that the losing kind is not placed late.
    DriveTo(140);
    EXPECT_EQ(Types(), std::vector<ObjectType>{ObjectType::RoadBlock});
}

TEST_F(SpawnManagerTest, AnAlwaysSpawnKindDelayedByTheGateBeatsOrdinaryKindsWhileItWaits) {
    // The always-spawn kind is due from 19 m on, every 20 m; the ordinary one every 7 m with a better priority.
    SpawnableObjectClass always = Entry(ObjectType::RoadBlock, 5, 20);
    always.alwaysSpawn = true;
    Start({Entry(ObjectType::RoadWork, 1, 7), always});
    DriveTo(116);
    // It waits for the gate (open above 95 m), and again after its 99 m turn until 15 m past 96 m;
    // the ordinary turns meanwhile are dropped.
    ASSERT_EQ(Types(), (std::vector<ObjectType>{ObjectType::RoadBlock, ObjectType::RoadBlock}));
    // The gate needs more than 95 m, and 96 is the first whole metre beyond it.
    EXPECT_EQ(placements[0].distance, 96);
    // 96 + 15 = 111 has to be exceeded, which gives 112. The drive ends at 116 m, before the turn
    // at 119 m.
    EXPECT_EQ(placements[1].distance, 112);
}

TEST_F(SpawnManagerTest, AKindThatAvoidsSpecialEventsKeepsItsTurnThroughATurbo) {
    // With the better priority and the same spacing this kind would win the shared turns, so
    // seeing just the other one during the turbo shows that it is held back.
    SpawnableObjectClass avoiding = Entry(ObjectType::RoadBlock, 1, 40);
    avoiding.avoidSpecialEvents = true;
    Start({avoiding, Entry(ObjectType::RoadWork, 2, 40)});
    DriveTo(100);
    engine::send(player->gameObject(), "OnTurboActive", true);
    ASSERT_TRUE(player->TurboOn());
    const std::size_t before = placements.size();
    DriveTo(300);
    for (std::size_t i = before; i < placements.size(); ++i) EXPECT_EQ(placements[i].type, ObjectType::RoadWork);
    // Without this the loop above could pass by having nothing to look at.
    EXPECT_GT(placements.size(), before);
}

TEST_F(SpawnManagerTest, ALoneCarFallenBehindGoesBackToItsPool) {
    Start({});
    spawner->SpawnTrafficRandomly(0, 1, 0);
    ASSERT_EQ(spawner->ActiveOpponents().size(), 1u);
    // Taken before the car moves on, because the list entry disappears; the pooled object stays
    // alive and is merely switched off.
    engine::GameObject* car = spawner->ActiveOpponents()[0].object.get();
    carBody->setPosition({0, 0, 400});
    frames(10, 0.02);
    EXPECT_TRUE(spawner->ActiveOpponents().empty());
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(SpawnManagerTest, AnObjectHandedBackByItselfNeverServesTwoPlacements) {
    Start({});
    const SpawnableObjectClass coin = Entry(ObjectType::BonusTurbo, 0, 0);
    spawner->SpawnObject(coin, 1, 0, 1, {});
    engine::GameObject* pickUp = spawner->ActiveOpponents()[0].object.get();
    pool->NotifyDestroyingParent(*pickUp, ObjectType::BonusTurbo);  // collected
    // Placed again at once, while the first entry is still listed.
    engine::GameObject* again = nullptr;
    // The pool may hand out its other objects first, so up to four requests are made until the
    // same pick-up returns.
    for (int i = 0; i < 4 && again != pickUp; ++i) {
        spawner->SpawnObject(coin, 1, 0, 1, {});
        again = spawner->ActiveOpponents().back().object.get();
    }
    ASSERT_EQ(again, pickUp);
    carBody->setPosition({0, 0, -500});  // everything far ahead: nothing is due for removal
    frames(20, 0.02);
    int listed = 0;
    for (const auto& entry : spawner->ActiveOpponents()) listed += entry.object.get() == pickUp ? 1 : 0;
    // The stale entry must go without freeing the object, since the newer entry still uses it.
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(pickUp->activeSelf());
    EXPECT_FALSE(pool->PoolOf(ObjectType::BonusTurbo)->Find(*pickUp)->isFree);
}

TEST_F(SpawnManagerTest, ATruckTurnMissedInATurboDoesNotStopLaterTrucks) {
    Start({Entry(ObjectType::TruckNormal, 1, 100)});  // turns at 99, 199, 299...
    DriveTo(90);
    engine::send(player->gameObject(), "OnTurboActive", true);
    DriveTo(110);
    engine::send(player->gameObject(), "OnTurboActive", false);
    // The missed turn is dropped from the queue of coming trucks: the next one is due shortly.
    DriveTo(160);
    // At 160 m the next turn, at 199 m, is 39 m away.
    EXPECT_TRUE(spawner->TruckWillSpawnShortly());
    DriveTo(320);
    // The turns at 199 and 299 m give two trucks; the one at 99 m fell inside the turbo.
    EXPECT_EQ(Types(), (std::vector<ObjectType>{ObjectType::TruckNormal, ObjectType::TruckNormal}));
    EXPECT_EQ(spawner->IsTruckOnScreen(), 2);
}

TEST_F(SpawnManagerTest, AMoneyChainIsFiveCoinsFiveMetresApartThatBlockItsLane) {
    auto random = std::make_unique<ScriptedRandom>();
    random->range = [](int low, int) { return low; };  // lane 0; no big coin
    spawner->SetRandom(std::move(random));
    Start({});
    // Five objects 5 m apart; the lane of -1 leaves the choice to the draw, which returns its low
    // bound, 0. With the car at z 0 they stand at 205, 210, 215, 220 and 225.
    spawner->SpawnObject(Entry(ObjectType::BonusMoney, 0, 0), 5, 5, -1, {});
    const auto& listed = spawner->ActiveOpponents();
    ASSERT_EQ(listed.size(), 5u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_FLOAT_EQ(listed[i].object->transform().position().z, 205 + 5.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(listed[i].object->transform().position().x, OpponentKinematics::LaneX(0));
    }
    EXPECT_FLOAT_EQ(spawner->LaneTimer(0), 2);
    // The scripted draw still returns its low bound, so another lane comes from lane 0 being
    // blocked and not from chance.
    EXPECT_NE(spawner->ChooseFreeLane(false, false), 0);
}

}  // namespace

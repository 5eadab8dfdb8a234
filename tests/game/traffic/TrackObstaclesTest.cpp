/*
 * Checks the stretches that close a lane: road works in New York and the central guard rail in the
 * USA, with their pieces, their effect on traffic and what happens when the car meets them. The
 * fixture hangs the car and the switched-off managers under a level root, with listeners that
 * count messages, and scripts the random draws. Starting a race fixes the lengths and gaps of the
 * stretches, so that tests can predict the metre of each event. Driving then goes one metre per
 * frame and copies each new placement, in order, for the tests to filter by type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedRandom.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/GuardRailBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/RoadWorkBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/traffic/TrackObstaclesManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

// Counts the messages the road works and the guard rail send to the car and under the level root.
class Listener : public engine::Component {
public:
    // Messages are matched by these strings, so a renamed message would leave its counter at zero
    // without any error.
    static void describe(auto& c) {
        c.message("HitBarrier", &Listener::OnHitBarrier);
        c.message("OnEnterCentralMud", &Listener::OnEnterMud);
        c.message("OnExitCentralMud", &Listener::OnExitMud);
        c.message("ChangeLaneForRoadWorks", &Listener::OnChangeLane);
    }
    // Running totals that are never reset; a test with several hits compares against its own
    // growing count.
    int hitBarrier = 0, enterMud = 0, exitMud = 0, changeLane = 0;

private:
    void OnHitBarrier() { ++hitBarrier; }
    void OnEnterMud() { ++enterMud; }
    void OnExitMud() { ++exitMud; }
    void OnChangeLane() { ++changeLane; }
};

class TrackObstaclesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The level root comes first because the car and the managers are created as its children,
        // which is how messages sent under the root reach them.
        auto& level = engine.createObject("Level");
        auto& root = level.addComponent<LevelRoot>();
        root.worldBoundsMin = {-100, -10, -100};
        root.worldBoundsMax = {100, 10, 100};
        // Two listeners, because the messages go to different places: barrier hits are read here,
        // entering and leaving the mud on the car's own listener.
        levelListener = &level.addComponent<Listener>();

        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        auto& car = engine.createObject("Player", &level.transform());
        car.setTag("Player");
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        carBody = &car.addComponent<engine::Rigidbody>();
        carBody->setUseGravity(false);
        carBody->setKinematic(true);
        player = &car.addComponent<PlayerKinematics>();
        carListener = &car.addComponent<Listener>();

        managers = &engine.createObject("GameplayManagers", &level.transform());
        managers->setTag("GameplayManagers");
        // Kept off until Start, so that the location, the pools and the random source are set
        // before the managers wake.
        managers->setActive(false);
        environment = &managers->addComponent<DurvantEnvironment>();
        pool = &managers->addComponent<DurvantObjectsPool>();
        spawner = &managers->addComponent<DurvantSpawnManager>();
        gameplay = &managers->addComponent<DurvantGameplay>();
        obstacles = &managers->addComponent<TrackObstaclesManager>();
        pool->poolList.push_back(Kind(ObjectType::TruckNormal, Vehicle()));
        pool->poolList.push_back(Kind(ObjectType::TrafficVehicle, Vehicle()));
        pool->poolList.push_back(Kind(ObjectType::BonusMoneyBig, BigCoins()));
        pool->poolList.push_back(Kind(ObjectType::RoadWork, Piece<RoadWorkBehaviour>()));
        for (ObjectType type : {ObjectType::StartGuardRail, ObjectType::CentralGuardRail, ObjectType::EndGuardRail})
            pool->poolList.push_back(Kind(type, Piece<GuardRailBehaviour>()));
        auto scripted = std::make_unique<ScriptedRandom>();
        // The spawner owns the generator and the fixture keeps a plain pointer to script it. The
        // pointer is good only while the spawner holds this generator, so a test must not replace
        // it and go on using random.
        random = scripted.get();
        random->value = 0.5f;
        spawner->SetRandom(std::move(scripted));
    }

    engine::GameObject& Vehicle() {
        auto& car = engine.createObject("vehicle");
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        car.addComponent<engine::Rigidbody>().setUseGravity(false);
        car.addComponent<OpponentKinematics>();
        // Copied along with the template, so each vehicle counts its own calls to change lane.
        car.addComponent<Listener>();
        return car;
    }
    engine::GameObject& BigCoins() {
        auto& coins = engine.createObject("coins");
        coins.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
        auto& body = coins.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
        coins.addComponent<BonusBehaviour>().bonusData = {ObjectType::BonusMoneyBig, 10};
        return coins;
    }
    // Builds a template for a road-work or guard-rail piece. Its collider is a trigger, so the car
    // passes through and the behaviour is told of the contact instead of the car being stopped by
    // it.
    template <class Behaviour>
    engine::GameObject& Piece() {
        auto& piece = engine.createObject("piece");
        piece.addComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2, 4}).setTrigger(true);
        piece.addComponent<Behaviour>();
        return piece;
    }
    DurvantObjectsPool::PoolData Kind(ObjectType type, engine::GameObject& original) {
        // The template is switched off so that it does not stand on the road itself.
        original.setActive(false);
        DurvantObjectsPool::PoolData data;
        data.objType = type;
        data.obj_Prefab.emplace_back(original);
        data.quantity = 4;
        return data;
    }

    // Wakes the managers in a location and starts a race with stretches of known sizes.
    void Start(Environments location) {
        // Set before the managers are activated, so that they wake in the right location.
        environment->currentEnvironment = location;
        managers->setActive(true);
        // Equal minimum and maximum leave a single possible result for each draw. Road works come
        // 100 m after the previous stretch and last 60 m; the rail lasts 200 m with gaps of 150 m.
        // The values are written before the race messages, which set off the scheduling.
        obstacles->roadWorksMinDistance = obstacles->roadWorksMaxDistance = 100;
        obstacles->roadWorksMinLenght = obstacles->roadWorksMaxLenght = 60;
        obstacles->guardRailMinLenght = obstacles->guardRailMaxLenght = 200;
        obstacles->guardRailHoleMinDistance = obstacles->guardRailHoleMaxDistance = 150;
        pool->AddNewItems({});
        frames(1);
        engine::send(*managers, "OnStartGame");
        engine::send(*managers, "RaceStarted");
        // Far more than the longest drive needs: 4000 frames of 0.02 seconds come to 80 seconds.
        gameplay->SetGameplayTime(10000);
    }

    // Drives the car metre by metre, one frame each, and notes every new placement.
    void DriveTo(float z) {
        // The argument is an absolute position, and z_ carries on from one call to the next.
        while (z_ < z) {
            z_ += 1;
            carBody->setPosition({0, 0, z_});
            player->SetDistance(z_);
            // Read before the frame, because the frame itself may close or open a lane. Traffic
            // placed in the very frame that closes its lane is therefore not counted as a fault.
            const int closedBefore = obstacles->RoadWorksLane();
            frames(1, 0.02);
            Record(closedBefore);
        }
    }
    struct Placement {
        ObjectType type;
        float carZ;
        // Position and yaw are copies from the moment of placing, since vehicles move on and
        // pooled objects are used again; the object pointer below shows the present state.
        engine::Vec3 at;
        float yaw;
        int closedLane;  // the closed lane just after it was placed
        engine::GameObject* object;
    };
    void Record(int closedBefore) {
        for (const auto& entry : spawner->ActiveOpponents()) {
            // A single highest number is enough to tell new entries from old ones as long as
            // placement numbers grow along the list. An entry listed behind one with a higher
            // number would be passed over.
            if (!spawner->IsPlacedNow(entry) || entry.placement <= lastPlacement_) continue;
            lastPlacement_ = entry.placement;
            engine::GameObject& object = *entry.object;
            const auto type = object.getComponent<SpawnableObjectType>()->type;
            if (type == ObjectType::TrafficVehicle && closedBefore >= 0 &&
                object.getComponent<OpponentKinematics>()->CurrentLane() == closedBefore)
                ++trafficInClosedLane;
            placements.push_back({type, z_, object.transform().position(), Yaw(object),
                                  obstacles->RoadWorksLane(), &object});
        }
    }
    // Keeps the order of placing, which the tests rely on when they take the first or last piece
    // of a stretch.
    std::vector<Placement> Of(std::initializer_list<ObjectType> types) const {
        std::vector<Placement> found;
        for (const Placement& placed : placements)
            for (ObjectType type : types)
                if (placed.type == type) found.push_back(placed);
        return found;
    }
    float LaneXOf(int lane) const { return OpponentKinematics::LaneX(lane); }
    static float Yaw(const engine::GameObject& object) {
        // The added 720 brings negative angles into the range from 0 to 360: -180 becomes 540 and
        // then 180.
        return std::fmod(object.transform().eulerAngles().y + 720.0f, 360.0f);
    }

    engine::PhysicsWorld physics{engine};
    engine::GameObject* managers = nullptr;
    Listener* levelListener = nullptr;
    Listener* carListener = nullptr;
    DurvantEnvironment* environment = nullptr;
    DurvantObjectsPool* pool = nullptr;
    DurvantSpawnManager* spawner = nullptr;
    DurvantGameplay* gameplay = nullptr;
    TrackObstaclesManager* obstacles = nullptr;
    PlayerKinematics* player = nullptr;
    engine::Rigidbody* carBody = nullptr;
    ScriptedRandom* random = nullptr;
    std::vector<Placement> placements;
    int trafficInClosedLane = 0;

private:
    float z_ = 0;
    // Starts at 0, so the first placement has to be numbered 1 or higher to be noted.
    std::uint32_t lastPlacement_ = 0;
};

// A New York stretch: two big coins, then a road-work piece every 14 m, all in the closed lane
// 200 m ahead; the lane stays closed to the spawn manager until the stretch's length is driven.
TEST_F(TrackObstaclesTest, RoadWorksOpenWithTwoBigCoinsAndCloseOneLaneForTheirLength) {
    // The same answer for each draw makes lane 3 the closed one.
    random->range = [](int, int) { return 3; };
    Start(Environments::NY);
    EXPECT_FLOAT_EQ(obstacles->NextRoadWorksDistance(), 100);  // z 0 + the drawn distance
    // The start distance has to be passed, not just reached: nothing at 100 m, the stretch at 101
    // m.
    DriveTo(100);
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    DriveTo(101);
    ASSERT_EQ(obstacles->RoadWorksLane(), 3);
    EXPECT_FALSE(spawner->LaneIsFree(3));
    EXPECT_TRUE(spawner->LaneIsFree(2));
    DriveTo(170);
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    EXPECT_TRUE(spawner->LaneIsFree(3));
    // Started at 101 m and 60 m long, the stretch ends at 161 m, and the next one is counted from
    // there, not from the car's present 170 m.
    EXPECT_FLOAT_EQ(obstacles->NextRoadWorksDistance(), 161 + 100);

    const auto pieces = Of({ObjectType::BonusMoneyBig, ObjectType::RoadWork});
    ASSERT_EQ(pieces.size(), 5u);  // at 101, 116, 131, 146 and 161 m
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].type, i < 2 ? ObjectType::BonusMoneyBig : ObjectType::RoadWork);
        EXPECT_NEAR(pieces[i].at.x, LaneXOf(3), 1e-4f);
        EXPECT_NEAR(pieces[i].at.z, pieces[i].carZ + 200, 1e-3f);
        if (i > 0) {
            EXPECT_FLOAT_EQ(pieces[i].carZ - pieces[i - 1].carZ, 15);  // due 14 m on, seen the next metre
        }
    }
    EXPECT_TRUE(pieces[0].object->getComponent<BonusBehaviour>()->IsInRoadWorks());
    EXPECT_NEAR(pieces[2].yaw, 180, 1e-3f);  // a draw of 0.5: no turn beyond the half turn
}

TEST_F(TrackObstaclesTest, StoppingAStretchOpensTheLaneAtOnceAndSchedulesTheNext) {
    Start(Environments::NY);
    DriveTo(120);
    ASSERT_GE(obstacles->RoadWorksLane(), 0);
    obstacles->StopRoadWorks();
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    // A negative end distance means that no stretch is running.
    EXPECT_LT(obstacles->RoadWorksEndDistance(), 0);
    EXPECT_FLOAT_EQ(obstacles->NextRoadWorksDistance(), 120 + 100);
    const auto before = Of({ObjectType::RoadWork}).size();
    // The next stretch is due after 220 m, so any road-work piece seen up to 200 m could only
    // belong to the stopped one.
    DriveTo(200);
    EXPECT_EQ(Of({ObjectType::RoadWork}).size(), before);  // no more pieces of the stopped stretch
}

TEST_F(TrackObstaclesTest, StoppingTheGuardRailOpensTheCentralLaneAndLeavesAGap) {
    Start(Environments::USA);
    DriveTo(30);
    ASSERT_EQ(obstacles->RoadWorksLane(), 2);
    obstacles->StopGuardRail();
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    EXPECT_FLOAT_EQ(obstacles->NextRoadWorksDistance(), 30 + 150);
    // Stays below the 180 m at which the rail may return, so the lane must remain open all the
    // way. Stopping the rail also places no end piece.
    DriveTo(170);
    EXPECT_EQ(Of({ObjectType::EndGuardRail}).size(), 0u);
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
}

TEST_F(TrackObstaclesTest, TrafficAlreadyInTheClosedLaneIsSentAwayAndNoNewTrafficComesIntoIt) {
    random->range = [](int, int) { return 1; };
    Start(Environments::NY);
    const SpawnableObjectClass traffic(ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
    // One vehicle in lane 1, which the scripted draw will close, and one in lane 2 as the control
    // that must not be told to move.
    OpponentKinematics* inLane = spawner->SpawnObject(traffic, 1, 0, 1, {});
    OpponentKinematics* besides = spawner->SpawnObject(traffic, 1, 0, 2, {});
    ASSERT_TRUE(inLane && besides);
    DriveTo(101);
    ASSERT_EQ(obstacles->RoadWorksLane(), 1);
    EXPECT_EQ(inLane->getComponent<Listener>()->changeLane, 1);
    EXPECT_EQ(besides->getComponent<Listener>()->changeLane, 0);
    int calls = 0;
    // From here the draws run through the whole range in turn, for 0 to 5 giving 0, 1, 2, 3, 4 and
    // 0 again, so the closed lane is offered as well and has to be refused. The max avoids a
    // division by zero when the range is empty.
    random->range = [&calls](int low, int high) { return low + calls++ % std::max(high - low, 1); };
    for (int draw = 0; draw < 20; ++draw) {
        // Clears the timer of lane 0 before each choice, so that the search has an open lane to
        // settle on.
        spawner->SetLaneTimer(0, -1);
        EXPECT_NE(spawner->ChooseFreeLane(false, false), 1);
    }
}

// Trucks by count: four trucks leave a lane, which the draw keeps trying for; five hold the works.
TEST_F(TrackObstaclesTest, RoadWorksNeverStartInATrucksLaneAndWaitWhileTrucksFillFiveLanes) {
    std::vector<int> draws;
    random->range = [&draws](int low, int high) {
        static const int kSequence[] = {0, 2, 1, 2, 0, 4};
        // The count of draws so far is the index, and the sequence repeats after six. Clearing the
        // vector later starts it again from the first value.
        const int drawn = kSequence[draws.size() % 6];
        draws.push_back(drawn);
        // Keeps the scripted number inside whatever range is asked for; lane draws from 0 to 5
        // pass unchanged. The range must hold at least one value, as clamp needs its lower bound
        // not to exceed the upper one.
        return std::clamp(drawn, low, high - 1);
    };
    Start(Environments::NY);
    const SpawnableObjectClass truck(ObjectType::TruckNormal, 0, 0, 0, 0, 0);
    OpponentKinematics* last = nullptr;
    // Lane 3 stays empty while lane 2 holds two trucks, which separates a count of trucks from a
    // count of lanes. The last one, in lane 4, is the truck taken away later.
    for (int lane : {0, 1, 2, 2, 4}) last = spawner->SpawnObject(truck, 1, 0, lane, {});
    ASSERT_NE(last, nullptr);
    // The newest truck comes first.
    ASSERT_EQ(spawner->GetLanesOccuppiedByTrucks(), (std::vector<int>{4, 2, 2, 1, 0}));
    DriveTo(110);
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);  // five trucks, though only four lanes
    EXPECT_LT(obstacles->RoadWorksEndDistance(), 0);

    // One truck gone: lanes 0, 1, 2 and 2 are taken; the draws 0, 2, 1, 2, 0 are refused, 4 is kept.
    pool->NotifyDestroyingParent(last->gameObject(), ObjectType::TruckNormal);
    draws.clear();
    DriveTo(111);
    EXPECT_EQ(obstacles->RoadWorksLane(), 4);
}

// The central guard rail of the USA starts at once, closes lane 2 and ends with its end piece
// 224 m ahead once less than 49 m of the stretch remain; a gap follows.
TEST_F(TrackObstaclesTest, TheGuardRailClosesTheCentralLaneFromStartToEndPiece) {
    Start(Environments::USA);
    DriveTo(1);
    ASSERT_EQ(obstacles->RoadWorksLane(), 2);
    EXPECT_FLOAT_EQ(obstacles->RoadWorksEndDistance(), 0 + 200);  // started at z 1 - 1
    // At 151 m exactly 49 m of the 200 remain, which is not yet less than 49, so the end piece can
    // come from 152 m on.
    DriveTo(200);
    EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    EXPECT_FALSE(Of({ObjectType::EndGuardRail}).empty());
    EXPECT_GT(obstacles->NextRoadWorksDistance(), 150);

    const auto rail = Of({ObjectType::StartGuardRail, ObjectType::CentralGuardRail, ObjectType::EndGuardRail});
    // At least a start piece, two central pieces and an end piece; the checks by index below
    // depend on it.
    ASSERT_GE(rail.size(), 4u);
    EXPECT_EQ(rail.front().type, ObjectType::StartGuardRail);
    EXPECT_NEAR(rail.front().yaw, 0, 1e-3f);
    EXPECT_EQ(rail.back().type, ObjectType::EndGuardRail);
    EXPECT_NEAR(rail.back().at.z, rail.back().carZ + 224, 1e-3f);
    for (const Placement& piece : rail) {
        EXPECT_NEAR(piece.at.x, LaneXOf(2), 1e-4f);
        if (piece.type == ObjectType::CentralGuardRail) {
            EXPECT_NEAR(piece.yaw, 180, 1e-3f);
        }
        // The end piece is left out because the lane may already be open again when it is
        // recorded.
        if (piece.carZ < rail.back().carZ) {
            EXPECT_EQ(piece.closedLane, 2);
        }
    }
    // Start piece at z 1, due again 24 m on; central pieces 49 m apart after that.
    EXPECT_FLOAT_EQ(rail[1].carZ, 25);
    // 25 + 49 = 74.
    EXPECT_FLOAT_EQ(rail[2].carZ, 74);
    EXPECT_EQ(trafficInClosedLane, 0);
}

TEST_F(TrackObstaclesTest, EuropeAndAsiaHaveNeitherRoadWorksNorAGuardRail) {
    for (Environments location : {Environments::Europe, Environments::Asia}) {
        environment->currentEnvironment = location;
        // The first location wakes the managers; for the second they are already running, so a new
        // race message is enough to make them look at the changed location.
        if (!managers->activeSelf()) Start(location);
        else engine::send(*managers, "RaceStarted");
        // Positions are absolute: Asia begins where Europe ended, at 2000 m, and so also gets 2000
        // m of road.
        DriveTo(location == Environments::Europe ? 2000 : 4000);
        EXPECT_EQ(obstacles->RoadWorksLane(), -1);
    }
    EXPECT_TRUE(Of({ObjectType::RoadWork, ObjectType::BonusMoneyBig, ObjectType::StartGuardRail}).empty());
}

// A hit: the forward speed drops by the piece's level above 5 m/s, the missions hear of it
// unless the tank or the fire truck hit it, and the piece breaks back into its pool.
TEST_F(TrackObstaclesTest, ABarrierSlowsTheCarByItsLevelAboveFiveMetresASecondAndBreaks) {
    Start(Environments::NY);
    struct Case {
        RoadWorkBehaviour::DamageLevel level;
        float speed;
        float expected;
    };
    // The three levels take 2, 4 and 6 m/s off a speed of 40. At 5 m/s nothing is taken even at
    // the highest level, and a value outside the enum leaves the speed alone.
    const Case cases[] = {
        {RoadWorkBehaviour::DamageLevel::Low, 40, 38},     {RoadWorkBehaviour::DamageLevel::Medium, 40, 36},
        {RoadWorkBehaviour::DamageLevel::High, 40, 34},    {RoadWorkBehaviour::DamageLevel::High, 5, 5},
        {static_cast<RoadWorkBehaviour::DamageLevel>(7), 40, 40},
    };
    // The barrier works on the body's velocity, so for this test the body has to be a dynamic one.
    carBody->setKinematic(false);
    int hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // A hit sends the piece back to the pool, so each case asks for one again and sets its
        // level anew, as a reused piece may still carry the previous level.
        engine::GameObject* piece = pool->RequestObject(ObjectType::RoadWork);
        ASSERT_NE(piece, nullptr);
        piece->transform().setPosition({50, 0, 0});  // beside the road: only the call below hits it
        auto* barrier = piece->getComponent<RoadWorkBehaviour>();
        barrier->damageLevel = c.level;
        frames(1, 0.02);
        // Set after the frame, so that nothing running in the frame can change the speed the hit
        // starts from. The sideways 1 m/s shows that just the forward part is slowed.
        carBody->setVelocity({1, 0, c.speed});
        barrier->onTriggerEnter(*player->getComponent<engine::BoxCollider>());
        EXPECT_NEAR(carBody->velocity().z, c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(carBody->velocity().x, 1);
        EXPECT_FALSE(piece->activeSelf());  // back in the pool
        // One message per hit, including the cases in which the speed does not change.
        EXPECT_EQ(levelListener->hitBarrier, ++hits);
    }
}

TEST_F(TrackObstaclesTest, APieceLeftThirtyMetresBehindGoesBackToItsPool) {
    Start(Environments::NY);
    engine::GameObject* piece = pool->RequestObject(ObjectType::RoadWork);
    ASSERT_NE(piece, nullptr);
    piece->transform().setPosition({20, 0, 10});  // beside the car's way
    DriveTo(40);
    // At 40 m the piece at z 10 is exactly 30 m behind and still stays; at 41 m it is 31 m behind
    // and goes.
    EXPECT_TRUE(piece->activeSelf());
    DriveTo(41);
    EXPECT_FALSE(piece->activeSelf());
    // Going back for being left behind must not be reported as a hit.
    EXPECT_EQ(levelListener->hitBarrier, 0);
}

// The car drives through a placed rail piece: it hears when it enters and leaves the mud.
TEST_F(TrackObstaclesTest, TheCarDrivingThroughARailPieceHearsOfTheMudOnEntryAndExit) {
    Start(Environments::USA);
    DriveTo(1);
    const auto rail = Of({ObjectType::StartGuardRail});
    ASSERT_EQ(rail.size(), 1u);
    const engine::Vec3 at = rail.front().at;
    // The car is moved by hand from here, because DriveTo would keep it at x 0 and pass beside the
    // piece.
    player->gameObject().transform().setPosition({at.x, 0, at.z - 10});
    // Car and piece are both 4 m long, so they overlap while their centres are less than 4 m
    // apart. Half-metre steps give many frames inside, and 10 m on either side leaves clear frames
    // before and after.
    for (float z = at.z - 10; z < at.z + 10; z += 0.5f) {
        carBody->setPosition({at.x, 0, z});
        frames(1, 0.02);
    }
    // Exactly one, although the overlap lasts many frames: the message belongs to crossing the
    // edge, not to being inside.
    EXPECT_EQ(carListener->enterMud, 1);
    EXPECT_EQ(carListener->exitMud, 1);
}

}  // namespace

/*
 * Places traffic cars by hand in front of the player's car, then lets simulated time pass or feeds
 * a car a contact, trigger or message, and reads the lane, speed, coins and exploded state that
 * follow. Random choices go through the spawner, so a test that scripts them sets the generator
 * before it places its cars. Coin totals belong to the run, so they are compared as differences
 * from a reading taken just before the event. The last tests leave the road: they draw special
 * vehicles from the spawner and check its list shuffle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <set>

#include "ScriptedRandom.h"
#include "TrafficCarWorld.h"

#include "core/MersenneRandomGenerator.h"
#include "data/UnlockingManager.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager1.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/physics/Collision.h"

namespace {

using run_testing::RunTest;
using traffic_testing::TrafficCarTest;

TEST_F(TrafficCarTest, ACarStartsAtTopSpeedWithTheRoadOrAgainstItInAWrongWayLane) {
    environment->currentEnvironment = Environments::Asia;  // lanes 3 and 4 run against the traffic
    OpponentKinematics& forward = TrafficCar(1, 60);
    OpponentKinematics& backward = TrafficCar(4, 60);
    forward.OnReset();
    backward.OnReset();
    // The limits are in km/h while the body moves in metres per second, hence the division by 3.6:
    // a limit of 72 has to show up as about 20.
    EXPECT_NEAR(forward.OpponentRigidbody()->velocity().z, forward.CurrentMaxSpeed() / 3.6f, 0.5f);
    EXPECT_NEAR(backward.CurrentMaxSpeed(), backward.maxSpeedBackwards, 0.01f);
    // The same conversion with the sign turned, because a wrong-way car drives towards lower z.
    EXPECT_NEAR(backward.OpponentRigidbody()->velocity().z, -backward.maxSpeedBackwards / 3.6f, 0.5f);
    EXPECT_FLOAT_EQ(backward.OpponentRigidbody()->position().x, OpponentKinematics::LaneX(4));
}

TEST_F(TrafficCarTest, ACarPushedOffItsLaneComesBackToTheCentre) {
    spawner->SetRandom(std::make_unique<ScriptedRandom>());  // no lane change planned
    OpponentKinematics& car = TrafficCar(3, 80);
    frames(1);
    engine::Rigidbody& body = *car.OpponentRigidbody();
    // The push is 1.2 metres sideways, less than the car may still be off by at the end: 0.15
    // metres, an eighth of it.
    body.setPosition(body.position() + engine::Vec3{1.2f, 0, 0});
    Seconds(10);  // the game data's side acceleration is gentle
    EXPECT_NEAR(body.position().x, OpponentKinematics::LaneX(3), 0.15f);
}

TEST_F(TrafficCarTest, OnlyOneCarChangesLaneAtATime) {
    auto random = std::make_unique<ScriptedRandom>();
    random->range = [](int low, int high) { return high == 100 ? 90 : low; };  // every car plans; look right, one lane
    spawner->SetRandom(std::move(random));
    OpponentKinematics& first = TrafficCar(1, 60);
    OpponentKinematics& second = TrafficCar(3, 60);
    Seconds(3);
    // A car counts once it has left the lane it was placed in, so the sum is 0, 1 or 2. Both cars
    // plan a change, so 2 would mean that they moved within the same three seconds.
    const int changed = (first.CurrentLane() != 1 ? 1 : 0) + (second.CurrentLane() != 3 ? 1 : 0);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(first.CurrentLane() == 2 || second.CurrentLane() == 4);
}

TEST_F(TrafficCarTest, ALaneChangeProbesTheTargetLaneAndTurnsAwayFromWhatBlocksIt) {
    auto random = std::make_unique<ScriptedRandom>();
    random->range = [](int low, int high) { return high == 100 ? 90 : low; };  // plan; look right first, one lane
    spawner->SetRandom(std::move(random));
    auto& blocker = engine.createObject("blocker");
    // The box stands 80 metres ahead of the player in lane 2 and the car starts at 60 in lane 1.
    // The lane it looks at first is therefore blocked 20 metres ahead of it, and lane 0 is what
    // remains.
    blocker.transform().setPosition({OpponentKinematics::LaneX(2), 0, CarZ() + 80});
    blocker.addComponent<engine::BoxCollider>(engine::Vec3{2, 4, 4});
    frames(1);
    OpponentKinematics& car = TrafficCar(1, 60);
    Seconds(3);
    EXPECT_EQ(car.CurrentLane(), 0);
}

// One contact and what has to follow from it. The sign of the normal's x gives the direction of
// the push: 1 moves a car from lane 2 to 3, and -1 from lane 1 to 0. In lane 0 a push of -1 has no
// lane left to go to, so the car is destroyed and paid for. A destroyed car keeps its lane number.
struct ContactCase {
    const char* name;
    int lane;
    engine::Vec3 normal;
    bool asia;
    bool exploded;
    int laneAfter;
    bool swerving;
    bool paid;
};

TEST_F(TrafficCarTest, ContactRules) {
    const ContactCase cases[] = {
        {"side in a middle lane pushes it one lane over", 2, {1, 0, 0}, false, false, 3, false, false},
        {"side from the right pushes it down", 1, {-1, 0, 0}, false, false, 0, false, false},
        {"side at the edge lane crushes it", 0, {-1, 0, 0}, false, true, 0, false, true},
        {"rear contact makes it swerve", 2, {0, 0, 1}, false, false, 2, true, false},
        {"head-on in a wrong-way lane destroys it", 4, {0, 0, -1}, true, true, 4, false, true},
    };
    for (const ContactCase& c : cases) {
        // Set for every row before its car is placed, because the environment outlives the row.
        // Lane 4 runs against the player in Asia, which the head-on row relies on.
        environment->currentEnvironment = c.asia ? Environments::Asia : Environments::Europe;
        OpponentKinematics& car = TrafficCar(c.lane, 30);
        frames(1);
        const int coins = Coins();
        Contact(car, c.normal);
        EXPECT_EQ(car.IsExploded(), c.exploded) << c.name;
        EXPECT_EQ(car.CurrentLane(), c.laneAfter) << c.name;
        // A time above 1 stands for the swerve after a rear contact. The other rows, with the two
        // destroyed cars among them, have to stay at or below it.
        EXPECT_EQ(car.BackCollisionTime() > 1.0f, c.swerving) << c.name;
        EXPECT_EQ(Coins() - coins, c.paid ? car.CoinsForCrashNormal() : 0) << c.name;
        // The next row places its car at the same 30 metres, so this one has to be off the road
        // first.
        engine::destroy(car.gameObject());
        frames(1);
    }
}

TEST_F(TrafficCarTest, APlayerDrivingThroughACarPaysItsCoinsOnceAndThrowsItAside) {
    OpponentKinematics& car = TrafficCar(2, 30);
    frames(1);
    const int coins = Coins();
    engine::Collider& player = *Car().getComponent<engine::Collider>();
    car.onTriggerEnter(player);
    // A repeated entry must change nothing: the first one has exploded the car, and the difference
    // below still has to be a single payment.
    car.onTriggerEnter(player);
    EXPECT_EQ(Coins() - coins, car.CoinsForCrashNormal());
    EXPECT_TRUE(car.IsExploded());
    EXPECT_FALSE(car.getComponent<engine::Collider>()->enabled());
}

TEST_F(TrafficCarTest, AWeaponDestroysACarAndPaysTheSpecialCoins) {
    OpponentKinematics& car = TrafficCar(3, 50);
    frames(1);
    const int coins = Coins();
    engine::send(car.gameObject(), "OnOpponentDestroyed");
    EXPECT_TRUE(car.IsExploded());
    EXPECT_EQ(Coins() - coins, car.CoinsForCrashSpecial());
    const float height = car.OpponentRigidbody()->position().y;
    Seconds(0.5f);
    // The player's position is read after the half second, so the wreck must be further ahead of
    // the player than the 50 metres it started with, not merely further along the road.
    EXPECT_GT(car.OpponentRigidbody()->position().z - CarZ(), 50);  // thrown on along the road
    EXPECT_NE(car.OpponentRigidbody()->position().y, height);
}

TEST_F(TrafficCarTest, TheMagnetPullsCoinsToTheCarWhereTheyAreCollected) {
    auto& object = engine.createObject("coins");
    // The object stays inactive while its parts and bonus data are added, so that activation finds
    // it complete.
    object.setActive(false);
    object.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    auto& coin = object.addComponent<BonusBehaviour>();
    coin.bonusData = {DurvantObjectsPool::ObjectType::BonusMoney, 7};
    object.transform().setPosition({0, 0, CarZ() + 15});
    object.setActive(true);
    coin.ResetBonus(4);  // a lane away from the car
    const int coins = Coins();
    gameplay->SetMagnetActive(true);
    // The wait has a limit of 120 frames, so the activeSelf check below is what tells a collected
    // coin from one that never arrived.
    FramesUntil([&] { return !object.activeSelf(); }, 120);
    EXPECT_TRUE(coin.MagnetActivated());
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(Coins() - coins, 7);
}

TEST_F(TrafficCarTest, WithoutAMagnetCoinsInAnotherLaneStayThere) {
    auto& object = engine.createObject("coins");
    object.setActive(false);
    object.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1}).setTrigger(true);
    object.addComponent<engine::Rigidbody>().setUseGravity(false);
    auto& coin = object.addComponent<BonusBehaviour>();
    coin.bonusData = {DurvantObjectsPool::ObjectType::BonusMoney, 7};
    object.transform().setPosition({0, 0, CarZ() + 15});
    object.setActive(true);
    coin.ResetBonus(4);
    Seconds(0.5f);
    // ResetBonus puts the coins in the centre of lane 4, and half a second later they must not
    // have moved sideways at all.
    EXPECT_FLOAT_EQ(object.transform().position().x, OpponentKinematics::LaneX(4));
    EXPECT_FALSE(coin.MagnetActivated());
}

}  // namespace

namespace {

class SpecialVehicleChoice : public RunTest {
protected:
    // Leaves exactly the given cars unlocked. Locking the whole vehicleOrder after Load() makes
    // the result independent of what was loaded, and the spawner rebuilds its list last, once the
    // purchases are in place.
    void Unlock(std::initializer_list<CarId> cars) {
        UnlockingManager& unlocking = UnlockingManager::Instance();
        unlocking.Load();
        for (CarId car : UnlockingManager::vehicleOrder) unlocking.GetSpecialCarData(car)->locked = true;
        for (CarId car : cars) unlocking.BuySpecialCar(car);
        spawner->ResetAvailableSpecialVehicles();
    }
};

TEST_F(SpecialVehicleChoice, EachUnlockedVehicleComesOncePerCycleAndCyclesDoNotRepeatAtTheSeam) {
    Unlock({CarId::Bigfoot, CarId::Tank, CarId::Ufo});
    std::vector<TrasformType> drawn;
    for (int i = 0; i < 30; ++i) drawn.push_back(spawner->GetNextSpecialVehicles());
    for (std::size_t cycle = 0; cycle < 10; ++cycle) {
        // Three draws that fill a set of three cannot contain a repeat. Cycle 2, for example,
        // covers the draws 6 to 8.
        std::set<TrasformType> once(drawn.begin() + 3 * cycle, drawn.begin() + 3 * cycle + 3);
        EXPECT_EQ(once, (std::set<TrasformType>{TrasformType::Bigfoot, TrasformType::Tank, TrasformType::Ufo}));
    }
    // This also covers the seams between cycles: at i = 3 the first draw of the second cycle is
    // compared with the last of the first.
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]);
}

TEST_F(SpecialVehicleChoice, OneUnlockedVehicleIsCarriedByEveryTruck) {
    Unlock({CarId::Firetruck});
    // With a single vehicle the rule against repeats at the seam has to give way, or nothing could
    // be drawn.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spawner->GetNextSpecialVehicles(), TrasformType::Firetruck);
}

TEST_F(SpecialVehicleChoice, AVehicleTheMissionNeedsComesByTheConfiguredShare) {
    Unlock({CarId::Bigfoot, CarId::Tank, CarId::Ufo, CarId::Plane});
    spawner->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(11));
    spawner->MoreSpecialVehiclesActivated(TrasformType::Ufo);
    const float share = loader->GetPercentageForceSpecialVehicle() / 100.0f;
    int forced = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) forced += spawner->GetNextSpecialVehicles() == TrasformType::Ufo ? 1 : 0;
    // What counts is the vehicle's share of all draws. Over 4000 draws the standard deviation of a
    // share is below 0.008, so 0.03 leaves ample room, and the fixed seed makes the result
    // repeatable.
    EXPECT_NEAR(static_cast<float>(forced) / kDraws, share, 0.03f);
    EXPECT_EQ(spawner->AvailableSpecialVehicles().size(), 4u);  // the forced mode takes nothing out
}

TEST(ListShuffle, ShortListsStayAndEveryOrderOfALongerOneComes) {
    QRT::Core::MersenneRandomGenerator random(1);
    std::vector<int> empty, one{7};
    DurvantSpawnManager1::Shuffle(empty, random);
    DurvantSpawnManager1::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    std::set<std::vector<int>> orders;
    // Three different numbers have 3 * 2 * 1 = 6 orders. With 300 shuffles a fair shuffle
    // practically cannot miss one, while a shuffle that leaves some order out fails the count.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list{1, 2, 3};
        DurvantSpawnManager1::Shuffle(list, random);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
}

}  // namespace

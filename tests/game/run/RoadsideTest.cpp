/*
 * Builds small engine scenes and checks what lines the road: obstacles that swap to an animated
 * copy when hit, guard rails that go back to their pool, and sky and textures that follow the car,
 * the camera or the clock. The fixtures configure managers and pools with inactive templates, and
 * the tests then move objects or send messages by hand, step frames and read public state. Setting
 * things up before stepping matters, because components pick up their settings in the frames that
 * follow. Nearly all expected values are exact positions, counts or offsets that can be worked out
 * from the numbers in the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/TimeManager.h"
#include "game/run/CameraSky.h"
#include "game/run/DurvantObject.h"
#include "game/run/DurvantObjectManager.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/DurvantSkyManager.h"
#include "game/run/GuardRailBehaviour.h"
#include "game/run/TexShiftManager.h"
#include "game/run/TextureScroll.h"
#include "game/run/TextureShifter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using engine::render::Material;

using RoadsideTest = testing_support::EngineTest;

// ---------------------------------------------------------------- animated obstacles

class AnimatedObstaclesTest : public RoadsideTest {
protected:
    // The entry must be complete before the frame at the end runs, because the tests expect the
    // copies of its prefab to be there from their first line.
    AnimatedObstaclesTest() {
        auto& track = engine.createObject("Track");
        manager = &track.addComponent<DurvantObjectManager>();
        auto& tipped = engine.createObject("TippedBin");
        tipped.setActive(false);
        DurvantObjectManager::AnimatedObstacle entry;
        entry.type = DurvantObject::ObjectType::Trash;
        entry.prefab = &tipped;
        manager->animatedObstacles.push_back(entry);
        frames(1);
    }
    // The position and renderer are in place before the obstacle's first frame. That frame also
    // makes its type Trash, which is what lets it match the cache entry.
    DurvantObject& Obstacle(engine::Vec3 at) {
        auto& object = engine.createObject("Bin");
        object.transform().setPosition(at);
        object.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box());
        auto& obstacle = object.addComponent<DurvantObject>();
        frames(1);
        return obstacle;
    }
    // Returns the manager's own entry, not the local one that was pushed, so a type set through it
    // changes what the manager looks up. The constructor guarantees that the list isn't empty.
    DurvantObjectManager::AnimatedObstacle& Cache() { return manager->animatedObstacles.front(); }

    DurvantObjectManager* manager = nullptr;
};

// Follows one copy through a full cycle: taken from the cache by a hit, given back when the
// obstacle leaves the track, then taken again by the next obstacle.
TEST_F(AnimatedObstaclesTest, AHitObstacleIsReplacedByTheMostRecentlyFreedCopy) {
    ASSERT_EQ(Cache().Cache().size(), 3u);
    for (const auto& copy : Cache().Cache()) EXPECT_EQ(copy->transform().parent(), &manager->transform());

    DurvantObject& bin = Obstacle({4, 0, 30});
    bin.ObstacleHit();
    EXPECT_FALSE(bin.getComponent<engine::render::MeshRenderer>()->enabled());
    ASSERT_TRUE(bin.animatedInstance);
    EXPECT_EQ(bin.animatedInstance.get(), Cache().Cache()[2].get());  // the highest index first
    EXPECT_TRUE(bin.animatedInstance->activeSelf());
    EXPECT_EQ(bin.animatedInstance->transform().position(), engine::Vec3(4, 0, 30));
    EXPECT_TRUE(bin.animationStarted);

    // Kept apart from the obstacle because the pop message below clears animatedInstance, and the
    // copy is still needed for the comparisons after it.
    engine::GameObject* copy = bin.animatedInstance.get();
    engine::send(bin.gameObject(), "OnPopFromTrack");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(bin.animatedInstance);
    DurvantObject& next = Obstacle({0, 0, 60});
    next.ObstacleHit();
    EXPECT_EQ(next.animatedInstance.get(), copy);  // freed last, handed out first
}

// The entry turns Void only after its copies were made, so copies exist but no obstacle's type
// matches. Both sides being set to Void doesn't help, since the obstacle has become Trash by the
// time it is hit.
TEST_F(AnimatedObstaclesTest, ACacheOfVoidEntriesServesNoObstacle) {
    Cache().type = DurvantObject::ObjectType::Void;
    // Built by hand instead of with Obstacle(), because the type has to be set before the first
    // frame runs.
    auto& object = engine.createObject("Bin");
    auto& bin = object.addComponent<DurvantObject>();
    bin.type = DurvantObject::ObjectType::Void;
    frames(1);
    EXPECT_EQ(bin.type, DurvantObject::ObjectType::Trash);  // every obstacle is Trash from its first frame
    bin.ObstacleHit();
    EXPECT_FALSE(bin.animatedInstance);
}

TEST_F(AnimatedObstaclesTest, AnEmptyCachePlacesNothingAndADoubleFreeIsIgnored) {
    std::vector<DurvantObject*> bins;
    // Four hits against three copies: the first three obstacles drain the cache and the fourth, at
    // z 30, finds nothing.
    for (int i = 0; i < 4; ++i) {
        bins.push_back(&Obstacle({0, 0, 10.f * static_cast<float>(i)}));
        bins.back()->ObstacleHit();
    }
    EXPECT_FALSE(bins[3]->animatedInstance);
    EXPECT_EQ(Cache().FreeCount(), 0);
    engine::GameObject& copy = *bins[0]->animatedInstance;
    // Capturing starts before the frees, so the message from the second one is recorded.
    testing_support::LogCapture log;
    // The first call raises the free count from 0 to 1. The second finds the copy already free,
    // logs that and leaves the count at 1.
    Cache().FreeInstance(copy);
    Cache().FreeInstance(copy);
    EXPECT_EQ(Cache().FreeCount(), 1);  // one copy never stands in for two obstacles
    EXPECT_TRUE(log.contains("free already"));
}

// ---------------------------------------------------------------- guard rails

class Mud : public engine::Component {
public:
    // Ties message names to handlers. Being a member, it may name the private handlers, so tests
    // can reach them only by message.
    static void describe(auto& c) {
        c.message("OnEnterCentralMud", &Mud::OnEnter);
        c.message("OnExitCentralMud", &Mud::OnExit);
    }
    int entered = 0, exited = 0;

private:
    void OnEnter() { ++entered; }
    void OnExit() { ++exited; }
};

// Sets up a pool with one guard rail and a car that counts the mud messages it receives.
class GuardRailTest : public RoadsideTest {
protected:
    GuardRailTest() {
        world = std::make_unique<engine::PhysicsWorld>(engine);
        pools = &engine.createObject("Pools").addComponent<DurvantObjectsPool>();
        auto& rail = engine.createObject("Rail");
        rail.setActive(false);
        // A trigger reports overlaps without pushing the car aside, so the car can be placed
        // inside the rail.
        rail.addComponent<engine::BoxCollider>(engine::Vec3{2, 2, 20}).setTrigger(true);
        rail.addComponent<GuardRailBehaviour>();
        DurvantObjectsPool::PoolData entry;
        entry.objType = ObjectType::CentralGuardRail;
        entry.obj_Prefab.emplace_back(rail);
        // With a quantity of one, the rail a test requests is also the one at the front of the
        // pool.
        entry.quantity = 1;
        pools->poolList.push_back(entry);
        // The tests request a rail before they run any frame, so the pool has to be usable when
        // this constructor ends.
        pools->AddNewItems({});

        car = &engine.createObject("Car");
        // The tag and the PlayerKinematics below are what set this car apart from the traffic
        // object, which carries a Mud as well.
        car->setTag("Player");
        car->addComponent<PlayerKinematics>();
        car->addComponent<Mud>();
    }
    // Destroyed before the base fixture, so the physics world never outlives the engine it was
    // built on.
    std::unique_ptr<engine::PhysicsWorld> world;
    DurvantObjectsPool* pools = nullptr;
    engine::GameObject* car = nullptr;
};

// The limit is strict: with the rail at 100, a car at 130 is exactly 30 past and the rail stays,
// while at 130.01 it is switched off and marked free.
TEST_F(GuardRailTest, ARailGoesBackToItsPoolOnceTheCarIsThirtyMetresPast) {
    engine::GameObject* rail = pools->RequestObject(ObjectType::CentralGuardRail);
    rail->transform().setPosition({0, 0, 100});
    car->transform().setPosition({0, 0, 130});
    frames(1);
    EXPECT_TRUE(rail->activeSelf());
    car->transform().setPosition({0, 0, 130.01f});
    frames(1);
    EXPECT_FALSE(rail->activeSelf());
    EXPECT_TRUE(pools->PoolOf(ObjectType::CentralGuardRail)->pool.front().isFree);
}

// The car and the traffic object take the same path through the rail's trigger, and only the car
// may count an entry and an exit.
TEST_F(GuardRailTest, OnlyThePlayersCarHearsOfTheMud) {
    engine::GameObject* rail = pools->RequestObject(ObjectType::CentralGuardRail);
    rail->transform().setPosition({0, 0, 50});
    auto& body = car->addComponent<engine::Rigidbody>();
    // Nothing here carries the cars, so with gravity they would fall away from the rail's height.
    body.setUseGravity(false);
    car->addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 2});
    auto& traffic = engine.createObject("Traffic");
    traffic.addComponent<engine::Rigidbody>().setUseGravity(false);
    traffic.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 2});
    auto& trafficMud = traffic.addComponent<Mud>();
    // With the rail at 50, the stops lie before it, inside its box and beyond it. The last is
    // exactly 30 past, the greatest distance at which the rail stays active, so it is still there
    // to report the exit. Several frames at each stop let physics notice the change.
    for (float z : {0.0f, 45.0f, 80.0f}) {
        body.setPosition({0, 0, z});
        traffic.getComponent<engine::Rigidbody>()->setPosition({0, 0, z});
        frames(3);
    }
    EXPECT_EQ(car->getComponent<Mud>()->entered, 1);
    EXPECT_EQ(car->getComponent<Mud>()->exited, 1);
    EXPECT_EQ(trafficMud.entered, 0);
}

// ---------------------------------------------------------------- sky and scrolling textures

TEST_F(RoadsideTest, TheSkyKeepsItsOffsetFromTheCarAndTheCamera) {
    // The sky adds its whole offset to the car's position: 2 + 0, 0 + 50 and 1000 + 600.
    auto& car = engine.createObject("Car");
    car.setTag("Player");
    auto& sky = engine.createObject("Sky");
    sky.addComponent<DurvantSkyManager>().startOffset = {0, 50, 600};  // follows the car tagged "Player"
    car.transform().setPosition({2, 0, 1000});
    frames(2);
    EXPECT_EQ(sky.transform().position(), engine::Vec3(2, 50, 1600));

    auto& backdrop = engine.createObject("Backdrop");
    backdrop.transform().setPosition({0, 30, 0});
    auto& camera = engine.createObject("Camera");
    // Inactive until sky and offset are set, so the component never runs without a target.
    camera.setActive(false);
    auto& follow = camera.addComponent<CameraSky>();
    follow.sky = &backdrop;
    follow.offset = {0, 10, 500};
    camera.setActive(true);
    camera.transform().setPosition({1, 5, 200});
    // Only x and z follow the camera: 1 + 0 and 200 + 500. Neither the camera's height of 5 nor
    // the offset's 10 reaches the backdrop, which stays at 30.
    frames(1);
    EXPECT_EQ(backdrop.transform().position(), engine::Vec3(1, 30, 700));  // its height stays
}

TEST_F(RoadsideTest, ScrollingFollowsTheMasterClockSmoothlyOrInSteps) {
    Material material;
    // Time 3 at 2 per shift makes 1.5 shifts. Smooth scrolling gives 1.5 * 0.25 = 0.375, while
    // stepping counts only the one whole shift and gives 0.25.
    ApplyTextureScroll(material, 3, 2, {0.25f, 0}, true);
    EXPECT_FLOAT_EQ(material.textureOffset.x, 0.375f);
    ApplyTextureScroll(material, 3, 2, {0.25f, 0}, false);
    EXPECT_FLOAT_EQ(material.textureOffset.x, 0.25f);
    // Checks both sides of a step: 0.49 / 0.5 is still below one shift, 0.5 reaches the first,
    // 0.99 stays on it and 1.0 reaches the second, 2 * 0.3 = 0.6.
    for (auto [t, expected] : {std::pair{0.49f, 0.0f}, {0.5f, 0.3f}, {0.99f, 0.3f}, {1.0f, 0.6f}}) {
        ApplyTextureScroll(material, t, 0.5f, {0.3f, 0}, false);
        EXPECT_NEAR(material.textureOffset.x, expected, 1e-5f) << t;
    }
    // A negative x scale holds the x offset at 0, but y still scrolls: 1.3 * 0.5 = 0.65.
    material.textureScale = {-1, 1};
    ApplyTextureScroll(material, 1.3f, 1, {1.5f, 0.5f}, true);
    EXPECT_FLOAT_EQ(material.textureOffset.x, 0);  // never shifted across a mirrored texture
    EXPECT_NEAR(material.textureOffset.y, 0.65f, 1e-5f);
}

// The manager scrolls only x and the shifter only y, so each offset shows which of the two moved
// it.
TEST_F(RoadsideTest, ShiftersStandStillWhileTheGameIsPaused) {
    auto& time = engine.createObject("time").addComponent<TimeManager>();
    auto shared = std::make_shared<Material>();
    auto& managerObject = engine.createObject("Shifts");
    managerObject.setActive(false);
    auto& manager = managerObject.addComponent<TexShiftManager>();
    manager.texShiftDescs.push_back({shared, 1, {0.1f, 0}, true});
    managerObject.setActive(true);
    auto& water = engine.createObject("Water");
    auto& renderer = water.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::plane(), shared);
    auto& shifter = water.addComponent<TextureShifter>();
    shifter.shift = {0, 0.5f};
    frames(30);
    // Both offsets are taken just before the pause and compared exactly afterwards, so even a tiny
    // drift would fail.
    const float scrolled = shared->textureOffset.x;
    const float own = renderer.material().textureOffset.y;
    EXPECT_GT(scrolled, 0);
    EXPECT_GT(own, 0);
    EXPECT_EQ(shared->textureOffset.y, 0);  // the shifter scrolls the renderer's own copy

    time.MasterSource()->Pause();
    frames(30);
    EXPECT_EQ(shared->textureOffset.x, scrolled);
    EXPECT_EQ(renderer.material().textureOffset.y, own);
    time.MasterSource()->Resume();

    // Adding a material that is already listed updates its entry: the list keeps one entry and the
    // shift becomes 0.2.
    manager.AddMaterial(shared, 1, {0.2f, 0}, true);
    EXPECT_EQ(manager.texShiftDescs.size(), 1u);
    EXPECT_FLOAT_EQ(manager.Find(*shared)->shift.x, 0.2f);
    // Removal also puts the offset back to 0, so the shared material isn't left half scrolled.
    manager.RemoveMaterial(shared);
    EXPECT_EQ(shared->textureOffset.x, 0);
    EXPECT_EQ(manager.Find(*shared), nullptr);
}

}  // namespace

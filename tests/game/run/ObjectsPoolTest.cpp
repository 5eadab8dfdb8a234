/*
 * Checks the object pools from filling them out of templates, through taking objects and handing
 * them back, to the rebuild for a new environment. The fixture puts the pools and a Recorder on
 * one object and gives them a scripted random source. A test fills poolList through Entry, calls
 * AddNewItems to make the copies and then asks for objects by kind. Templates carry a Recorder
 * too, so their copies write down the messages they get, and the tests read those next to names,
 * free flags and active states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TestRandom.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/EffectBehaviour.h"
#include "platform/engine/Engine.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using PoolData = DurvantObjectsPool::PoolData;

// Records the messages the pools send.
class Recorder : public engine::Component {
public:
    // The pools send these by name, so one type can listen on the pooled objects and on the pools'
    // own object.
    static void describe(auto& c) {
        c.message("Spawn", &Recorder::Spawn);
        c.message("SpawnInPoint", &Recorder::SpawnInPoint);
        c.message("OnResetVehicle", &Recorder::OnResetVehicle);
        c.message("TruckRemoved", &Recorder::TruckRemoved);
    }
    std::vector<EffectBehaviour::EffectSpawnParameters> spawns;
    std::vector<engine::Vec3> points;
    int resets = 0;
    int trucksRemoved = 0;

private:
    void Spawn(EffectBehaviour::EffectSpawnParameters parameters) { spawns.push_back(parameters); }
    void SpawnInPoint(engine::Vec3 point) { points.push_back(point); }
    void OnResetVehicle() { ++resets; }
    void TruckRemoved() { ++trucksRemoved; }
};

class ObjectsPoolTest : public testing_support::EngineTest {
protected:
    ObjectsPoolTest() {
        auto& object = engine.createObject("Pools");
        poolsRecorder = &object.addComponent<Recorder>();
        pools = &object.addComponent<DurvantObjectsPool>();
        auto random = std::make_unique<TestRandom>();
        // Kept before the move, since the pools own the source afterwards; the pointer is good for
        // as long as they hold it.
        this->random = random.get();
        pools->SetRandom(std::move(random));
    }

    engine::GameObject& Template(const std::string& name) {
        auto& object = engine.createObject(name);
        object.addComponent<Recorder>();
        // Off the origin, so that a copy found at (0, 0, 0) shows the pools placed it and did not
        // keep the template's position.
        object.transform().setPosition({5, 5, 5});
        object.setActive(false);
        return object;
    }
    // The quantity counts copies per template, so two templates with quantity 3 make six objects.
    // Zero templates leave the prefab list empty.
    PoolData Entry(ObjectType type, int templates, int quantity) {
        PoolData data;
        data.objType = type;
        for (int i = 0; i < templates; ++i) data.obj_Prefab.emplace_back(Template("template"));
        data.quantity = quantity;
        return data;
    }
    std::vector<std::string> Names(ObjectType type) const {
        std::vector<std::string> names;
        for (const auto& entry : pools->PoolOf(type)->pool) names.push_back(entry.Object()->name());
        return names;
    }
    static Recorder& RecorderOf(engine::GameObject& object) { return *object.getComponent<Recorder>(); }

    DurvantObjectsPool* pools = nullptr;
    Recorder* poolsRecorder = nullptr;
    TestRandom* random = nullptr;
};

TEST_F(ObjectsPoolTest, KindsStartWithTheirCopiesNamedByCounterAndTemplate) {
    pools->poolList.push_back(Entry(ObjectType::Checkpoint, 2, 3));
    pools->AddNewItems({});
    // The first number runs on through the whole kind and the second is the template's index, so
    // copies 0 to 2 come from template 0 and 3 to 5 from template 1.
    EXPECT_EQ(Names(ObjectType::Checkpoint),
              (std::vector<std::string>{"Checkpoint_0_0", "Checkpoint_1_0", "Checkpoint_2_0", "Checkpoint_3_1",
                                        "Checkpoint_4_1", "Checkpoint_5_1"}));
    for (const auto& entry : pools->PoolOf(ObjectType::Checkpoint)->pool) {
        engine::GameObject& object = *entry.Object();
        EXPECT_TRUE(entry.isFree);
        EXPECT_FALSE(object.activeSelf());
        EXPECT_TRUE(object.scene()->isKeptAcrossLoads());
        EXPECT_EQ(object.transform().position(), engine::Vec3(0, 0, 0));
    }
}

TEST_F(ObjectsPoolTest, AnEmptyPoolGrowsByOneObjectAndSaysSo) {
    // Two templates with one copy each make a pool of two, so the third request finds nothing
    // free.
    pools->poolList.push_back(Entry(ObjectType::Checkpoint, 2, 1));
    pools->poolList.push_back(Entry(ObjectType::TrafficVehicle, 2, 1));
    pools->AddNewItems({});
    EXPECT_NE(pools->RequestObject(ObjectType::Checkpoint), nullptr);
    EXPECT_NE(pools->RequestObject(ObjectType::Checkpoint), nullptr);

    testing_support::LogCapture log;
    engine::GameObject* grown = pools->RequestObject(ObjectType::Checkpoint);
    ASSERT_NE(grown, nullptr);
    // Counter 2 follows copies 0 and 1, and the checkpoint grows from template 0.
    EXPECT_EQ(grown->name(), "Checkpoint_2_0");
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_TRUE(log.contains("POOL LIMIT REACHED FOR: Checkpoint. INCREASING POOL SIZE..."));
    EXPECT_EQ(pools->PoolOf(ObjectType::Checkpoint)->Count(), 3);

    pools->RequestObject(ObjectType::TrafficVehicle);
    pools->RequestObject(ObjectType::TrafficVehicle);
    // Set after the first two requests so that both draws go to the third: 0 is the starting place
    // and 1 the template, hence the ending _2_1.
    random->ranges = {0, 1};  // where the full pool starts looking, then the grown car's template
    EXPECT_EQ(pools->RequestObject(ObjectType::TrafficVehicle)->name(), "TrafficVehicle_2_1");
}

TEST_F(ObjectsPoolTest, EffectsAreRaisedByKindAndSpawnedByMessage) {
    for (ObjectType type : {ObjectType::Smoke, ObjectType::Sparks, ObjectType::Explosion, ObjectType::TankExplosion})
        pools->poolList.push_back(Entry(type, 1, 1));
    pools->AddNewItems({});
    auto& car = engine.createObject("car");
    // The height each kind's spawn offset should carry. The offset passed in is zero, so what
    // arrives is the raise alone.
    const std::pair<ObjectType, float> raises[] = {
        {ObjectType::Smoke, 1.0f}, {ObjectType::Sparks, 0.0f}, {ObjectType::Explosion, 0.5f}, {ObjectType::TankExplosion, 0.1f}};
    for (auto [type, raise] : raises) {
        pools->RequestEffect(car, {0, 0, 0}, type, true);
        engine::GameObject& effect = *pools->PoolOf(type)->pool.front().Object();
        EXPECT_TRUE(effect.activeSelf());
        // The template has no EffectBehaviour, so the copy got the component and its type from the
        // pools.
        EXPECT_EQ(effect.getComponent<EffectBehaviour>()->effectType, type);
        ASSERT_EQ(RecorderOf(effect).spawns.size(), 1u);
        EXPECT_FLOAT_EQ(RecorderOf(effect).spawns[0].offset.y, raise) << DurvantObjectsPool::ObjectTypeName(type);
        EXPECT_EQ(RecorderOf(effect).spawns[0].spawnTransform.get(), &car);
        EXPECT_TRUE(RecorderOf(effect).spawns[0].parent);
        pools->EffectFinshed(effect);
        EXPECT_FALSE(effect.activeSelf());
    }
    // The loop handed back the one sparks object, so this request takes it again. The message
    // carries the point alone, without the second vector.
    pools->RequestEffectInPoint({1, 2, 3}, {0, 9, 0}, ObjectType::Sparks);
    engine::GameObject& sparks = *pools->PoolOf(ObjectType::Sparks)->pool.front().Object();
    EXPECT_EQ(RecorderOf(sparks).points, (std::vector<engine::Vec3>{{1, 2, 3}}));
}

TEST_F(ObjectsPoolTest, HandingBackATruckResetsItAndTellsThePools) {
    pools->poolList.push_back(Entry(ObjectType::TruckTurbo, 1, 1));
    pools->AddNewItems({});
    auto& road = engine.createObject("road");
    engine::GameObject* truck = pools->RequestObject(ObjectType::TruckTurbo);
    // The truck comes back while it hangs under the road. It has to be unhooked and put back in
    // the kept scene, or it would be destroyed along with the road.
    truck->transform().setParent(&road.transform());
    pools->NotifyDestroyingParent(*truck, ObjectType::TruckTurbo);
    EXPECT_EQ(RecorderOf(*truck).resets, 1);
    EXPECT_EQ(poolsRecorder->trucksRemoved, 1);
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_EQ(truck->transform().parent(), nullptr);
    EXPECT_TRUE(truck->scene()->isKeptAcrossLoads());
    EXPECT_TRUE(pools->PoolOf(ObjectType::TruckTurbo)->pool.front().isFree);
}

// One object never serves two placements: a second hand-back of the same object does nothing.
TEST_F(ObjectsPoolTest, HandingBackAFreeObjectAgainIsALoggedNoOp) {
    pools->poolList.push_back(Entry(ObjectType::TruckNormal, 1, 1));
    pools->AddNewItems({});
    engine::GameObject* truck = pools->RequestObject(ObjectType::TruckNormal);
    pools->NotifyDestroyingParent(*truck, ObjectType::TruckNormal);
    testing_support::LogCapture log;
    pools->NotifyDestroyingParent(*truck, ObjectType::TruckNormal);
    EXPECT_TRUE(log.contains("is free already"));
    EXPECT_EQ(poolsRecorder->trucksRemoved, 1);
    EXPECT_EQ(RecorderOf(*truck).resets, 1);

    // If the second hand-back had entered the truck as free twice, these two requests could both
    // return it.
    EXPECT_EQ(pools->RequestObject(ObjectType::TruckNormal), truck);
    engine::GameObject* second = pools->RequestObject(ObjectType::TruckNormal);
    EXPECT_NE(second, truck);  // the pool grew instead of handing the same truck out twice
}

TEST_F(ObjectsPoolTest, KindsWithoutAPoolYieldNothing) {
    pools->poolList.push_back(Entry(ObjectType::Mine, 1, 0));  // quantity 0: listed, no pool
    pools->poolList.push_back(Entry(ObjectType::Police, 0, 4));  // no templates
    pools->AddNewItems({});
    EXPECT_EQ(pools->RequestObject(ObjectType::Mine), nullptr);
    EXPECT_EQ(pools->RequestObject(ObjectType::Police), nullptr);
    EXPECT_EQ(pools->RequestObject(ObjectType::Helicopter), nullptr);
    auto& stray = engine.createObject("stray");
    testing_support::LogCapture log;
    // There is no pool to take the object, so the error is logged and the object stays active.
    pools->NotifyDestroyingParent(stray, ObjectType::Mine);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ERROR - NO OBJECTS FOUND IN POOL"));
    EXPECT_TRUE(stray.activeSelf());
}

TEST_F(ObjectsPoolTest, ExplosionsAttachedToACarGoBackByTheirNames) {
    for (ObjectType type : {ObjectType::CarExplosion, ObjectType::Smoke, ObjectType::Explosion, ObjectType::Sparks})
        pools->poolList.push_back(Entry(type, 1, 2));
    pools->AddNewItems({});
    auto& car = engine.createObject("car");
    engine::GameObject* fire = pools->RequestObject(ObjectType::CarExplosion);
    engine::GameObject* smoke = pools->RequestObject(ObjectType::Smoke);
    // Belongs to no pool, so it has to stay on the car while its pooled neighbours go.
    auto& wheel = engine.createObject("Wheel", &car.transform());
    fire->transform().setParent(&car.transform());
    smoke->transform().setParent(&car.transform());
    pools->NotifyDestroyingExplosion(&car);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(smoke->activeSelf());
    // Fire and smoke were unhooked as well as switched off; the wheel alone is left.
    EXPECT_EQ(car.transform().childCount(), 1);
    EXPECT_EQ(wheel.transform().parent(), &car.transform());

    engine::GameObject* sparks = pools->RequestObject(ObjectType::Sparks);
    engine::GameObject* blast = pools->RequestObject(ObjectType::Explosion);
    engine::GameObject* carFire = pools->RequestObject(ObjectType::CarExplosion);
    pools->NotifyDestroyingExplosion(nullptr);  // every taken explosion, smoke and sparks, not the car fires
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_TRUE(carFire->activeSelf());
}

TEST_F(ObjectsPoolTest, ANewEnvironmentRebuildsThePoolsWithItsOwnKinds) {
    pools->poolList.push_back(Entry(ObjectType::TrafficVehicle, 2, 2));
    pools->AddNewItems({Entry(ObjectType::StartGuardRail, 1, 3)});
    pools->RequestObject(ObjectType::TrafficVehicle);
    frames(1);
    const std::size_t loaded = engine.objectCount();
    EXPECT_EQ(pools->PoolOf(ObjectType::StartGuardRail)->Count(), 3);

    pools->DestroyPoolElements();
    pools->AddNewItems({Entry(ObjectType::RoadBlock, 1, 3)});
    frames(1);
    EXPECT_EQ(pools->PoolOf(ObjectType::StartGuardRail), nullptr);
    EXPECT_EQ(pools->PoolOf(ObjectType::RoadBlock)->Count(), 3);
    EXPECT_EQ(Names(ObjectType::TrafficVehicle).front(), "TrafficVehicle_0_0");
    // The traffic entry stays and the new extra takes the old one's place; a list that kept both
    // extras would hold 3.
    EXPECT_EQ(pools->poolList.size(), 2u);
    // Four cars and three extras exist before and after. Entry made one more template, and the
    // pools leave templates alone.
    EXPECT_EQ(engine.objectCount(), loaded + 1);  // the new extra list's template only

    // The rebuild removes the old copies itself. Otherwise their seven objects would remain on top
    // of the one new template.
    pools->AddNewItems({Entry(ObjectType::RoadBlock, 1, 3)});  // rebuilt without emptying first
    frames(1);
    EXPECT_EQ(engine.objectCount(), loaded + 2);
}

}  // namespace

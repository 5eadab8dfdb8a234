/*
 * Runs the level loader on small scenes built in code and watches which objects hear of the
 * result. The fixture registers three scenes, builds the level with its managers, pools, garage
 * page and car, and hangs a Listener on the objects whose messages matter. A test picks an
 * environment and sends LoadNewLevel; a real load spreads over several frames, so
 * FramesUntilLoaded steps the engine until the page hears LevelLoaded. The checks then look at the
 * scenes, the environment root and the rebuilt pools.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TrackFixture.h"
#include "core/level/LevelRoot.h"
#include "game/run/AdditionalPoolElements.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantLevelLoader.h"
#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

// Hears what the level loader tells the pages and the run controller.
class Listener : public engine::Component {
public:
    // The handlers are private and reached by message name, so the sender need not know this type.
    static void describe(auto& c) {
        c.message("LevelLoaded", &Listener::LevelLoaded);
        c.message("InitializeGameplay", &Listener::InitializeGameplay);
        c.message("OnGameover", &Listener::OnGameover);
    }
    int loaded = 0, initialized = 0, gameovers = 0;

private:
    void LevelLoaded() { ++loaded; }
    void InitializeGameplay() { ++initialized; }
    void OnGameover() { ++gameovers; }
};

engine::GameObject& Template(const char* name) {
    auto& object = engine::createObject(name);
    object.setActive(false);
    return object;
}

// An environment: its root, the extra pool kind, and a track of one block.
void BuildEnvironment(const std::string& suffix, ObjectType extraKind) {
    // The loader looks for the root by this name, Root_ plus the environment's postfix, so the two
    // have to agree.
    auto& root = engine::createObject("Root_" + suffix);
    root.addComponent<Listener>();
    auto& templates = engine::createObject("Templates", &root.transform());
    templates.setActive(false);
    auto& extra = engine::createObject("Extra", &templates.transform());
    auto& items = engine::createObject("AdditionalItems", &root.transform());
    DurvantObjectsPool::PoolData entry;
    entry.objType = extraKind;
    entry.obj_Prefab.emplace_back(extra);
    entry.quantity = 2;
    items.addComponent<AdditionalPoolElements>().additionalPoolList.push_back(entry);

    auto& block = engine::createObject("Block", &templates.transform());
    auto& component = block.addComponent<NeverendingBlock>();
    auto& piece = engine::createObject("Piece", &block.transform());
    auto& token = piece.addComponent<Token>();
    // The token is 50 long and the exit link below sits at z 50, so the path ends where the next
    // block joins.
    token.lengthOrRadius = 50;
    token.width = 20;
    component.firstToken = &token;
    component.links.emplace_back(engine::createObject("Entry", &block.transform()).addComponent<NeverendingBlockLink>());
    auto& exit = engine::createObject("Exit", &block.transform());
    exit.transform().setLocalPosition({0, 0, 50});
    component.links.emplace_back(exit.addComponent<NeverendingBlockLink>());

    auto& trackObject = engine::createObject("Track", &root.transform());
    auto& track = trackObject.addComponent<NeverendingTrackModified>();
    NeverendingTrackModified::AmbientData ambient;
    ambient.blocks.emplace_back(component);
    track.ambientsBlockList.push_back(ambient);
}

class LevelLoadingTest : public testing_support::EngineTest {
protected:
    LevelLoadingTest() {
        engine::registerScene("scene_eu", [](engine::Scene&) { BuildEnvironment("eu", ObjectType::StartGuardRail); });
        engine::registerScene("scene_as", [](engine::Scene&) { BuildEnvironment("as", ObjectType::RoadBlock); });
        // This scene has no Root_ny, which is what makes its load fail.
        engine::registerScene("scene_ny", [](engine::Scene&) { engine::createObject("Nothing"); });

        level = &engine.createObject("Level");
        level->addComponent<LevelRoot>();
        // LevelLoaded is read on the page, InitializeGameplay on the managers and OnGameover on
        // the level and the environment root, hence a listener on each of them.
        levelListener = &level->addComponent<Listener>();
        managers = &engine.createObject("GameplayManagers", &level->transform());
        managers->setTag("GameplayManagers");
        environment = &managers->addComponent<DurvantEnvironment>();
        managersListener = &managers->addComponent<Listener>();
        pools = &managers->addComponent<DurvantObjectsPool>();
        DurvantObjectsPool::PoolData traffic;
        traffic.objType = ObjectType::TrafficVehicle;
        traffic.obj_Prefab.emplace_back(Template("Car"));
        traffic.quantity = 3;
        pools->poolList.push_back(traffic);
        loader = &managers->addComponent<DurvantLevelLoader>();

        auto& ui = engine.createObject("UI");
        auto& manager = ui.addComponent<UIManager>();
        auto& page = engine.createObject("GaragePage");
        // Kept inactive until its components are on it, so that it is complete when it is switched
        // on.
        page.setActive(false);
        page.addComponent<UIPage>();
        pageListener = &page.addComponent<Listener>();
        page.setActive(true);
        manager.GoToPage("GaragePage");

        car = &engine.createObject("Car");
        car->setTag("Player");
        car->addComponent<NeverendingPlayer>();
        frames(1);
    }

    void Load(Environments where) {
        // Has to be set before the message, which does not name the environment itself. The flag
        // false asks for a load; true, as in the preloaded test, takes a scene that is already in.
        environment->currentEnvironment = where;
        engine::send(*managers, "LoadNewLevel", false);
    }
    int FramesUntilLoaded(int limit = 20) {
        // Counting starts at the call, so an answer that came during Load itself is not seen here,
        // and the result would be -1 after the limit.
        const int before = pageListener->loaded;
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (pageListener->loaded > before) return i;
        }
        return -1;
    }

    engine::GameObject* level = nullptr;
    engine::GameObject* managers = nullptr;
    engine::GameObject* car = nullptr;
    DurvantEnvironment* environment = nullptr;
    DurvantObjectsPool* pools = nullptr;
    DurvantLevelLoader* loader = nullptr;
    Listener* levelListener = nullptr;
    Listener* managersListener = nullptr;
    Listener* pageListener = nullptr;
};

TEST_F(LevelLoadingTest, TheSameLocationTwiceLoadsNothingAndAnswersAtOnce) {
    Load(Environments::Europe);
    EXPECT_EQ(pageListener->loaded, 0);
    ASSERT_GT(FramesUntilLoaded(), 0);
    EXPECT_EQ(loader->EnvPostfixLoaded(), "eu");
    ASSERT_NE(loader->EnvironmentSceneGo(), nullptr);
    EXPECT_NE(pools->PoolOf(ObjectType::StartGuardRail), nullptr);

    // Europe is in already, so the answer comes inside the send and the page's count goes from 1
    // to 2 without a frame.
    Load(Environments::Europe);
    EXPECT_EQ(pageListener->loaded, 2);  // on the same frame
    EXPECT_FALSE(loader->Loading());
}

TEST_F(LevelLoadingTest, AnotherLocationReplacesTheEnvironmentAndKeepsTheKeptObjects) {
    Load(Environments::Europe);
    ASSERT_GT(FramesUntilLoaded(), 0);
    engine::GameObject* oldRoot = loader->EnvironmentSceneGo();
    auto* oldTrack = oldRoot->transform().find("Track")->gameObject().getComponent<NeverendingTrackModified>();
    // A Ref turns false once its object is destroyed, so it can still be asked after the swap,
    // when a raw pointer could not.
    const engine::Ref<engine::GameObject> oldBlock = oldTrack->BlocksCache()[0].front();
    const engine::Ref<engine::GameObject> oldRail = pools->PoolOf(ObjectType::StartGuardRail)->pool.front().gameObject;
    const engine::Ref<engine::GameObject> oldCar = pools->PoolOf(ObjectType::TrafficVehicle)->pool.front().gameObject;
    const std::size_t objects = engine.objectCount();

    Load(Environments::Asia);
    // Still the count from Europe; the new load has not answered yet.
    EXPECT_EQ(pageListener->loaded, 1);
    frames(1);
    EXPECT_FALSE(oldBlock);  // gone before the new scene comes in
    EXPECT_FALSE(oldRail);
    EXPECT_FALSE(oldCar);
    EXPECT_EQ(engine.findScene("scene_as"), nullptr);
    const int waited = FramesUntilLoaded();
    ASSERT_GT(waited, 2);  // the old scene's unload and the new one's load take frames of their own
    EXPECT_EQ(engine.findScene("scene_eu"), nullptr);
    EXPECT_NE(engine.findScene("scene_as"), nullptr);
    EXPECT_EQ(loader->EnvPostfixLoaded(), "as");
    EXPECT_EQ(loader->EnvironmentSceneGo()->name(), "Root_as");
    // The pools now hold Asia's extra kind in place of Europe's, and the traffic cars are made
    // anew with their numbers starting at 0.
    EXPECT_EQ(pools->PoolOf(ObjectType::StartGuardRail), nullptr);
    EXPECT_EQ(pools->PoolOf(ObjectType::RoadBlock)->Count(), 2);
    EXPECT_EQ(pools->PoolOf(ObjectType::TrafficVehicle)->pool.front().Object()->name(), "TrafficVehicle_0_0");
    EXPECT_TRUE(managers->alive());

    Load(Environments::Europe);
    ASSERT_GT(FramesUntilLoaded(), 0);
    EXPECT_EQ(engine.objectCount(), objects);  // a round trip leaves nothing behind
}

TEST_F(LevelLoadingTest, AnEnvironmentWithoutItsRootSendsNoLevelLoaded) {
    testing_support::LogCapture log;
    Load(Environments::NY);
    // No LevelLoaded within 20 frames gives -1, and the error names the root that was looked for.
    EXPECT_EQ(FramesUntilLoaded(), -1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no object \"Root_ny\""));
}

TEST_F(LevelLoadingTest, APreloadedSceneIsTakenAsItIsAndInitializesTheRun) {
    engine.loadSceneNow("scene_eu", engine::LoadMode::Additive);
    // With true the scene is adopted: the pools get its extra kind and the managers hear
    // InitializeGameplay, while the page hears no LevelLoaded.
    engine::send(*managers, "LoadNewLevel", true);
    frames(2);
    EXPECT_EQ(managersListener->initialized, 1);
    EXPECT_EQ(pageListener->loaded, 0);
    EXPECT_EQ(loader->EnvironmentSceneGo(), engine.findObject("Root_eu"));
    EXPECT_NE(pools->PoolOf(ObjectType::StartGuardRail), nullptr);
}

TEST_F(LevelLoadingTest, ResettingTheEnvironmentEndsTheRunAndParksTheCar) {
    Load(Environments::Europe);
    ASSERT_GT(FramesUntilLoaded(), 0);
    engine::send(*managers, "ResetEnvironment");
    // Both the level and the environment's own root hear the end of the run, and the car is
    // switched off, not destroyed.
    EXPECT_EQ(levelListener->gameovers, 1);
    EXPECT_EQ(loader->EnvironmentSceneGo()->getComponent<Listener>()->gameovers, 1);
    EXPECT_FALSE(car->activeSelf());
}

}  // namespace

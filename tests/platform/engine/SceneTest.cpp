/*
 * Registers two small scenes and checks loading, unloading and which objects survive a load. The
 * builders are registered once for the suite: scene_a makes a Marker of value 1, scene_b one of
 * value 2 below a root. loadScene and unloadScene return an operation that runUntilDone drives
 * frame by frame, while loadSceneNow has its result ready on return.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

class Marker : public engine::Component {
public:
    int value = 0;
};

class Scenes : public testing_support::EngineTest {
protected:
    static void SetUpTestSuite() {
        engine::registerScene("scene_a", [](engine::Scene&) {
            engine::createObject("a_root").addComponent<Marker>().value = 1;
        });
        engine::registerScene("scene_b", [](engine::Scene&) {
            auto& root = engine::createObject("b_root");
            engine::createObject("b_child", &root.transform()).addComponent<Marker>().value = 2;
        });
    }
    void runUntilDone(const std::shared_ptr<engine::SceneOperation>& op, std::vector<float>* progress = nullptr) {
        // The limit of 20 frames turns a load that never ends into a failure instead of a hang.
        // The assertion below leaves only this helper, so the calling test goes on after it fails.
        for (int i = 0; i < 20 && !op->isDone(); ++i) {
            frames(1);
            if (progress) progress->push_back(op->progress());
        }
        ASSERT_TRUE(op->isDone());
    }
};

TEST_F(Scenes, LoadOverSeveralFramesWithRisingProgressAndNotify) {
    std::vector<std::string> loaded;
    engine.addSceneLoadedListener([&](engine::Scene& s) { loaded.push_back(s.name()); });
    auto op = engine.loadScene("scene_a");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.f);
    std::vector<float> progress;
    runUntilDone(op, &progress);
    // With a single sample, the first value could not be below 1 while the last equals 1.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_LT(progress.front(), 1.f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"scene_a"}));
    EXPECT_EQ(engine.activeScene()->name(), "scene_a");
    EXPECT_NE(engine.findObject("a_root"), nullptr);
}

TEST_F(Scenes, AdditiveLoadsKeepTheOthersAndASingleLoadReplacesAllButKeptObjects) {
    engine.loadSceneNow("scene_a");
    auto& kept = engine.createObject("kept");
    kept.addComponent<Marker>().value = 9;
    engine.keepAcrossLoads(kept);
    auto& keptChild = engine.createObject("kept_child", &kept.transform());

    runUntilDone(engine.loadScene("scene_b", engine::LoadMode::Additive));
    EXPECT_EQ(engine.activeScene()->name(), "scene_a");
    // One Marker each from scene_a, the kept object and scene_b; kept_child has none.
    EXPECT_EQ(engine.findAll<Marker>().size(), 3u);

    runUntilDone(engine.loadScene("scene_b"));
    auto markers = engine.findAll<Marker>();
    std::vector<int> values;
    for (auto* m : markers) values.push_back(m->value);
    std::sort(values.begin(), values.end());
    // The single load dropped scene_a's 1, and the earlier additive scene_b was replaced by a new
    // one, so 2 appears once.
    EXPECT_EQ(values, (std::vector<int>{2, 9}));
    EXPECT_EQ(keptChild.scene(), kept.scene());
    EXPECT_TRUE(kept.scene()->isKeptAcrossLoads());
}

TEST_F(Scenes, UnloadRemovesOneSceneAndUnknownScenesFailCleanly) {
    engine.loadSceneNow("scene_a");
    engine.loadSceneNow("scene_b", engine::LoadMode::Additive);
    runUntilDone(engine.unloadScene("scene_a"));
    EXPECT_EQ(engine.findObject("a_root"), nullptr);
    EXPECT_NE(engine.findObject("b_root"), nullptr);
    EXPECT_EQ(engine.findScene("scene_a"), nullptr);

    auto missing = engine.loadScene("no_such_scene");
    // An unknown name still gives an operation, already done, so a caller waiting on it does not
    // wait forever.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(engine.loadSceneNow("no_such_scene"));
}

TEST_F(Scenes, ObjectsMovedUnderAKeptObjectSurviveTheNextLoad) {
    auto& levelRoot = engine.createObject("level_root");
    engine.keepAcrossLoads(levelRoot);
    engine.loadSceneNow("scene_a");
    // The next load replaces scene_a, so a_root survives only because it now hangs under a kept
    // object.
    engine.findObject("a_root")->transform().setParent(&levelRoot.transform());
    engine.loadSceneNow("scene_b");
    EXPECT_NE(engine.findObject("level_root/a_root"), nullptr);
}

}  // namespace

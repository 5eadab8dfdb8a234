/*
 * Loads small scenes and checks which object the managers hang from afterwards. Scenes with a
 * level root take the managers under that root; a scene without one leaves their parent alone.
 * Since a parent's destruction takes its children along, the managers have to be detached before
 * the next level replaces the current one.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/ManagersRoot.h"
#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {

// The managers' parent across scene loads, with and without a level root.
class ManagersRootTest : public testing_support::EngineTest {
protected:
    // Registering only stores the builders; a scene's objects appear when a test loads it by name.
    // The child is there to show that the subtree moves as a whole.
    ManagersRootTest() {
        engine::registerScene("managers_level_a", [](engine::Scene&) { engine::createObject("LevelA").addComponent<LevelRoot>(); });
        engine::registerScene("managers_level_b", [](engine::Scene&) { engine::createObject("LevelB").addComponent<LevelRoot>(); });
        engine::registerScene("managers_plain", [](engine::Scene&) { engine::createObject("Plain"); });
        managers = &engine.createObject("ManagersRoot");
        engine.createObject("Child", &managers->transform());
        managers->addComponent<ManagersRoot>();
    }
    // An empty string stands for no parent.
    std::string ParentName() const {
        engine::Transform* parent = managers->transform().parent();
        return parent ? parent->gameObject().name() : "";
    }

    engine::GameObject* managers = nullptr;
};

TEST_F(ManagersRootTest, EachLoadWithALevelRootTakesTheManagersUnderIt) {
    ASSERT_TRUE(engine.loadSceneNow("managers_level_a"));
    EXPECT_EQ(ParentName(), "LevelA");
    // The level root goes with its scene: the managers are kept only when they hang elsewhere.
    engine::send(*managers, "OnLoadNewLevel");
    EXPECT_EQ(ParentName(), "");
    ASSERT_TRUE(engine.loadSceneNow("managers_level_b"));
    EXPECT_EQ(ParentName(), "LevelB");
    EXPECT_NE(engine.findObject("LevelB/ManagersRoot/Child"), nullptr);
}

// The second plain load is additive, so the first level and its root stay loaded and remain the
// parent.
TEST_F(ManagersRootTest, ALoadWithoutALevelRootLeavesThemWhereTheyAre) {
    ASSERT_TRUE(engine.loadSceneNow("managers_plain"));
    EXPECT_EQ(ParentName(), "");
    EXPECT_NE(engine.findObject("ManagersRoot/Child"), nullptr);
    ASSERT_TRUE(engine.loadSceneNow("managers_level_a"));
    ASSERT_TRUE(engine.loadSceneNow("managers_plain", engine::LoadMode::Additive));
    EXPECT_EQ(ParentName(), "LevelA");
}

}  // namespace

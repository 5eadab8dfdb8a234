/*
 * Boots the complete game for a test and offers helpers to read its pages, press its buttons and
 * start a race. SetUp brings the game to its start page, and the helpers then work by stepping
 * frames until the game reaches the state they wait for. They reach the game through its global
 * instances, so they are meant for use after SetUp has succeeded.
 */
#pragma once

// For test programs that link the game's content: the whole game booted from its boot scene.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/boot/BootScenes.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

namespace testing_support {

// The game booted headless to its start page, stepped at 1/60 s, as a returning player (past
// the tutorial); StartRace presses Play and waits for the race.
class BootedGameTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the boot scene loads, so that whatever the game stores goes to this test's
        // temporary directory.
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        RegisterBootScenes();
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 600));
        // Both the stored flag and the running manager are changed, since the manager already
        // exists by now.
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
    }
    void TearDown() override { engine::installSettings(nullptr); }

    // Gives an empty name while there is no UIManager, so it can serve as a condition during the
    // boot.
    static std::string ActivePage() {
        const UIManager* ui = UIManager::Instance();
        return ui ? ui->ActivePageName() : std::string();
    }
    static std::string FrontPopup() {
        const UIManager* ui = UIManager::Instance();
        const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
        return front ? front->gameObject().name() : std::string();
    }
    template <class Condition>
    bool StepUntil(Condition condition, int limit) {
        // The condition is tested before each frame and once more after the last, so a state
        // reached on the final allowed frame still counts. 600 frames are 10 s of game time.
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }
    void Press(std::string_view path) {
        engine::GameObject* object = engine.findObject(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->getComponent<UIButton>();
        // Fires the button's event directly, with no pointer input involved.
        button->onReleaseEvent.Invoke(button);
    }
    void StartRace() {
        frames(2);
        Press("UIManager/UI/StartPage/Play");
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    DurvantGameplay& Gameplay() const { return *DurvantGameplay::Instance(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }

    TempDir data;
    // Built after the base class's engine and destroyed before it, as it refers to that engine.
    engine::PhysicsWorld physics{engine};
};

}  // namespace testing_support

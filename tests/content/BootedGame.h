#pragma once

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/boot/BootScenes.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

// The game booted headless from its boot scene to the start page, past the tutorial, stepped at
// 1/60 s; StartRace presses the start page's Play and waits for the race.
class BootedGameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        RegisterBootScenes();
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        ASSERT_TRUE(StepUntil([] { return UIManager::Instance() && UIManager::Instance()->ActivePageName() == "StartPage"; }));
        frames(2);
    }
    void TearDown() override { engine::installSettings(nullptr); }

    template <class Condition>
    bool StepUntil(Condition condition, int limit = 300) {
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }
    DurvantGameplay& Gameplay() const { return *engine.findWithTag("GameplayManagers")->getComponent<DurvantGameplay>(); }
    void StartRace() {
        engine.findObject("UIManager/UI/StartPage/Play")->getComponent<UIButton>()->onReleaseEvent.Invoke();
        ASSERT_TRUE(StepUntil([&] { return Gameplay().Gameplaystarted(); }, 400));
    }

    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
};

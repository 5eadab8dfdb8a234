#pragma once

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
#include "game/run/UISharedData.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace booted_run {

// The whole game from its boot scene, stepped at 1/60 s, with a returning player's race under way.
class BootedRun : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        RegisterBootScenes();
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 600));
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        StartRace();
    }
    void TearDown() override { engine::installSettings(nullptr); }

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
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }
    void Press(std::string_view path) {
        engine::GameObject* object = engine.findObject(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->getComponent<UIButton>();
        button->onReleaseEvent.Invoke(button);
    }
    void StartRace() {
        frames(2);
        Press("UIManager/UI/StartPage/Play");
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    // The countdown runs out; the car stops and the UI root offers the save-me.
    void RunOutOfTime() {
        Gameplay().SetGameplayTime(0.05f);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
    }
    // The text of the field at the path below the UI root; "" with no field there.
    static std::string TextAt(std::string_view path) {
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        const auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
        return field ? field->text : std::string();
    }
    static bool Shown(std::string_view path) {
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        return found && found->gameObject().activeInHierarchy();
    }
    // One press of a key, let go in the next frame.
    void Tap(engine::Key key) {
        engine.input().pressKey(key);
        frames(1);
        engine.input().releaseKey(key);
        frames(1);
    }
    DurvantGameplay& Gameplay() const { return *DurvantGameplay::Instance(); }
    UISaveMePopup& Popup() { return *engine.find<UISaveMePopup>(true); }
    UISharedData& Shared() const { return *UIRoot::Instance()->getComponent<UISharedData>(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }

    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
};

}  // namespace booted_run

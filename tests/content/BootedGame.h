#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/boot/BootScenes.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/SocialNetwork.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

namespace content_testing {

// The whole game from its boot scene with a profile of its own, stepped at 1/60 s, on the start
// page once Boot has returned.
class BootedGame : public testing_support::EngineTest {
protected:
    // The settings live in memory unless a store is given.
    void Boot(std::unique_ptr<engine::SettingsStore> store = nullptr) {
        engine::setPersistentDataPath(data.path());
        engine::installSettings(std::move(store));
        // The process keeps one profile, whose car records a load keeps (as a resume does): this
        // game reads its cars from its own store.
        PlayerPersistentData::Instance().CarList().clear();
        RegisterBootScenes();
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 600));
        // The social network's start-up shows its loading popup on the start page for a moment.
        ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 600));
        HoldBackTheDailyBonus();
    }
    // The start page opens today's daily bonus 1.6 s after it shows; the booted game's player has
    // seen it already (tests of the calendar open it themselves).
    static void HoldBackTheDailyBonus() {
        if (UIRoot* root = UIRoot::Instance()) root->stopRoutine("ShowDelayedDailyBonusPopup");
        if (DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance())
            dailyBonus->DailyPopupHasToShow = dailyBonus->DailyBonusSequencePopupHasToShow = false;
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
    // Installs the social network's stand-in with a player, "Player" (id "42"), who logs in when
    // asked; the returned network lives until the next install.
    static engine::services::LocalSocialNetwork& InstallScriptedSocialNetwork() {
        auto network = std::make_unique<engine::services::LocalSocialNetwork>();
        engine::services::LocalSocialNetwork& scripted = *network;
        engine::services::LocalSocialNetwork::User user;
        user.id = "42";
        user.name = "Player";
        user.token = "token";
        scripted.setUser(user);
        engine::services::installSocialNetwork(std::move(network));
        return scripted;
    }
    // A tap on the button at the path, as its release gives.
    void Press(std::string_view path) {
        engine::GameObject* object = engine.findObject(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->getComponent<UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->onReleaseEvent.Invoke(button);
    }

    // The device's back key (Escape) pressed for a frame and released.
    void PressBackKey() {
        engine.input().pressKey(engine::Key::Escape);
        frames(1);
        engine.input().releaseKey(engine::Key::Escape);
        frames(1);
    }

    // A finger's tap on the middle of the button at the path, through the UI manager's touch
    // routing: it reaches the button only when no other button takes that point.
    void TapButton(std::string_view path) {
        engine::GameObject* object = engine.findObject(path);
        ASSERT_NE(object, nullptr) << path;
        UIManager& ui = *UIManager::Instance();
        const engine::Vec3 pixel = ui.UICamera()->worldToScreenPoint(object->transform().position());
        ASSERT_EQ(ui.GetButton({pixel.x, pixel.y}), object->getComponent<UIButton>()) << path << " is not the button there";
        engine::input().touchDown(0, {pixel.x, pixel.y});
        frames(1);
        engine::input().touchUp(0, {pixel.x, pixel.y});
        frames(1);
    }

    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
    engine::Physics2DWorld physics2d{engine};
};

}  // namespace content_testing

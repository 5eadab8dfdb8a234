#pragma once

#include <memory>
#include <optional>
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
#include "platform/physics2d/HitBox2D.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/SocialNetwork.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/ButtonTaps.h"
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
    // A player's tap on the middle of the button at the path, through the touch routing that SDL
    // mouse and touch events take, once it can be tapped (see ReachablePoint).
    void TapButton(std::string_view path) {
        const std::optional<engine::Vec2> point = ReachablePoint(path);
        if (point) Tap(*point);
    }
    // Two taps on the button at the path, the second straight after the first (a double tap).
    void DoubleTapButton(std::string_view path) {
        const std::optional<engine::Vec2> point = ReachablePoint(path);
        if (!point) return;
        Tap(*point);
        Tap(*point);
    }
    // The middle of the button at the path, once a finger there would reach it (shown, enabled, on
    // screen, not under a popup or another button, inputs on) and it has stood still for a sixth
    // of a second (not a bounce's turning point, nor the frame before a slide starts); waits up to
    // 3 s and fails, with what stands in the way, when it never does.
    std::optional<engine::Vec2> ReachablePoint(std::string_view path) {
        constexpr int kStillFrames = 10;
        UIButton* button = nullptr;
        engine::Vec2 last{-1, -1};
        int still = 0;
        const bool reachable = StepUntil([this, path, &button, &last, &still] {
            if (!button) button = ButtonAt(path);  // found once it is shown
            if (!button) return false;
            const engine::Vec2 now = ScreenPointOf(*button);
            still = now.x == last.x && now.y == last.y && button_taps::Tappable(*button) ? still + 1 : 0;
            last = now;
            return still >= kStillFrames;
        }, 180);
        EXPECT_TRUE(reachable) << path << " cannot be tapped: " << (button ? button_taps::WhatStopsATap(*button) : "not shown");
        if (!reachable) return std::nullopt;
        return ScreenPointOf(*button);
    }
    // The shortcut for a button a finger cannot reach (off screen, disabled, inputs off): its
    // release signal, as if it had been tapped. Only where a real tap cannot reach.
    void InvokeReleaseSignal(std::string_view path) {
        UIButton* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        button->onReleaseEvent.Invoke(button);
    }

    // A player's press of the button at the path: a tap on it.
    void Press(std::string_view path) { TapButton(path); }

    // Finger 0 at screen pixels, a frame each.
    void TouchDown(engine::Vec2 pixel) {
        engine::input().touchDown(0, pixel);
        frames(1);
    }
    void TouchMove(engine::Vec2 pixel) {
        engine::input().touchMove(0, pixel);
        frames(1);
    }
    void TouchUp(engine::Vec2 pixel) {
        engine::input().touchUp(0, pixel);
        frames(1);
    }
    void Tap(engine::Vec2 pixel) {
        TouchDown(pixel);
        TouchUp(pixel);
    }
    // Down at one point, moved there in even steps, lifted there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        TouchDown(from);
        for (int i = 1; i <= steps; ++i) TouchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        TouchUp(to);
    }

    UIButton* ButtonAt(std::string_view path) {
        engine::GameObject* object = engine.findObject(path);
        return object ? object->getComponent<UIButton>() : nullptr;
    }
    // The middle of the button's hit box, in screen pixels.
    static engine::Vec2 ScreenPointOf(const UIButton& button) { return button_taps::ScreenPointOf(button); }

    // The device's back key (Escape) pressed for a frame and released.
    void PressBackKey() {
        engine.input().pressKey(engine::Key::Escape);
        frames(1);
        engine.input().releaseKey(engine::Key::Escape);
        frames(1);
    }

    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
    engine::Physics2DWorld physics2d{engine};
};

}  // namespace content_testing

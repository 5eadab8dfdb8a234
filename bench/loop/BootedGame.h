/*
 * Boots the game without a window and drives it frame by frame at a fixed 1/60 s step, so
 * simulated time does not depend on the machine's speed. The calls build on each other: the
 * constructor loads the boot scene, BootToStartPage steps until the start page opens, and
 * StartRace presses Play and fills in the gameplay pointer that Frame and KeepTheClock
 * dereference. Crowd then tops up the road, using Count to see how much is active.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "content/boot/BootScenes.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/ui/pages/UIStartPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

// The whole game booted for the loop's benchmarks.
namespace booted {

inline constexpr double kFrame = 1.0 / 60;
// At 1/60 s a frame, 600 frames allow ten simulated seconds.
inline constexpr int kBootFrameLimit = 600;
inline constexpr int kBusyBodies = 60, kBusyTriggers = 40;
inline constexpr int kCrowdEveryFrames = 30;

// False also while no UI manager exists yet, so it can be polled from the first frame of the boot.
inline bool OnPage(std::string_view name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// The whole game, headless with the null renderer and settings in memory, from the boot scene.
struct Game {
    Game() {
        engine::setPersistentDataPath(std::filesystem::temp_directory_path() / "durvant-bench");
        engine::installSettings(nullptr);
        e.addSystem(renderer);
        RegisterBootScenes();
        e.loadSceneNow(kBootScene);
    }
    // The renderer is declared after the engine and so destroyed before it; removing it here keeps
    // the engine from holding a destroyed system.
    ~Game() {
        e.removeSystem(renderer);
        engine::installSettings(nullptr);
    }

    // Returns the number of frames stepped, 0 if the page is already open, and throws if the limit
    // passes without it.
    int BootToStartPage() {
        int frames = 0;
        while (!OnPage("StartPage") && frames < kBootFrameLimit) {
            e.step(kFrame);
            ++frames;
        }
        if (!OnPage("StartPage")) throw std::runtime_error("the start page did not open");
        return frames;
    }

    // Play on the start page, as a returning player, up to the race start; then the road fills.
    void StartRace() {
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        for (int i = 0; i < 30; ++i) e.step(kFrame);
        auto* play = e.findObject(UIStartPage::CardPlayPath(0))->getComponent<UIButton>();
        // Raises the button's release event directly, so no pointer input has to be simulated.
        play->onReleaseEvent.Invoke(play);
        gameplay = DurvantGameplay::Instance();
        for (int i = 0; i < 600 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        KeepTheClock();
        // 1200 frames, twenty simulated seconds.
        for (int i = 0; i < 60 * 20; ++i) Frame();
    }

    // One frame of the run; the countdown never runs out.
    void Frame() {
        // Below 20 the time goes back to 60, before the step that would use it.
        if (gameplay->GameplayTime() < 20) KeepTheClock();
        e.step(kFrame);
    }

    // More traffic and coin chains ahead than the road's own schedule places, up to the numbers.
    void Crowd() {
        auto* spawner = engine::find<DurvantSpawnManager>();
        while (Count().bodies < kBusyBodies) spawner->SpawnTrafficRandomly(0, 5, 12);
        const SpawnableObjectClass coins(DurvantObjectsPool::ObjectType::BonusMoney, 0, 0, 0, 0, 0);
        // Lanes go round 0 to 4 and back to 0; triggers are counted again before each spawn, since
        // one call may add several.
        for (int lane = 0; Count().triggers < kBusyTriggers; lane = (lane + 1) % 5)
            spawner->SpawnObject(coins, 5, 6, lane, {});
    }

    struct Counts {
        int bodies = 0, triggers = 0;
    };
    static Counts Count() {
        Counts counts;
        // Each bool adds 0 or 1, so inactive objects are left out.
        for (const engine::Rigidbody* body : engine::findAll<engine::Rigidbody>()) counts.bodies += body->isActiveAndEnabled();
        for (const engine::Collider* collider : engine::findAll<engine::Collider>())
            counts.triggers += collider->isActiveAndEnabled() && collider->isTrigger();
        return counts;
    }
    void KeepTheClock() { gameplay->SetGameplayTime(60); }

    engine::Engine e;
    engine::PhysicsWorld physics{e};
    engine::render::RenderSystem renderer;
    DurvantGameplay* gameplay = nullptr;
};

}  // namespace booted

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <stdexcept>

#include "HeadlessGame.h"
#include "HeapCounter.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kBootFrameLimit = 600;
constexpr int kBusyTriggers = 40;
constexpr int kBusyFrames = 240;        // timed frames of one busy stretch
constexpr float kSpawnAhead = 200;      // where the spawn manager places, ahead of the car
constexpr float kRowSpacing = 8;        // metres between rows of cars
constexpr float kCoinSpacing = 5;
constexpr float kMovingSpeed = 1;       // m/s; a body this fast counts as moving

// The headless game, booted to its start page and driven into a busy run.
struct Game : HeadlessGame {
    using HeadlessGame::HeadlessGame;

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
        play->onReleaseEvent.Invoke(play);
        gameplay = DurvantGameplay::Instance();
        for (int i = 0; i < 600 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        KeepTheClock();
        for (int i = 0; i < 60 * 20; ++i) Frame();
    }

    // One frame of the run; the countdown never runs out.
    void Frame() {
        if (gameplay->GameplayTime() < 20) KeepTheClock();
        e.step(kFrame);
    }

    // `cars` traffic cars in rows along the road ahead in every lane but the car's own, and the
    // coins in the car's lane, so that the car drives past the cars and through the coins.
    void Crowd(int cars) {
        auto* spawner = engine::find<DurvantSpawnManager>();
        const int carLane = engine::findWithTag("Player")->getComponent<PlayerKinematics>()->CurrentLane();
        const SpawnableObjectClass traffic(DurvantObjectsPool::ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
        for (int i = 0, slot = 0; i < cars; ++slot) {
            const int lane = slot % 5;
            if (lane == carLane) continue;
            const float ahead = 15 + kRowSpacing * static_cast<float>(slot / 5);
            spawner->SpawnObject(traffic, 1, 0, lane, {0, 0, ahead - kSpawnAhead});
            ++i;
        }
        const SpawnableObjectClass coins(DurvantObjectsPool::ObjectType::BonusMoney, 0, 0, 0, 0, 0);
        spawner->SpawnObject(coins, kBusyTriggers, kCoinSpacing, carLane, {0, 0, 20 - kSpawnAhead});
    }

    struct Counts {
        int bodies = 0, moving = 0, triggers = 0;
    };
    static Counts Count() {
        Counts counts;
        for (const engine::Rigidbody* body : engine::findAll<engine::Rigidbody>()) {
            if (!body->isActiveAndEnabled()) continue;
            ++counts.bodies;
            counts.moving += body->velocity().length() > kMovingSpeed;
        }
        for (const engine::Collider* collider : engine::findAll<engine::Collider>())
            counts.triggers += collider->isActiveAndEnabled() && collider->isTrigger();
        return counts;
    }
    void KeepTheClock() { gameplay->SetGameplayTime(60); }

    DurvantGameplay* gameplay = nullptr;
};

// A new player's boot as the program does it: a fresh data folder and settings file each time,
// the boot scene, the main scene and Europe's road, up to the start page. The first boot of the
// process also loads the font (kept for the process, as the program keeps it): it is registered
// first and reported alone.
void BootToStartPage(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "durvant-bench-boot";
    int frames = 0, boot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = root / std::to_string(boot++);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        Game game(folder);
        frames = game.BootToStartPage();
    }
    std::filesystem::remove_all(root);
    state.counters["frames"] = frames;
}
BENCHMARK(BootToStartPage)->Name("BootToStartPage/first")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BootToStartPage)->Name("BootToStartPage/later")->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of a busy run in Europe: the car among rows of traffic (the argument: how many cars)
// it drives past and 40 coins it drives through, the spawn manager, the run controller, the in-run
// page, the camera and the UI; physics included. The road is filled once, untimed; the counters
// give the bodies, moving bodies and triggers in use, on average over the timed frames.
void BusyRunFrame(benchmark::State& state) {
    Game game;
    game.BootToStartPage();
    game.StartRace();
    game.Crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) game.Frame();  // the placed cars start driving
    double bodies = 0, moving = 0, triggers = 0, renderers = 0, looked = 0, drawn = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = HeapAllocations();
        game.Frame();
        allocations += HeapAllocations() - before;
        state.PauseTiming();
        const Game::Counts now = Game::Count();
        bodies += now.bodies;
        moving += now.moving;
        triggers += now.triggers;
        const engine::render::FrameStats& frame = engine::render::RenderSystem::current()->lastFrame();
        renderers += static_cast<double>(engine::render::Renderer::all().size());
        looked += frame.drawn + frame.culled;
        drawn += frame.drawn;
        state.ResumeTiming();
    }
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total / static_cast<double>(state.iterations()));
    };
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
#endif
    state.counters["bodies"] = perFrame(bodies);
    state.counters["moving"] = perFrame(moving);
    state.counters["triggers"] = perFrame(triggers);
    // Live renderers, those the cameras tested (near their views) and those drawn.
    state.counters["renderers"] = perFrame(renderers);
    state.counters["tested"] = perFrame(looked);
    state.counters["drawn"] = perFrame(drawn);
}
BENCHMARK(BusyRunFrame)->Arg(60)->Arg(120)->Arg(200)->Iterations(kBusyFrames)->Unit(benchmark::kMicrosecond);

// One frame of a plain run in Europe: the road as the spawn manager fills it, nothing placed.
void PlainRoadFrame(benchmark::State& state) {
    Game game;
    game.BootToStartPage();
    game.StartRace();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = HeapAllocations();
        game.Frame();
        allocations += HeapAllocations() - before;
    }
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
#endif
}
BENCHMARK(PlainRoadFrame)->Iterations(kBusyFrames * 4)->Unit(benchmark::kMicrosecond);

}  // namespace

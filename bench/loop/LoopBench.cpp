#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <stdexcept>

#include "HeadlessGame.h"
#include "HeapCounter.h"
#include "core/RandomSeeds.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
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
constexpr int kBusyWarmUpFrames = 3600;  // a minute of the same before timing
constexpr std::uint32_t kBusySeed = 2024;
constexpr float kSpawnAhead = 200;      // where the spawn manager places, ahead of the car
constexpr float kRowSpacing = 8;        // metres between rows of cars
constexpr float kCoinSpacing = 5;
constexpr float kMovingSpeed = 1;       // m/s; a body this fast counts as moving
constexpr int kSmokeRoom = 20;          // crashed cars smoking at once, beyond the pool's own
// The place a crowd car takes, with room around it: a car is up to 5 m long and 2 m wide.
constexpr float kPlaceHalfLength = 3.5f;
constexpr float kPlaceHalfWidth = 1.25f;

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
        GrowPool(DurvantObjectsPool::ObjectType::TrafficVehicle, cars);
        GrowPool(DurvantObjectsPool::ObjectType::Smoke, kSmokeRoom);
        PlaceCars(cars, 0);
        PlaceCoins(kBusyTriggers, 0);
    }

    // The crowd's cars come on top of what the spawn manager's traffic takes from the pool: taking
    // twice as many at once and handing them back leaves room for both.
    static void GrowPool(DurvantObjectsPool::ObjectType type, int more) {
        DurvantObjectsPool& pools = *DurvantObjectsPool::Instance();
        std::vector<engine::GameObject*> taken;
        for (int i = 0; i < 2 * more; ++i) taken.push_back(pools.RequestObject(type));
        for (engine::GameObject* object : taken)
            if (object) pools.NotifyDestroyingParent(*object, type);
    }

    // Puts back, at the far end of the crowd, the cars and coins the car has left behind or
    // collected, so that every timed frame has as many of them.
    void Refill(int cars, int coins) {
        const Counts now = Count();
        if (now.cars < cars) PlaceCars(cars - now.cars, cars);
        if (now.coins < coins) PlaceCoins(coins - now.coins, coins);
    }

    // `cars` cars in rows from the `after`th place of the crowd on, each in a free place: the
    // crowd drifts back as the car overtakes it, and the spawn manager's own traffic drives
    // among it, so a place of a row may be taken.
    void PlaceCars(int cars, int after) {
        auto* spawner = engine::find<DurvantSpawnManager>();
        const int carLane = CarLane();
        const float carZ = engine::findWithTag("Player")->getComponent<engine::Rigidbody>()->position().z;
        const SpawnableObjectClass traffic(DurvantObjectsPool::ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
        // The places of one call lie apart, so the cars it adds need not be looked at.
        const std::vector<const engine::Collider*> standing = SolidBodyColliders();
        const int firstSlot = after / 4 * 5;
        for (int i = 0, slot = firstSlot; i < cars; ++slot) {
            const int lane = (slot + nextLane_) % 5;
            if (lane == carLane) continue;
            const float ahead = 15 + kRowSpacing * static_cast<float>(slot / 5);
            if (Taken(standing, OpponentKinematics::LaneX(lane), carZ + ahead)) continue;
            spawner->SpawnObject(traffic, 1, 0, lane, {0, 0, ahead - kSpawnAhead});
            ++i;
        }
        nextLane_ = (nextLane_ + cars) % 5;  // refills spread over the lanes
    }

    // Whether a vehicle stands where a car put at this place would, with a little room around it.
    static bool Taken(const std::vector<const engine::Collider*>& standing, float x, float z) {
        const engine::Aabb place{{x - kPlaceHalfWidth, 0, z - kPlaceHalfLength}, {x + kPlaceHalfWidth, 2, z + kPlaceHalfLength}};
        for (const engine::Collider* collider : standing)
            if (Overlap(place, collider->worldBounds(), 0)) return true;
        return false;
    }

    static std::vector<const engine::Collider*> SolidBodyColliders() {
        std::vector<const engine::Collider*> solid;
        for (const engine::Collider* collider : engine::findAll<engine::Collider>())
            if (collider->isActiveAndEnabled() && !collider->isTrigger() && collider->attachedRigidbody())
                solid.push_back(collider);
        return solid;
    }

    // Whether two boxes overlap deeper than this along every axis.
    static bool Overlap(const engine::Aabb& a, const engine::Aabb& b, float depth) {
        return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > depth &&
               std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > depth &&
               std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z) > depth;
    }

    void PlaceCoins(int coins, int after) {
        auto* spawner = engine::find<DurvantSpawnManager>();
        const SpawnableObjectClass kind(DurvantObjectsPool::ObjectType::BonusMoney, 0, 0, 0, 0, 0);
        const float ahead = 20 + kCoinSpacing * static_cast<float>(after);
        spawner->SpawnObject(kind, coins, kCoinSpacing, CarLane(), {0, 0, ahead - kSpawnAhead});
    }

    static int CarLane() { return engine::findWithTag("Player")->getComponent<PlayerKinematics>()->CurrentLane(); }

    struct Counts {
        int bodies = 0, moving = 0, triggers = 0, cars = 0, coins = 0;
    };
    static Counts Count() {
        Counts counts;
        for (const OpponentKinematics* car : engine::findAll<OpponentKinematics>()) counts.cars += car->isActiveAndEnabled();
        for (const BonusBehaviour* coin : engine::findAll<BonusBehaviour>()) counts.coins += coin->isActiveAndEnabled();
        for (const engine::Rigidbody* body : engine::findAll<engine::Rigidbody>()) {
            if (!body->isActiveAndEnabled()) continue;
            ++counts.bodies;
            counts.moving += body->velocity().length() > kMovingSpeed;
        }
        for (const engine::Collider* collider : engine::findAll<engine::Collider>())
            counts.triggers += collider->isActiveAndEnabled() && collider->isTrigger();
        return counts;
    }

    // Pairs of bodies whose colliders overlap deeper than a crash leaves them: none in a player's run.
    static int Stacked() {
        constexpr float kDeep = 0.5f;
        const std::vector<const engine::Collider*> solid = SolidBodyColliders();
        int stacked = 0;
        for (std::size_t i = 0; i < solid.size(); ++i)
            for (std::size_t j = i + 1; j < solid.size(); ++j)
                stacked += solid[i]->attachedRigidbody() != solid[j]->attachedRigidbody() &&
                           Overlap(solid[i]->worldBounds(), solid[j]->worldBounds(), kDeep);
        return stacked;
    }
    void KeepTheClock() { gameplay->SetGameplayTime(60); }

    DurvantGameplay* gameplay = nullptr;

private:
    int nextLane_ = 0;
};

// Counts the engine's fixed steps, so that a frame with a physics step is told from one without.
struct StepCounter : engine::FrameSystem {
    void fixedStep(float) override { ++steps; }
    int steps = 0;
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
// page, the camera and the UI; physics included. The road is filled once, untimed, and refilled
// after every frame, untimed, with what the car left behind, so that the counts stay as they were
// when timing began; a car goes only where no vehicle stands. The counters give the bodies, moving
// bodies and triggers in use, on average over the timed frames, the pairs of bodies standing in
// each other (none, as in a player's run), and the time of a frame with a physics step apart from
// one without.
void BusyRunFrame(benchmark::State& state) {
    QRT::Core::FixRandomSeeds(kBusySeed);  // the same road, crashes and effects on every run
    Game game;
    game.BootToStartPage();
    game.StartRace();
    game.Crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) game.Frame();  // the placed cars start driving
    const Game::Counts start = Game::Count();
    // Untimed frames first, so that every pooled effect and flyer has served once and the lists
    // they join have grown to what so many crashes need before timing begins.
    for (int i = 0; i < kBusyWarmUpFrames; ++i) {
        game.Frame();
        game.Refill(start.cars, start.coins);
    }
    StepCounter steps;
    game.e.addSystem(steps);
    double bodies = 0, moving = 0, triggers = 0, stacked = 0, renderers = 0, looked = 0, drawn = 0;
    double stepTime = 0, plainTime = 0;
    int stepFrames = 0, fewestBodies = start.bodies, mostBodies = start.bodies;
    std::uint64_t allocations = 0, burst = 0;
    for (auto _ : state) {
        const int stepsBefore = steps.steps;
        const std::uint64_t before = HeapAllocations();
        const auto began = std::chrono::steady_clock::now();
        game.Frame();
        const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
        const std::uint64_t made = HeapAllocations() - before;
        state.PauseTiming();
        allocations += made;
        burst = std::max(burst, made);
        if (steps.steps != stepsBefore) {
            stepTime += took;
            ++stepFrames;
        } else {
            plainTime += took;
        }
        const Game::Counts now = Game::Count();
        bodies += now.bodies;
        moving += now.moving;
        triggers += now.triggers;
        stacked += Game::Stacked();
        fewestBodies = std::min(fewestBodies, now.bodies);
        mostBodies = std::max(mostBodies, now.bodies);
        const engine::render::FrameStats& frame = engine::render::RenderSystem::current()->lastFrame();
        renderers += static_cast<double>(engine::render::Renderer::all().size());
        looked += frame.drawn + frame.culled;
        drawn += frame.drawn;
        game.Refill(start.cars, start.coins);
        state.ResumeTiming();
    }
    game.e.removeSystem(steps);
    QRT::Core::UnfixRandomSeeds();
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total / static_cast<double>(state.iterations()));
    };
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
    state.counters["allocs_most"] = static_cast<double>(burst);
#endif
    state.counters["bodies"] = perFrame(bodies);
    state.counters["bodies_min"] = fewestBodies;
    state.counters["bodies_max"] = mostBodies;
    state.counters["moving"] = perFrame(moving);
    state.counters["triggers"] = perFrame(triggers);
    state.counters["stacked"] = perFrame(stacked);
    // Live renderers, those the cameras tested (near their views) and those drawn.
    state.counters["renderers"] = perFrame(renderers);
    state.counters["tested"] = perFrame(looked);
    state.counters["drawn"] = perFrame(drawn);
    // Microseconds of a frame with a physics step and of one without, and how many had one.
    const int plainFrames = static_cast<int>(state.iterations()) - stepFrames;
    state.counters["step_frame_us"] = stepFrames ? stepTime / stepFrames : 0;
    state.counters["plain_frame_us"] = plainFrames ? plainTime / plainFrames : 0;
    state.counters["step_frames"] = stepFrames;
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

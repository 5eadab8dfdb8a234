#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "HeadlessGame.h"
#include "HeapCounter.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrameLimit = 600;

// The headless game with settings in memory, booted to its start page.
struct Game : HeadlessGame {
    void BootToStartPage();
};

// Frames until the page is the active one and no page change is under way.
int SettleOn(Game& game, std::string_view page) {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    int frames = 0;
    while ((!OnPage(page) || (transitions && transitions->IsInTransition())) && frames < kSettleFrameLimit) {
        game.e.step(kFrame);
        ++frames;
    }
    if (!OnPage(page)) throw std::runtime_error("the page did not open");
    return frames;
}

void Game::BootToStartPage() { SettleOn(*this, "StartPage"); }

void GoTo(Game& game, std::string_view page) {
    UIManager::Instance()->GoToPage(page);
    SettleOn(game, page);
}

// Frames until the page change's tweens are over: as many running as before it began.
int SettleTweens(Game& game, std::size_t resting) {
    int frames = 0;
    while (engine::tween::tweens().count() > resting && frames < kSettleFrameLimit) {
        game.e.step(kFrame);
        ++frames;
    }
    return frames;
}

// Changes page as the pages do: the exit animations, the wait for them, the change, the enter
// animations; the frames until the enter tweens are over.
int ChangePage(Game& game, std::string_view from, std::string_view to, std::size_t restingTweens) {
    DurvantUITransitionManager& transitions = *DurvantUITransitionManager::Instance();
    transitions.OnPageExiting(from, to);
    int frames = 0;
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0 && frames < kSettleFrameLimit) {
        game.e.step(kFrame);
        ++frames;
    }
    UIManager::Instance()->GoToPage(to);
    transitions.OnPageChanged(to, from);
    frames += SettleTweens(game, restingTweens);
    if (!OnPage(to)) throw std::runtime_error("the page did not open");
    return frames;
}

// The garage page's change to the booster shop: its frames from the exit animations to the end of
// the enter animations, the shop's rows filled; the way back to the garage untimed.
void GarageToBoosterShop(benchmark::State& state) {
    Game game;
    game.BootToStartPage();
    GoTo(game, "GaragePage");
    for (int i = 0; i < 120; ++i) game.e.step(kFrame);
    const std::size_t resting = engine::tween::tweens().count();
    int frames = 0;
    for (auto _ : state) {
        frames = ChangePage(game, "GaragePage", "InAppPage", resting);
        state.PauseTiming();
        ChangePage(game, "InAppPage", "GaragePage", resting);
        state.ResumeTiming();
    }
    if (frames == 0) state.SkipWithError("the change took no frame");
    state.counters["frames"] = frames;
}
BENCHMARK(GarageToBoosterShop)->Unit(benchmark::kMillisecond);

// One frame of the garage page at rest: the carousel, the info panel, the mission panel and the
// bars of the UI root, with the start page's environment behind.
void GarageFrame(benchmark::State& state) {
    Game game;
    game.BootToStartPage();
    GoTo(game, "GaragePage");
    for (int i = 0; i < 120; ++i) game.e.step(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = HeapAllocations();
        game.e.step(kFrame);
        allocations += HeapAllocations() - before;
    }
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
#endif
}
BENCHMARK(GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

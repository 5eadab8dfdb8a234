#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "BootedGame.h"
#include "HeapCounter.h"

namespace {

using namespace booted;

// Boot: the boot scene, the main scene and Europe's road, up to the start page.
void BootToStartPage(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Game game;
        frames = game.BootToStartPage();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BootToStartPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of a busy run in Europe: the car among some 60 bodies (traffic, trucks) and 40
// triggers (coins, pick-ups, gates), the spawn manager, the run controller, the in-run page, the
// camera and the UI; physics included. The road is crowded again, untimed, every half second.
void BusyRunFrame(benchmark::State& state) {
    Game game;
    game.BootToStartPage();
    game.StartRace();
    Game::Counts least{1 << 20, 1 << 20};
    std::uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kCrowdEveryFrames == 0) {
            state.PauseTiming();
            game.Crowd();
            const Game::Counts now = Game::Count();
            least = {std::min(least.bodies, now.bodies), std::min(least.triggers, now.triggers)};
            state.ResumeTiming();
        }
        const std::uint64_t before = HeapAllocations();
        game.Frame();
        allocations += HeapAllocations() - before;
    }
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
#endif
    state.counters["bodies"] = least.bodies;
    state.counters["triggers"] = least.triggers;
}
BENCHMARK(BusyRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

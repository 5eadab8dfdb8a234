/*
 * Times one update of the sessions manager with five running timers, on a tick count the benchmark
 * moves by hand.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "data/DurvantSessionsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"

namespace {

// One frame of the named timers: the game's usual handful, none running out.
void timersPerFrame(benchmark::State& state) {
    engine::setMinimumLogLevel(engine::LogLevel::Warning);
    engine::installSettings(std::make_unique<engine::SettingsStore>());
    std::uint64_t ticks = 1000;
    engine::setTickSource([&ticks] { return ticks; });
    engine::Engine world;
    auto& sessions = world.createObject("Sessions").addComponent<DurvantSessionsManager>();
    // One step passes before the timers are set, so the component has started.
    world.step(0.0);
    for (const char* id : {"ff", "fs", "wct", "db", "ads"}) sessions.SetTimer(id, std::chrono::hours(24), false);
    for (auto _ : state) {
        ticks += 16;
        sessions.update();
    }
    // The source refers to the local tick count, so it is taken out before that goes away.
    engine::setTickSource({});
}
BENCHMARK(timersPerFrame);

}  // namespace

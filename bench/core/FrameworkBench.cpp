/*
 * Times the framework's lookups: a manager found through its registration or by search, a signal
 * sent to its targets, and queries of a level's spatial index. The level benchmarks share one
 * fixture, so their times and their "found" counters can be set side by side. Each builds its
 * world before the loop and keeps it alive until the loop ends.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Manager.h"
#include "core/Signal.h"
#include "core/level/LevelObject.h"
#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTBounds;
using QRT::Math::QRTVector3;

namespace {

class Idle : public engine::Component {};
class HudManager : public Manager<HudManager> {};
class SearchedManager : public Manager<SearchedManager> {
public:
    void awake() override {}  // never registers
};

void ManagerGetRegistered(benchmark::State& state) {
    engine::Engine e;
    // The fillers are made first, so a lookup that walked the objects would have to pass them.
    for (int i = 0; i < 1000; ++i) e.createObject("filler").addComponent<Idle>();
    e.createObject("hud").addComponent<HudManager>();
    for (auto _ : state) benchmark::DoNotOptimize(HudManager::Get());
}
BENCHMARK(ManagerGetRegistered);

// The same thousand fillers as in ManagerGetRegistered, but the manager's empty awake leaves
// nothing registered for Get to return at once.
void ManagerGetBySearch(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("filler").addComponent<Idle>();
    e.createObject("searched").addComponent<SearchedManager>();
    for (auto _ : state) benchmark::DoNotOptimize(SearchedManager::Get());
}
BENCHMARK(ManagerGetBySearch);

class Receiver : public engine::Component {
public:
    // The handler is private; naming it here is what lets a message reach it by its text.
    static void describe(auto& c) { c.message("OnRelease", &Receiver::OnRelease); }
    int count = 0;

private:
    void OnRelease() { ++count; }
};

// One Invoke reaches four objects with one receiver each, all by the message's name.
void SignalInvokeFourTargets(benchmark::State& state) {
    engine::Engine e;
    QRT::Core::Signal signal = QRT::Core::Signal::CreateVoid();
    for (int i = 0; i < 4; ++i) {
        auto& o = e.createObject("button");
        o.addComponent<Receiver>();
        signal.AddTarget(&o, "OnRelease");
    }
    for (auto _ : state) signal.Invoke();
}
BENCHMARK(SignalInvokeFourTargets);

// A 2 km square level with 5000 small traffic objects and 40 tokens, queried around one spot.
class Level {
public:
    Level() {
        root = &engine.createObject("level").addComponent<LevelRoot>();
        root->worldBoundsMin = {0, -50, 0};
        root->worldBoundsMax = {2000, 50, 2000};
        // A fixed seed gives the same layout on each run, so times of two runs compare.
        std::mt19937 random(7);
        // Keeps each object's position at least one metre inside the level's bounds.
        std::uniform_real_distribution<float> across(1, 1999);
        for (int i = 0; i < 5040; ++i) {
            auto& o = engine.createObject("item", &root->transform());
            o.transform().setPosition({across(random), 0, across(random)});
            // Multiples of 126 below 5040 are 0, 126, up to 4914: 40 tokens, which leaves 5000
            // traffic objects.
            const bool token = i % 126 == 0;
            objects.push_back(&o.addComponent<LevelObject>(token ? "tokens" : "traffic", token ? 2 : 1));
        }
        // Comes last, when the bounds are set and all the objects hang below the root.
        root->Initialize();
    }
    // Owns the objects that the raw pointers below refer to, so they are good only as long as this
    // fixture.
    engine::Engine engine;
    LevelRoot* root = nullptr;
    std::vector<LevelObject*> objects;
    const QRTBounds around = QRTBounds(QRTVector3(1000, 0, 1000), QRTVector3(400, 20, 400));
};

void LevelQueryTokensAround(benchmark::State& state) {
    Level level;
    std::vector<LevelObject*> found;
    for (auto _ : state) {
        level.root->Query(level.around, "tokens", -1, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(LevelQueryTokensAround);

// Selects by the number 2, which here only tokens carry, instead of by category text.
void LevelQueryTokenLayerAround(benchmark::State& state) {
    Level level;
    std::vector<LevelObject*> found;
    for (auto _ : state) {
        level.root->Query(level.around, {}, 2, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(LevelQueryTokenLayerAround);

void LevelQueryEverythingAround(benchmark::State& state) {
    Level level;
    std::vector<LevelObject*> found;
    for (auto _ : state) {
        level.root->Query(level.around, {}, -1, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(LevelQueryEverythingAround);

// The same answer as LevelQueryTokensAround by testing every object: what the index saves.
void LevelScanTokensAround(benchmark::State& state) {
    Level level;
    std::vector<LevelObject*> found;
    for (auto _ : state) {
        // The scan appends by hand, so it must empty the list each pass; the capacity stays, which
        // spares later passes the allocation.
        found.clear();
        for (LevelObject* o : level.objects)
            if (o->Category() == "tokens" && level.around.Intersect(o->Bounds())) found.push_back(o);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(LevelScanTokensAround);

}  // namespace

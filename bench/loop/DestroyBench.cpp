#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "HeadlessGame.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIStartPage.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIButton.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Waits for ever: a running routine for the scheduler to stop when its owner goes.
class Waiter : public engine::Component {
public:
    void start() override { startRoutine(Wait()); }

private:
    engine::Routine Wait() { co_await engine::seconds(1e9); }
};

class Idle : public engine::Component {
public:
    void update() override {}
};

// The headless game in a race in Europe, its road filled as the spawn manager fills it.
struct Race : HeadlessGame {
    Race() {
        for (int i = 0; i < 600 && !OnPage("StartPage"); ++i) e.step(kFrame);
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        for (int i = 0; i < 30; ++i) e.step(kFrame);
        auto* play = e.findObject(UIStartPage::CardPlayPath(0))->getComponent<UIButton>();
        play->onReleaseEvent.Invoke(play);
        DurvantGameplay* gameplay = DurvantGameplay::Instance();
        for (int i = 0; i < 600 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        for (int i = 0; i < 120; ++i) e.step(kFrame);
    }
};

// A tree of `count` objects, eight children to a node, made of what run objects are made of:
// every object a component, a quarter waiting in a routine, a quarter drawn, an eighth with a
// static collider and a sixteenth with an audio source.
engine::GameObject& BuildTree(engine::Engine& e, int count) {
    const auto mesh = engine::render::Mesh::box();
    std::vector<engine::GameObject*> nodes{&e.createObject("crowd")};
    nodes.front()->transform().setPosition({0, -500, 0});  // under the road, out of every view
    for (int i = 1; i < count; ++i) {
        auto& object = e.createObject("node", &nodes[static_cast<std::size_t>((i - 1) / 8)]->transform());
        object.transform().setLocalPosition({static_cast<float>(i % 97), 0, static_cast<float>(i / 97)});
        if (i % 4 == 0)
            object.addComponent<Waiter>();
        else
            object.addComponent<Idle>();
        if (i % 4 == 1) object.addComponent<engine::render::MeshRenderer>(mesh);
        if (i % 8 == 2) object.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 0.5f, 0.5f});
        if (i % 16 == 3) object.addComponent<engine::audio::AudioSource>();
        nodes.push_back(&object);
    }
    return *nodes.front();
}

// Per-object cost of destroying a tree of run objects at the end of a frame in a race: it
// should not grow with the tree.
void DestroyInRace(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Race race;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject& root = BuildTree(race.e, count);
        race.e.step(kFrame);
        state.ResumeTiming();
        race.e.destroy(root);
        race.e.step(kFrame);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = static_cast<double>(race.e.objectCount());
}
BENCHMARK(DestroyInRace)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

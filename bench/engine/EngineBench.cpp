/*
 * Times the engine's object handling: destroying trees, children and scenes, sending messages,
 * finding a component by type and stepping a frame in which nothing happens. The destroy
 * benchmarks build their objects with the clock paused and run at two sizes, 1000 and 16000, so
 * that a cost per object that grows with the count shows up. The message benchmarks use one
 * receiver type, which makes their times comparable.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"

namespace {

class Receiver : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnTick", &Receiver::OnTick); }
    int ticks = 0;

private:
    void OnTick(int v) { ticks += v; }
};

class Idle : public engine::Component {
public:
    // Empty, so a frame over many of these measures the engine's own work and not the components'.
    void update() override {}
};

// Waits for ever: a running routine for the scheduler to stop when its owner goes.
class Waiter : public engine::Component {
public:
    void start() override { startRoutine(Wait()); }

private:
    engine::Routine Wait() { co_await engine::seconds(1e9); }
};

// A tree of `count` objects, eight children to a node, each with a component (a quarter wait in a routine).
engine::GameObject& buildTree(engine::Engine& e, int count) {
    std::vector<engine::GameObject*> nodes{&e.createObject("root")};
    for (int i = 1; i < count; ++i) {
        // Node i hangs below node (i - 1) / 8: nodes 1 to 8 below the root, 9 to 16 below node 1.
        // The parent's index is always smaller than i, so the parent exists already.
        auto& object = e.createObject("node", &nodes[static_cast<std::size_t>((i - 1) / 8)]->transform());
        if (i % 4 == 0)
            object.addComponent<Waiter>();
        else
            object.addComponent<Idle>();
        nodes.push_back(&object);
    }
    return *nodes.front();
}

// Per-object cost of destroying a whole tree at the end of a frame: it should not grow with the tree.
void DestroyTree(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine e;
    e.createObject("bystanders").addComponent<Idle>();
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject& root = buildTree(e, count);
        // A frame passes before the clock starts, so the components have started and the waiters'
        // routines are running when the tree goes.
        e.step(1.0 / 60.0);
        state.ResumeTiming();
        e.destroy(root);
        // Has to be timed along with the destroy call, as the objects go at the end of the frame.
        e.step(1.0 / 60.0);
    }
    // An inverted rate is time per object: 10 passes over 1000 objects in 0.02 s give 2
    // microseconds.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyTree)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Per-object cost of destroying every child of one parent, one destroy call each, in one frame.
void DestroyChildrenOneByOne(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine e;
    auto& parent = e.createObject("parent");
    std::vector<engine::GameObject*> children;
    for (auto _ : state) {
        state.PauseTiming();
        // The pointers of the last pass refer to destroyed objects, so they are dropped before new
        // children are made.
        children.clear();
        for (int i = 0; i < count; ++i) children.push_back(&e.createObject("child", &parent.transform()));
        state.ResumeTiming();
        for (auto* child : children) e.destroy(*child);
        e.step(1.0 / 60.0);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyChildrenOneByOne)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Per-object cost of unloading a scene of `count` root objects, each with a component.
void UnloadFlatScene(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    // The count is captured by value, and each size registers the scene again with its own count.
    engine::registerScene("flat", [count](engine::Scene&) {
        for (int i = 0; i < count; ++i) engine::createObject("prop").addComponent<Idle>();
    });
    engine::registerScene("empty", [](engine::Scene&) {});
    engine::Engine e;
    for (auto _ : state) {
        state.PauseTiming();
        e.loadSceneNow("flat");
        state.ResumeTiming();
        // Loading the empty scene is what unloads the flat one. It also leaves nothing but an
        // empty scene for the next pass's untimed load to replace.
        e.loadSceneNow("empty");
        e.step(1.0 / 60.0);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UnloadFlatScene)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void SendToFourComponents(benchmark::State& state) {
    engine::Engine e;
    auto& object = e.createObject("target");
    for (int i = 0; i < 4; ++i) object.addComponent<Receiver>();
    // The id and the argument are made once, outside the loop, so only the delivery to the four
    // components is timed.
    engine::MessageId tick("OnTick");
    engine::MessageArg one(1);
    for (auto _ : state) benchmark::DoNotOptimize(e.send(object, tick, one));
}
BENCHMARK(SendToFourComponents);

void SendByNameText(benchmark::State& state) {
    engine::Engine e;
    auto& object = e.createObject("target");
    for (int i = 0; i < 4; ++i) object.addComponent<Receiver>();
    // The same delivery as in SendToFourComponents, but with the name passed as text and the
    // argument as a plain int on each call.
    for (auto _ : state) benchmark::DoNotOptimize(engine::send(object, "OnTick", 1));
}
BENCHMARK(SendByNameText);

void BroadcastOverThousandObjects(benchmark::State& state) {
    engine::Engine e;
    auto& root = e.createObject("root");
    // All children hang directly below the root, which has no receiver itself, so one broadcast
    // makes 1000 deliveries.
    for (int i = 0; i < 1000; ++i) e.createObject("child", &root.transform()).addComponent<Receiver>();
    engine::MessageId tick("OnTick");
    engine::MessageArg one(1);
    for (auto _ : state) benchmark::DoNotOptimize(e.broadcast(root, tick, one));
}
BENCHMARK(BroadcastOverThousandObjects);

void FindByType(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("filler").addComponent<Idle>();
    // Made last, so a search in order of creation would pass all the fillers first.
    e.createObject("wanted").addComponent<Receiver>();
    for (auto _ : state) benchmark::DoNotOptimize(e.find<Receiver>());
}
BENCHMARK(FindByType);

void EmptyFrameWithFiveThousandComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 5000; ++i) e.createObject("idle").addComponent<Idle>();
    // The first frame also starts the 5000 components, so it is kept out of the loop.
    e.step(1.0 / 60.0);
    for (auto _ : state) e.step(1.0 / 60.0);
}
BENCHMARK(EmptyFrameWithFiveThousandComponents);

}  // namespace

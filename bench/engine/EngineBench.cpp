#include <benchmark/benchmark.h>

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
    void update() override {}
};

void SendToFourComponents(benchmark::State& state) {
    engine::Engine e;
    auto& object = e.createObject("target");
    for (int i = 0; i < 4; ++i) object.addComponent<Receiver>();
    engine::MessageId tick("OnTick");
    engine::MessageArg one(1);
    for (auto _ : state) benchmark::DoNotOptimize(e.send(object, tick, one));
}
BENCHMARK(SendToFourComponents);

void SendByNameText(benchmark::State& state) {
    engine::Engine e;
    auto& object = e.createObject("target");
    for (int i = 0; i < 4; ++i) object.addComponent<Receiver>();
    for (auto _ : state) benchmark::DoNotOptimize(engine::send(object, "OnTick", 1));
}
BENCHMARK(SendByNameText);

void BroadcastOverThousandObjects(benchmark::State& state) {
    engine::Engine e;
    auto& root = e.createObject("root");
    for (int i = 0; i < 1000; ++i) e.createObject("child", &root.transform()).addComponent<Receiver>();
    engine::MessageId tick("OnTick");
    engine::MessageArg one(1);
    for (auto _ : state) benchmark::DoNotOptimize(e.broadcast(root, tick, one));
}
BENCHMARK(BroadcastOverThousandObjects);

void FindByType(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("filler").addComponent<Idle>();
    e.createObject("wanted").addComponent<Receiver>();
    for (auto _ : state) benchmark::DoNotOptimize(e.find<Receiver>());
}
BENCHMARK(FindByType);

void EmptyFrameWithFiveThousandComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 5000; ++i) e.createObject("idle").addComponent<Idle>();
    e.step(1.0 / 60.0);
    for (auto _ : state) e.step(1.0 / 60.0);
}
BENCHMARK(EmptyFrameWithFiveThousandComponents);

}  // namespace

#include <benchmark/benchmark.h>

#include "DiscardingBackend.h"
#include "HeapCounter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace {

// A road of 2,000 boxes on one moving track under a chase camera, some behind it and a tenth
// blended. Measures a frame's bookkeeping (matrices, culling, sorting) with a backend that
// discards the draws.
void BookkeepingOfTwoThousandMeshRenderers(benchmark::State& state) {
    engine::Engine e;
    engine::render::RenderSystem system(std::make_unique<DiscardingBackend>());
    auto& camera = e.createObject("Camera").addComponent<engine::render::Camera>();
    camera.transform().setPosition({0, 6, -12});
    camera.transform().setEulerAngles({15, 0, 0});
    auto opaque = std::make_shared<engine::render::Material>();
    auto glass = std::make_shared<engine::render::Material>();
    glass->color = {1, 1, 1, 0.5f};
    auto& track = e.createObject("Track");
    for (int i = 0; i < 2000; ++i) {
        auto& box = e.createObject("Box", &track.transform());
        box.transform().setLocalPosition({static_cast<float>(i % 5) * 3.5f - 7.f, 0, static_cast<float>(i / 5) * 2.f - 50.f});
        box.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), i % 10 == 0 ? glass : opaque);
    }
    for (auto _ : state) {
        track.transform().translate({0, 0, -0.01f});
        system.render();
        benchmark::DoNotOptimize(system.lastFrame().drawn);
    }
    state.counters["drawn"] = system.lastFrame().drawn;
    state.counters["culled"] = system.lastFrame().culled;
}
BENCHMARK(BookkeepingOfTwoThousandMeshRenderers)->Unit(benchmark::kMicrosecond);

// Starting and stopping an emitter with two child emitters, one of them inactive, as the car's
// effects do every few frames.
void ParticlePlayAndStopWithChildren(benchmark::State& state) {
    engine::Engine e;
    auto& root = e.createObject("Slipstream");
    auto& emitter = root.addComponent<engine::render::ParticleSystem>();
    e.createObject("Left", &root.transform()).addComponent<engine::render::ParticleSystem>();
    auto& right = e.createObject("Right", &root.transform());
    right.addComponent<engine::render::ParticleSystem>();
    right.setActive(false);
    emitter.play();
    emitter.stop();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        emitter.play();
        emitter.stop();
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before) / static_cast<double>(2 * state.iterations()));
}
BENCHMARK(ParticlePlayAndStopWithChildren);

}  // namespace

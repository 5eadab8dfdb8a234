#include <benchmark/benchmark.h>

#include "DiscardingBackend.h"
#include "HeapCounter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

// Heap allocations per timed frame, from the count before the loop.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
}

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
    system.render();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        track.transform().translate({0, 0, -0.01f});
        system.render();
        benchmark::DoNotOptimize(system.lastFrame().drawn);
    }
    CountAllocations(state, before);
    state.counters["drawn"] = system.lastFrame().drawn;
    state.counters["culled"] = system.lastFrame().culled;
}
BENCHMARK(BookkeepingOfTwoThousandMeshRenderers)->Unit(benchmark::kMicrosecond);

// The draw list of a busy page: 600 sprites in one plane under an orthographic camera, in twelve
// sorting orders, so that most of the order comes from the orders and the ties between them;
// a tenth of them move each frame.
void DrawListOfSixHundredSprites(benchmark::State& state) {
    engine::Engine e;
    engine::render::RenderSystem system(std::make_unique<DiscardingBackend>());
    auto& camera = e.createObject("Camera").addComponent<engine::render::Camera>();
    camera.projection = engine::render::Projection::Orthographic;
    camera.orthographicSize = 10;
    camera.transform().setPosition({0, 0, -10});
    const engine::render::Sprite sprite = engine::render::Sprite::of(engine::render::Texture::solid(8, 8, {1, 1, 1, 1}));
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < 600; ++i) {
        auto& object = e.createObject("Sprite");
        object.transform().setPosition({static_cast<float>(i % 30) - 15.f, static_cast<float>(i / 30) - 10.f, 0});
        object.addComponent<engine::render::SpriteRenderer>(sprite).sortingOrder = (i * 7) % 12;
        if (i % 10 == 0) moving.push_back(&object.transform());
    }
    system.render();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        for (engine::Transform* t : moving) t->translate({0, 0.001f, 0});
        system.render();
        benchmark::DoNotOptimize(system.lastFrame().drawn);
    }
    CountAllocations(state, before);
    state.counters["drawn"] = system.lastFrame().drawn;
}
BENCHMARK(DrawListOfSixHundredSprites)->Unit(benchmark::kMicrosecond);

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

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "content/drive/RoadDrive.h"
#include "content/environments/EnvironmentScenes.h"
#include "core/MersenneRandomGenerator.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingBlockLink.h"
#include "game/run/NeverendingObject.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/run/Token.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

using engine::render::Mesh;
using engine::render::MeshRenderer;

// Allocations per iteration of the timed loop.
class AllocationsPerIteration {
public:
    AllocationsPerIteration() : start_(HeapAllocations()) {}
    void Report(benchmark::State& state) const {
        state.counters["allocs/iter"] = benchmark::Counter(
            static_cast<double>(HeapAllocations() - start_) / static_cast<double>(state.iterations()));
    }

private:
    std::uint64_t start_;
};

constexpr float kBlockLength = 60;

// A block of road 60 m long in three pieces, with twenty boxes of scenery and a group on a layer.
engine::GameObject& Block(engine::Transform& holder, const std::string& name) {
    auto& root = engine::createObject(name, &holder);
    auto& block = root.addComponent<NeverendingBlock>();
    block.layers = {{"Any", 0, 0, 100}};
    // Listed three times, three copies each: the caches never need to grow.
    block.frequency = NeverendingBlock::Frequency::Low;
    block.cacheSize = NeverendingBlock::CacheSize::Big;
    block.links.emplace_back(engine::createObject("Entry", &root.transform()).addComponent<NeverendingBlockLink>());
    auto& exit = engine::createObject("Exit", &root.transform());
    exit.transform().setLocalPosition({0, 0, kBlockLength});
    block.links.emplace_back(exit.addComponent<NeverendingBlockLink>());
    Token* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto& piece = engine::createObject("Piece", &root.transform());
        piece.transform().setLocalPosition({0, 0, 20.0f * static_cast<float>(i)});
        auto& token = piece.addComponent<Token>();
        token.lengthOrRadius = 20;
        token.width = 19;
        if (previous) {
            previous->nextLinks.emplace_back(token);
            token.prevLinks.emplace_back(*previous);
        } else {
            block.firstToken = &token;
        }
        previous = &token;
    }
    auto& layered = engine::createObject("Layered", &root.transform());
    layered.addComponent<NeverendingObject>().layersMask = 1;
    for (int i = 0; i < 20; ++i) {
        auto& box = engine::createObject("Box", i < 4 ? &layered.transform() : &root.transform());
        box.transform().setLocalPosition({(i % 2 ? 1.0f : -1.0f) * 15, 3, 3.0f * static_cast<float>(i)});
        box.transform().setLocalScale({6, 6, 2});
        box.addComponent<MeshRenderer>(Mesh::box());
    }
    return root;
}

// A run on a track of equal blocks: each frame the car moves one block on, so the track places
// one block ahead and frees one behind.
void StreamOneBlockInAndOneOut(benchmark::State& state) {
    NeverendingTrackModified::SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(3));
    engine::Engine world;
    engine::render::RenderSystem renderer;
    world.addSystem(renderer);
    auto& car = world.createObject("Car");
    car.setTag("Player");
    car.transform().setPosition({0, 0, 0.5f});
    auto& follower = car.addComponent<NeverendingPlayer>();
    auto& templates = world.createObject("Templates");
    templates.setActive(false);
    NeverendingTrackModified::AmbientData ambient;
    for (const char* name : {"A", "B", "C"}) ambient.blocks.emplace_back(Block(templates.transform(), name).getComponent<NeverendingBlock>());
    auto& trackObject = world.createObject("Track");
    trackObject.setActive(false);
    auto& track = trackObject.addComponent<NeverendingTrackModified>();
    track.ambientsBlockList.push_back(ambient);
    track.minDistance = 200;
    track.relaxDeltaTimeMin = track.relaxDeltaTimeMax = 1e9f;
    trackObject.setActive(true);
    engine::send(trackObject, "OnStartGame");
    auto frame = [&] {
        car.transform().translate({0, 0, kBlockLength});
        world.step(1.0 / 60.0);
    };
    for (int i = 0; i < 200; ++i) frame();  // every copy made, every list at its size

    AllocationsPerIteration allocations;
    for (auto _ : state) frame();
    allocations.Report(state);
    state.counters["km"] = follower.TrackPos() / 1000;
    world.removeSystem(renderer);
    NeverendingTrackModified::SetRandom(nullptr);
}
BENCHMARK(StreamOneBlockInAndOneOut);

// Taking a traffic car from a pool of thirty and handing it back.
void PoolRequestAndReturn(benchmark::State& state) {
    engine::Engine world;
    auto& pools = world.createObject("Pools").addComponent<DurvantObjectsPool>();
    DurvantObjectsPool::PoolData traffic;
    traffic.objType = DurvantObjectsPool::ObjectType::TrafficVehicle;
    for (int i = 0; i < 3; ++i) {
        auto& model = world.createObject("Car");
        model.setActive(false);
        for (int part = 0; part < 4; ++part)
            engine::createObject("Part", &model.transform()).addComponent<MeshRenderer>(Mesh::box());
        traffic.obj_Prefab.emplace_back(model);
    }
    traffic.quantity = 10;
    pools.poolList.push_back(traffic);
    pools.AddNewItems({});
    auto& road = world.createObject("Road");
    // Every car on the road once, so that each has woken and started.
    std::vector<engine::GameObject*> all;
    for (int i = 0; i < 30; ++i) all.push_back(pools.RequestObject(DurvantObjectsPool::ObjectType::TrafficVehicle));
    world.step(1.0 / 60.0);
    for (engine::GameObject* car : all) pools.NotifyDestroyingParent(*car, DurvantObjectsPool::ObjectType::TrafficVehicle);
    auto cycle = [&] {
        engine::GameObject* car = pools.RequestObject(DurvantObjectsPool::ObjectType::TrafficVehicle);
        car->transform().setParent(&road.transform());
        pools.NotifyDestroyingParent(*car, DurvantObjectsPool::ObjectType::TrafficVehicle);
    };
    for (int i = 0; i < 100; ++i) cycle();

    AllocationsPerIteration allocations;
    for (auto _ : state) cycle();
    allocations.Report(state);
}
BENCHMARK(PoolRequestAndReturn);

// A frame of the Europe environment's road at 60 m/s, with its ambients changing, as the
// headless runner drives it (null renderer).
void DriveFrameInEurope(benchmark::State& state) {
    engine::Engine world;
    RegisterEnvironmentScenes();
    RoadDrive drive(world, 1);
    drive.Load(Environments::Europe);
    drive.Start();
    engine::render::RenderSystem renderer;
    world.addSystem(renderer);
    drive.Drive(3000, 0);  // every copy placed; the caches never grow from here on

    AllocationsPerIteration allocations;
    for (auto _ : state) world.step(1.0 / 60.0);
    allocations.Report(state);
    world.removeSystem(renderer);
}
BENCHMARK(DriveFrameInEurope)->Iterations(20000);

}  // namespace

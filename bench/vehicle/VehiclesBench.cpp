// One frame (one fixed step) of 20 simple cars on ray-cast wheels circling on a floor, stepped
// by the vehicles manager, and of 20 boxes floating on still water.

#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "game/vehicle/Buoyancy.h"
#include "game/vehicle/OceanBase.h"
#include "game/vehicle/VehiclePhysicsSimple.h"
#include "game/vehicle/VehicleSimpleTest.h"
#include "game/vehicle/VehiclesManager.h"
#include "game/vehicle/WheelRay.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vec3;

constexpr int kBodies = 20;
constexpr double kStep = 0.02;
// Two seconds of simulated time (100 steps of 0.02) for the cars and boxes to come to rest on
// their wheels or the water before anything is counted.
constexpr int kSettlingSteps = 100;

// Runs one scene: the engine and its physics world exist before build fills them, and the world,
// declared second, is destroyed first. The allocation count is read after the settling steps, so
// the reported average covers the timed steps alone; kAvgIterations does the division by their
// number.
template <class Build>
void measureFrames(benchmark::State& state, Build build) {
    engine::Engine e;
    engine::PhysicsWorld physics(e);
    build(e);
    for (int i = 0; i < kSettlingSteps; ++i) e.step(kStep);
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) e.step(kStep);
    state.counters["allocsPerStep"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

void buildCars(engine::Engine& e) {
    e.createObject("Vehicles").addComponent<VehiclesManager>();
    auto& floor = e.createObject("Floor");
    // Half the floor's height of 1 below zero, which puts its upper face at y = 0.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>(Vec3{400, 1, 400});
    for (int i = 0; i < kBodies; ++i) {
        auto& car = e.createObject("Car");
        // Five cars to a row, 40 apart: car 7 stands at x = 80, z = 40. The last column is at x =
        // 160 and the floor ends at 200, so a wider grid or turning circle needs a larger floor.
        car.transform().setPosition({static_cast<float>(i % 5) * 40, 0.85f, static_cast<float>(i / 5) * 40});
        car.addComponent<engine::BoxCollider>(Vec3{1.6f, 1, 3.6f});
        car.addComponent<engine::Rigidbody>().setMass(300);
        car.addComponent<WheelRay>().positions = {
            {-0.8f, -0.5f, 1.2f}, {0.8f, -0.5f, 1.2f}, {-0.8f, -0.5f, -1.2f}, {0.8f, -0.5f, -1.2f}};
        // Throttle and steering are set once and held, which is what keeps the car going round in
        // a circle.
        auto& model = car.addComponent<VehiclePhysicsSimple>();
        model.SetThrottle(0.3f);
        model.SetSteering(1);
        car.addComponent<VehicleSimpleTest>();
    }
}

void buildFloatingBoxes(engine::Engine& e) {
    e.createObject("Ocean").addComponent<OceanBase>();
    for (int i = 0; i < kBodies; ++i) {
        auto& box = e.createObject("Box");
        // Boxes 2 wide at a spacing of 5 leave gaps of 3, so neighbours do not touch and contacts
        // between boxes stay out of the measurement.
        box.transform().setPosition({static_cast<float>(i) * 5, 0.5f, 0});
        box.addComponent<engine::BoxCollider>(Vec3{2, 1, 2});
        box.addComponent<engine::Rigidbody>().setMass(100);
        box.addComponent<Buoyancy>().samplePoints = {
            {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    }
}

void SimpleCarsStep(benchmark::State& state) { measureFrames(state, buildCars); }
BENCHMARK(SimpleCarsStep);

void FloatingBoxesStep(benchmark::State& state) { measureFrames(state, buildFloatingBoxes); }
BENCHMARK(FloatingBoxesStep);

}  // namespace

/*
 * Times ray and capsule casts against a still scene of 1,000 boxes. Each benchmark builds its own
 * Lattice outside the timed loop, then cycles through four directions from a fixed start, so the
 * reported time is a mean over those directions.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace {

using engine::Vec3;

void staticBox(engine::Engine& e, Vec3 position, Vec3 size) {
    auto& object = e.createObject("box");
    object.transform().setPosition(position);
    object.addComponent<engine::BoxCollider>(size);
}

// 1,000 static boxes in a 10 x 10 x 10 lattice; rays cross it in several directions.
class Lattice {
public:
    Lattice() {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z)
                    staticBox(e_, {static_cast<float>(x) * 3, static_cast<float>(y) * 3, static_cast<float>(z) * 3},
                              {1, 1, 1});
        // No physics step runs here, so the positions set above are passed on before the first
        // cast.
        physics_.syncTransforms();
    }
    engine::PhysicsWorld& physics() { return physics_; }

private:
    engine::Engine e_;
    // Declared after e_ because it is built from it, and so destroyed before it.
    engine::PhysicsWorld physics_{e_};
};

// The first ray threads a gap: at x = 27.5 it has climbed from y = 1.4 to 2.05, while the next
// boxes begin at 2.5.
constexpr std::array<Vec3, 4> kDirections{Vec3{1, 0.02f, 0.01f}, Vec3{0.3f, 1, 0.2f}, Vec3{0.5f, 0.5f, 1},
                                          Vec3{1, 1, 1}};

void RaycastAgainst1000Colliders(benchmark::State& state) {
    Lattice lattice;
    engine::RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 direction = kDirections[i++ % kDirections.size()];
        benchmark::DoNotOptimize(lattice.physics().raycast({-5, 1.4f, 1.2f}, direction, hit, 100));
    }
}
BENCHMARK(RaycastAgainst1000Colliders);

void CapsuleCastAgainst1000Colliders(benchmark::State& state) {
    Lattice lattice;
    engine::RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 direction = kDirections[i++ % kDirections.size()];
        benchmark::DoNotOptimize(
            lattice.physics().capsuleCast({-5, 1, 1.5f}, {-5, 2, 1.5f}, 0.4f, direction, hit, 100));
    }
}
BENCHMARK(CapsuleCastAgainst1000Colliders);

}  // namespace
